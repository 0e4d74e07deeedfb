#include <SDL.h>
#include <gtest/gtest.h>

#include <vector>

#include "platform/backend/sdl/SdlGraphics.h"
#include "platform/render/DisplayList.h"
#include "support/FixtureArt.h"

using namespace engine;

namespace {

using testing_support::FixtureArt;

// A software renderer on a window-like surface, the way the window draws.
struct Target {
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 64, 64, 32, SDL_PIXELFORMAT_XRGB8888);
    SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(surface);
    SdlGraphics& graphics;
    explicit Target(SdlGraphics& g) : graphics(g) {}
    ~Target() {
        graphics.ForgetRenderer(renderer);
        SDL_DestroyRenderer(renderer);
        SDL_FreeSurface(surface);
    }
    // One frame as the window runs it: draw what the list holds, mark it shown, collect.
    void Frame(const std::vector<TextureId>& ids) {
        DisplayList list;
        for (TextureId id : ids) {
            graphics.TextureFor(renderer, id);
            list.items.push_back({.texture = id});
        }
        graphics.MarkShown(list);
        graphics.Collect();
    }
};

TEST(SdlGraphicsTest, TheFirstFrameAfterASceneSwitchKeepsOnlyWhatItShows) {
    FixtureArt art;
    SdlGraphics graphics;
    Target target(graphics);
    const TextureId kept = graphics.Svg("art/square.svg", 16, 16);  // say, a persistent object
    const TextureId leaving = graphics.Svg("art/disc.svg", 16, 16);
    const TextureId turnedAway = graphics.Svg("art/disc.svg", 20, 20);
    target.Frame({kept, leaving, turnedAway});
    ASSERT_NE(graphics.TurnedTextureFor(target.renderer, turnedAway, 20, 20, 30, 0), nullptr);
    ASSERT_EQ(graphics.textureCount(), 4);

    target.Frame({kept});  // not drawn, but no switch: nothing goes before its idle time
    EXPECT_EQ(graphics.textureCount(), 4);

    graphics.SceneSwitched();
    target.Frame({kept});
    EXPECT_EQ(graphics.textureCount(), 1);
    EXPECT_EQ(graphics.artBytes(), std::size_t{16 * 16 * 4});

    target.Frame({kept, leaving});  // drawn again later: made again
    EXPECT_EQ(graphics.textureCount(), 2);
}

TEST(SdlGraphicsTest, ArtPastItsByteCapGoesLeastRecentlyDrawnFirstButNeverFromTheFrame) {
    FixtureArt art;
    SdlGraphics graphics;
    Target target(graphics);
    constexpr std::size_t kOne = 16 * 16 * 4;
    graphics.SetArtBytesLimit(2 * kOne);
    const TextureId a = graphics.Svg("art/square.svg", 16, 16);
    const TextureId b = graphics.Svg("art/disc.svg", 16, 16);
    const TextureId c = graphics.Svg("art/square.svg", 12, 12);
    target.Frame({a});
    target.Frame({b});
    target.Frame({c});  // a is the oldest: it goes
    EXPECT_EQ(graphics.artBytes(), kOne + 12 * 12 * 4);
    EXPECT_EQ(graphics.textureCount(), 2);

    // A frame that needs more than the cap still draws all of it.
    target.Frame({a, b, c});
    EXPECT_EQ(graphics.textureCount(), 3);
    // Once the frame is over, the next texture made brings the cache back under the cap.
    target.Frame({c, graphics.Svg("art/disc.svg", 12, 12)});
    EXPECT_LE(graphics.artBytes(), 2 * kOne);

    graphics.ForgetRenderer(target.renderer);
    EXPECT_EQ(graphics.artBytes(), std::size_t{0});
}

}  // namespace
