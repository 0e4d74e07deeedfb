#include <SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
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
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, kW, kH, 32, SDL_PIXELFORMAT_XRGB8888);
    SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(surface);
    SdlGraphics& graphics;
    /// With `asScreen` the graphics know the surface as the renderer's screen, as the window's.
    explicit Canvas(SdlGraphics& g, bool asScreen = false) : graphics(g) {
        if (asScreen) graphics.SetScreen(renderer, surface);
    }
    ~Canvas() {
        graphics.ForgetRenderer(renderer);
        SDL_DestroyRenderer(renderer);
        SDL_FreeSurface(surface);
    }
    bool SameAs(const Canvas& other) const {
        for (int y = 0; y < kH; ++y)
            if (std::memcmp(static_cast<Uint8*>(surface->pixels) + y * surface->pitch,
                            static_cast<Uint8*>(other.surface->pixels) + y * other.surface->pitch,
                            kW * 4) != 0)
                return false;
        return true;
    }
    // The largest difference of a colour channel from another canvas (the unused byte aside).
    int LargestDifference(const Canvas& other) const {
        int largest = 0;
        for (int y = 0; y < kH; ++y)
            for (int x = 0; x < kW; ++x) {
                const Uint32 a = static_cast<const Uint32*>(surface->pixels)[y * surface->pitch / 4 + x];
                const Uint32 b =
                    static_cast<const Uint32*>(other.surface->pixels)[y * other.surface->pitch / 4 + x];
                for (int shift : {0, 8, 16})
                    largest = std::max(largest, std::abs(static_cast<int>((a >> shift) & 0xFF) -
                                                         static_cast<int>((b >> shift) & 0xFF)));
            }
        return largest;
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

// Preparing a frame makes the turned images its drawing needs, so drawing it then makes none
// and shows the same; preparing stops short of the cache's cap and so pushes nothing out.
TEST(SdlCompositorTest, PreparedTurnsAreTheOnesDrawingUses) {
    FixtureArt art;
    SdlGraphics graphics;
    const TextureId square = graphics.Svg("art/square.svg", 40, 40);
    std::vector<PixelItem> items;
    for (float degrees : {12.5f, 40.0f, 275.0f})
        items.push_back({.texture = square,
                         .destination = {20 + static_cast<int>(degrees) / 4, 30, 40, 40},
                         .rotation = degrees});
    Canvas prepared(graphics, true), plain(graphics, true);
    SdlPainter(prepared.renderer, graphics).Prepare(items);
    const std::size_t made = graphics.turnedBytes();
    EXPECT_GT(made, 0u);
    SdlPainter(prepared.renderer, graphics).DrawAll(items, {0.2f, 0.4f, 0.3f, 1}, {0, 0, kW, kH});
    SDL_RenderFlush(prepared.renderer);
    EXPECT_EQ(graphics.turnedBytes(), made) << "drawing turned nothing more";
    SdlPainter(plain.renderer, graphics).DrawAll(items, {0.2f, 0.4f, 0.3f, 1}, {0, 0, kW, kH});
    SDL_RenderFlush(plain.renderer);
    EXPECT_TRUE(prepared.SameAs(plain));

    SdlGraphics small;
    const TextureId again = small.Svg("art/square.svg", 40, 40);
    for (PixelItem& item : items) item.texture = again;
    Canvas capped(small, true);
    small.SetTurnedBytesLimit(made / 3 * 2);  // room for two of the three; preparing stops before
    SdlPainter(capped.renderer, small).Prepare(items);
    EXPECT_LE(small.turnedBytes(), small.turnedBytesLimit() / 4 * 3 + made / 3);
    EXPECT_LT(small.turnedBytes(), made);
}

// On the window's screen, opaque art is kept in the screen's format and copied without
// blending, and art with transparent parts is blitted by its runs; every way of drawing either
// (plain, tinted, faded, added, turned, flipped) shows what SDL blending the ARGB picture shows
// (colour channels; the screen's unused byte may differ).
TEST(SdlCompositorTest, ArtOnTheWindowsScreenDrawsWhatSdlBlendingItDraws) {
    FixtureArt art;
    struct Case {
        const char* what;
        const char* art;
        int x, y;
        float degrees;
        bool flipX;
        Uint8 r, a;
        bool additive;
        int slack;       // a fade of art without alpha rounds once less: a step off at most
        int drawn = 40;  // the size drawn (the art is made at 40 x 40)
    };
    const Case cases[] = {
        {"opaque, past the edge", "art/tile.svg", -10, -5, 0, false, 255, 255, false, 0},
        {"opaque, tinted", "art/tile.svg", 40, 10, 0, false, 200, 255, false, 0},
        {"opaque, faded", "art/tile.svg", 90, 10, 0, false, 255, 120, false, 1},
        {"opaque, added", "art/tile.svg", 10, 60, 0, false, 255, 255, true, 0},
        {"opaque, turned", "art/tile.svg", 60, 60, 25, false, 255, 255, false, 0},
        {"opaque, flipped", "art/tile.svg", 110, 70, 0, true, 255, 255, false, 0},
        {"by runs, past the edges", "art/disc.svg", 135, 95, 0, false, 255, 255, false, 0},
        {"by runs, before the left edge", "art/disc.svg", -17, 30, 0, false, 255, 255, false, 0},
        {"transparent, tinted", "art/disc.svg", 40, 10, 0, false, 200, 255, false, 0},
        {"transparent, faded", "art/square.svg", 90, 10, 0, false, 255, 120, false, 0},
        {"transparent, tinted and faded", "art/disc.svg", 5, 70, 0, false, 90, 160, false, 0},
        {"text, tinted", "", 100, 30, 0, false, 120, 255, false, 0},
        {"transparent, stretched", "art/disc.svg", 20, 20, 0, false, 255, 255, false, 0, 57},
        {"transparent, squeezed and tinted", "art/disc.svg", 100, 60, 0, false, 150, 200, false, 0, 29},
        {"transparent, turned", "art/square.svg", 60, 60, 25, false, 255, 255, false, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SdlGraphics fast, reference;
        Canvas copied(fast, true), blended(reference);
        // An empty art name stands for a line of text.
        const bool text = *c.art == 0;
        const TextureId id = text ? fast.Text("Ag", 24, Graphics::FACE_REGULAR) : fast.Svg(c.art, 40, 40);
        ASSERT_EQ(text ? reference.Text("Ag", 24, Graphics::FACE_REGULAR) : reference.Svg(c.art, 40, 40), id);
        const int w = text ? static_cast<int>(fast.TextureSize(id).x) : c.drawn;
        const int h = text ? static_cast<int>(fast.TextureSize(id).y) : c.drawn;
        const PixelItem item{.texture = id,
                             .destination = {c.x, c.y, w, h},
                             .rotation = c.degrees,
                             .r = c.r,
                             .a = c.a,
                             .flipX = c.flipX,
                             .additive = c.additive};
        SdlPainter(copied.renderer, fast).DrawAll({item}, {0.2f, 0.4f, 0.3f, 1}, {0, 0, kW, kH});
        SDL_RenderFlush(copied.renderer);
        if (fast.IsOpaque(id)) {
            Uint32 format = 0;
            SDL_QueryTexture(fast.TextureFor(copied.renderer, id), &format, nullptr, nullptr, nullptr);
            EXPECT_EQ(format, copied.surface->format->format);
        } else {
            EXPECT_NE(fast.RunsOf(id), nullptr);
        }
        if (c.drawn != 40 && !text) {
            EXPECT_GT(fast.turnedBytes(), 0u) << "a stretch is kept, as a turn is";
        }

        // The same drawn by hand from the ARGB picture, blended.
        SDL_FillRect(blended.surface, nullptr, SDL_MapRGB(blended.surface->format, 51, 102, 77));
        SDL_Texture* texture = reference.TextureFor(blended.renderer, id);
        SDL_SetTextureBlendMode(texture, c.additive ? SDL_BLENDMODE_ADD : SDL_BLENDMODE_BLEND);
        SDL_SetTextureColorMod(texture, c.r, 255, 255);
        SDL_SetTextureAlphaMod(texture, c.a);
        const SDL_Rect at{c.x, c.y, w, h};
        SDL_RenderCopyEx(blended.renderer, texture, nullptr, &at, c.degrees, nullptr,
                         c.flipX ? SDL_FLIP_HORIZONTAL : SDL_FLIP_NONE);
        SDL_RenderFlush(blended.renderer);
        EXPECT_LE(copied.LargestDifference(blended), c.slack);
    }
}

// Frames drawn one after another by changed rectangles end as a full redraw of the last one
// would, while moves of less than a pixel redraw nothing; on a screen the graphics know (art by
// runs between SDL's fills and blits) as on any other.
TEST(SdlCompositorTest, ChangedRectanglesAddUpToAFullRedraw) {
    FixtureArt art;
    for (bool asScreen : {false, true}) {
        SCOPED_TRACE(asScreen ? "the window's screen" : "another surface");
        SdlGraphics graphics;
        const TextureId square = graphics.Svg("art/square.svg", 32, 32);
        const TextureId disc = graphics.Svg("art/disc.svg", 20, 20);
        auto frame = [&](float t) {
            DisplayList list;
            list.clearColor = {0.1f, 0.1f, 0.3f, 1};
            list.items.push_back({.texture = square, .destination = {60, 40, 32, 32}});
            list.items.push_back({.texture = disc, .destination = {10 + 9 * t, 50, 20, 20}});
            list.items.push_back({.texture = square, .destination = {100, 70, 32, 32}, .rotation = 13 * t});
            list.items.push_back({.destination = {0, 100 + t, 160, 8}, .color = {1, 1, 1, 0.5f}});
            list.items.push_back({.texture = disc, .destination = {70 - 5 * t, 45, 20, 20}});
            return list;
        };
        Canvas incremental(graphics, asScreen), full(graphics, asScreen);
        SdlCompositor compositor;
        const PixelRect screen{0, 0, kW, kH};
        compositor.Draw(frame(0), incremental.renderer, graphics, screen, true);
        EXPECT_TRUE(compositor.Draw(frame(0.02f), incremental.renderer, graphics, screen, false).empty());
        for (float t : {0.5f, 1.0f, 1.7f, 3.0f, 3.1f, 5.5f})
            compositor.Draw(frame(t), incremental.renderer, graphics, screen, false);
        SdlPainter(full.renderer, graphics).DrawAll(frame(5.5f), screen);
        SDL_RenderFlush(full.renderer);
        EXPECT_EQ(incremental.LargestDifference(full), 0);
    }
}

}  // namespace
