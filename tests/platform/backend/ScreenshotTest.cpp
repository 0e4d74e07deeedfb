/*
 * Renders a small scene without a window, saves it as a picture, then loads the file back and
 * checks the colour of chosen pixels. A second test asks the graphics class for art and text sizes
 * directly, with no engine or scene. In both, the fixture art is the first local, so it is in
 * place before any art path is used and is destroyed last.
 */
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <array>
#include <cstdlib>
#include <filesystem>

#include "platform/backend/EngineFactory.h"
#include "platform/backend/sdl/Screenshot.h"
#include "platform/backend/sdl/SdlGraphics.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/render/Camera.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/render/TextMesh.h"
#include "platform/resources/Resources.h"
#include "support/FixtureArt.h"

using namespace engine;

namespace {

using testing_support::FixtureArt;

// The process id in the name keeps test processes that run at the same time from overwriting each
// other's file.
std::filesystem::path TempFile(const char* name) {
    return std::filesystem::temp_directory_path() / (std::to_string(::getpid()) + "_" + name);
}

Uint32 PixelAt(SDL_Surface* s, int x, int y) {
    // Rows are pitch bytes apart, which can be more than width times 4. The step of 4 bytes per
    // pixel holds only for 32-bit surfaces.
    return *reinterpret_cast<Uint32*>(static_cast<Uint8*>(s->pixels) + y * s->pitch + x * 4);
}

void AddSprite(Scene& scene, const char* asset, Vec3 at) {
    auto& sprite = scene.CreateObject(asset).AddComponent<SpriteRenderer>();
    sprite.transform().localPosition = at;
    sprite.sprite = MakeSprite(asset, {1, 1});
}

TEST(ScreenshotTest, HeadlessPictureShowsTheSpritesAtTheScreenSize) {
    FixtureArt art;
    auto engine = CreateEngine({.headless = true, .screenSize = {360, 640}, .screenshot = true});
    engine->RegisterScene("S", [](Scene& scene) {
        GameObject& cam = scene.CreateObject("MainCamera");
        cam.transform().localPosition = {0, 0, -10};
        cam.AddComponent<Camera>().backgroundColor = {0, 0, 0, 1};
        AddSprite(scene, "art/disc.svg", {-1, 1, 0});
        AddSprite(scene, "art/square.svg", {1, -1, 0});
        auto& label = scene.CreateObject("label").AddComponent<TextMesh>();
        label.text = "Hi";
    });
    engine->LoadScene("S");
    engine->Run(3);

    const std::filesystem::path file = TempFile("shot.png");
    ASSERT_TRUE(Screenshot::Write(*engine, file));
    // The offscreen renderer's textures go with it.
    EXPECT_EQ(dynamic_cast<SdlGraphics&>(engine->backend().graphics()).textureCount(), 0);
    SDL_Surface* loaded = IMG_Load(file.string().c_str());
    ASSERT_NE(loaded, nullptr) << IMG_GetError();
    // PixelAt needs 4 bytes per pixel, and a PNG may load in another layout. The conversion
    // returns a new surface, so the loaded one is freed on its own.
    SDL_Surface* picture = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(loaded);
    EXPECT_EQ(picture->w, 360);
    EXPECT_EQ(picture->h, 640);

    // 80 px per unit: the disc is centred at (100, 240), the square at (260, 400).
    auto colour = [&](int x, int y) {
        Uint8 r, g, b;
        SDL_GetRGB(PixelAt(picture, x, y), picture->format, &r, &g, &b);
        return std::array<int, 3>{r, g, b};
    };
    EXPECT_EQ(colour(5, 5), (std::array<int, 3>{0, 0, 0}));
    EXPECT_GT(colour(100, 240)[0], 200);
    EXPECT_GT(colour(260, 400)[2], 200);
    // This point is about 55 px from the centre: beyond the disc's 40 px radius, yet inside the 80
    // px square that the sprite covers.
    EXPECT_EQ(colour(100 + 39, 240 - 39), (std::array<int, 3>{0, 0, 0}));  // outside the disc's round edge
    // The label keeps its default position, so its text lands near the screen centre (180, 320).
    // Neither sprite reaches this block: the disc ends at x = 140 and the square starts at x =
    // 220.
    int white = 0;
    for (int y = 300; y < 340; ++y)
        for (int x = 160; x < 200; ++x) white += colour(x, y)[0] > 200 && colour(x, y)[1] > 200;
    EXPECT_GT(white, 20);  // the text
    SDL_FreeSurface(picture);
    if (!std::getenv("BUBBLEGROVE_KEEP_SCREENSHOT")) std::filesystem::remove(file);
}

TEST(ScreenshotTest, MissingArtIsLoggedOnceAndDrawsNothing) {
    FixtureArt art;
    LogCapture log;
    SdlGraphics graphics;
    EXPECT_EQ(graphics.Svg("art/nothing.svg", 40, 40), 0u);
    // The second size misses the same file, but the log still holds one line: a path is reported
    // once, not once per size.
    EXPECT_EQ(graphics.Svg("art/nothing.svg", 80, 80), 0u);
    EXPECT_EQ(log.Lines(), (std::vector<std::string>{"Missing art: art/nothing.svg"}));

    const TextureId disc = graphics.Svg("art/disc.svg", 40, 40);
    EXPECT_NE(disc, 0u);
    EXPECT_EQ(graphics.Svg("art/disc.svg", 40, 40), disc);
    EXPECT_NE(graphics.Svg("art/disc.svg", 44, 44), disc);
    EXPECT_EQ(graphics.TextureSize(disc), (Vec2{40, 40}));
    const Vec2 text = graphics.MeasureText("Bubblegrove", 20, true);
    EXPECT_GT(text.x, 100);
    EXPECT_NEAR(text.y, 20 * 1.17f, 3);
    EXPECT_EQ(graphics.textureCount(), 0);  // nothing is rasterised until it is drawn
}

}  // namespace
