/*
 * Checks two shortcuts in drawing against the plain way of doing the same work, by comparing the
 * pixels of two software canvases. The first test compares art turned once and cached with art
 * that SDL turns on each draw. The second compares a run of partial redraws with one full redraw.
 * Both canvases of a test share one SdlGraphics, which must outlive them because their destructors
 * call into it.
 */
#include <SDL.h>
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <vector>

#include "platform/backend/sdl/SdlCompositor.h"
#include "platform/backend/sdl/SdlGraphics.h"
#include "platform/backend/sdl/SdlPainter.h"
#include "platform/resources/Resources.h"
#include "support/FixtureArt.h"

using namespace engine;

namespace {

constexpr int kW = 160, kH = 120;

using testing_support::FixtureArt;

// A window-like surface (the window's layout) with a software renderer on it.
struct Canvas {
    // The surface must stay declared before the renderer: members are initialised in declaration
    // order, and the renderer is created on this surface.
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, kW, kH, 32, SDL_PIXELFORMAT_XRGB8888);
    SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(surface);
    SdlGraphics& graphics;
    explicit Canvas(SdlGraphics& g) : graphics(g) {}
    ~Canvas() {
        // SDL destroys a renderer's textures along with it, so the graphics object has to drop its
        // own references first. The surface goes last because the renderer draws into it.
        graphics.ForgetRenderer(renderer);
        SDL_DestroyRenderer(renderer);
        SDL_FreeSurface(surface);
    }
    bool SameAs(const Canvas& other) const {
        // Rows are compared one by one, so padding bytes between the end of a row and the pitch
        // cannot cause a difference.
        for (int y = 0; y < kH; ++y)
            if (std::memcmp(static_cast<Uint8*>(surface->pixels) + y * surface->pitch,
                            static_cast<Uint8*>(other.surface->pixels) + y * other.surface->pitch,
                            kW * 4) != 0)
                return false;
        return true;
    }
};

TEST(SdlCompositorTest, TurnedArtFromTheCacheIsWhatTurningOnEachDrawShows) {
    FixtureArt art;
    SdlGraphics graphics;
    const TextureId square = graphics.Svg("art/square.svg", 40, 40);
    const TextureId disc = graphics.Svg("art/disc.svg", 24, 24);
    struct Case {
        TextureId id;
        int x, y, size;
        float degrees;
        int flip;
        Uint8 alpha;
    };
    const Case cases[] = {
        {square, 10, 10, 40, 30, 0, 255},  {square, 70, 20, 40, 7.5f, SDL_FLIP_HORIZONTAL, 200},
        {disc, 20, 70, 24, 181, 0, 255},   {square, 100, 60, 40, 0, SDL_FLIP_VERTICAL, 255},
        {square, 130, 90, 40, 300, 0, 90},  // reaches past the edges
    };
    Canvas cached(graphics), direct(graphics);
    std::vector<PixelItem> items;
    for (const Case& c : cases)
        items.push_back({.texture = c.id,
                         .destination = {c.x, c.y, c.size, c.size},
                         .rotation = c.degrees,
                         .r = 250,
                         .g = 180,
                         .b = 90,
                         .a = c.alpha,
                         .flipX = (c.flip & SDL_FLIP_HORIZONTAL) != 0,
                         .flipY = (c.flip & SDL_FLIP_VERTICAL) != 0});
    SdlPainter(cached.renderer, graphics).DrawAll(items, {0.2f, 0.4f, 0.3f, 1}, {0, 0, kW, kH});
    // SDL may queue draw commands. The flush makes sure they have reached the surface before its
    // pixels are read directly.
    SDL_RenderFlush(cached.renderer);
    // Shows that the painter really used the cache; without this, the comparison below could pass
    // with both sides turning the art on each draw.
    EXPECT_GT(graphics.turnedBytes(), 0u);

    // The same background as the painter's clear colour in bytes: 0.2 * 255 = 51, 0.4 * 255 = 102,
    // and 0.3 * 255 = 76.5, rounded up to 77.
    SDL_FillRect(direct.surface, nullptr, SDL_MapRGB(direct.surface->format, 51, 102, 77));
    for (const Case& c : cases) {
        // A texture belongs to one renderer, so this canvas needs its own. Colour and alpha stay
        // set on a texture, and the square is used with several alphas, so both are set again
        // before each copy.
        SDL_Texture* texture = graphics.TextureFor(direct.renderer, c.id);
        SDL_SetTextureColorMod(texture, 250, 180, 90);
        SDL_SetTextureAlphaMod(texture, c.alpha);
        const SDL_Rect at{c.x, c.y, c.size, c.size};
        SDL_RenderCopyEx(direct.renderer, texture, nullptr, &at, c.degrees, nullptr,
                         static_cast<SDL_RendererFlip>(c.flip));
    }
    SDL_RenderFlush(direct.renderer);
    EXPECT_TRUE(cached.SameAs(direct));

    // A cap smaller than one image keeps none, and drawing still works.
    graphics.SetTurnedBytesLimit(1);
    // Lowering the limit evicts at once, not at the next draw.
    EXPECT_EQ(graphics.turnedBytes(), 0u);
    SdlPainter(cached.renderer, graphics).DrawAll(items, {0.2f, 0.4f, 0.3f, 1}, {0, 0, kW, kH});
    SDL_RenderFlush(cached.renderer);
    EXPECT_TRUE(cached.SameAs(direct));
}

// Frames drawn one after another by changed rectangles end as a full redraw of the last one
// would, while moves of less than a pixel redraw nothing.
TEST(SdlCompositorTest, ChangedRectanglesAddUpToAFullRedraw) {
    FixtureArt art;
    SdlGraphics graphics;
    const TextureId square = graphics.Svg("art/square.svg", 32, 32);
    const TextureId disc = graphics.Svg("art/disc.svg", 20, 20);
    // Builds the picture at time t: a still square, a disc moving right, a turning square and a
    // half-transparent bar moving down. The bar overlaps the turning square, so an area painted
    // again without being cleared first would show the wrong blend. At t = 5.5 the disc starts at
    // x = 59.5 and lies over the still square.
    auto frame = [&](float t) {
        DisplayList list;
        list.clearColor = {0.1f, 0.1f, 0.3f, 1};
        list.items.push_back({.texture = square, .destination = {60, 40, 32, 32}});
        list.items.push_back({.texture = disc, .destination = {10 + 9 * t, 50, 20, 20}});
        list.items.push_back({.texture = square, .destination = {100, 70, 32, 32}, .rotation = 13 * t});
        list.items.push_back({.destination = {0, 100 + t, 160, 8}, .color = {1, 1, 1, 0.5f}});
        return list;
    };
    Canvas incremental(graphics), full(graphics);
    SdlCompositor compositor;
    const PixelRect screen{0, 0, kW, kH};
    compositor.Draw(frame(0), incremental.renderer, graphics, screen, true);
    // At t = 0.02 the disc has moved 0.18 px, the bar 0.02 px, and the square has turned 0.26
    // degrees; the empty result means no rectangle was redrawn.
    EXPECT_TRUE(compositor.Draw(frame(0.02f), incremental.renderer, graphics, screen, false).empty());
    for (float t : {0.5f, 1.0f, 1.7f, 3.0f, 3.1f, 5.5f})
        compositor.Draw(frame(t), incremental.renderer, graphics, screen, false);
    SdlPainter(full.renderer, graphics).DrawAll(frame(5.5f), screen);
    SDL_RenderFlush(full.renderer);
    EXPECT_TRUE(incremental.SameAs(full));
}

}  // namespace
