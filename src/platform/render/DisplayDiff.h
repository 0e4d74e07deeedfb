#pragma once
// Which parts of the screen change from one display list to the next. The window's software
// compositor redraws only these rectangles; a pure function so tests need no window.
#include <cstdint>
#include <vector>

#include "platform/core/Math.h"
#include "platform/render/DisplayList.h"

namespace engine {

/// A rectangle of whole screen pixels.
struct PixelRect {
    int x = 0, y = 0, w = 0, h = 0;
    constexpr bool operator==(const PixelRect&) const = default;
    constexpr bool Empty() const { return w <= 0 || h <= 0; }
    constexpr long long Area() const { return Empty() ? 0 : static_cast<long long>(w) * h; }
    constexpr bool Intersects(const PixelRect& o) const {
        return !Empty() && !o.Empty() && x < o.x + o.w && o.x < x + w && y < o.y + o.h && o.y < y + h;
    }
    static PixelRect Union(const PixelRect& a, const PixelRect& b);
    static PixelRect Intersection(const PixelRect& a, const PixelRect& b);
};

/// What a draw item puts on the screen's pixels: its rectangles in whole pixels, its colour in
/// bytes and its turn rounded to a step at which its farthest corner moves about half a pixel
/// (TurnStep). The painters draw from this form alone, so two items with equal pixel forms draw
/// the same pixels, and an item that moved less than a pixel has not changed.
struct PixelItem {
    TextureId texture = 0;
    PixelRect source;       ///< texture pixels; empty means the whole texture
    PixelRect destination;  ///< screen pixels before turning; edges rounded to the nearest pixel
    float rotation = 0;     ///< degrees, clockwise, a whole multiple of TurnStep(destination)
    std::uint8_t r = 255, g = 255, b = 255, a = 255;
    PixelRect clip;  ///< empty means no clip
    bool flipX = false;
    bool flipY = false;
    bool additive = false;
    constexpr bool operator==(const PixelItem&) const = default;
};

/// The pixel form of one item.
PixelItem ToPixels(const DrawItem& item);
/// The pixel forms of a list's items, into `out` (reusing its memory).
void ToPixels(const DisplayList& list, std::vector<PixelItem>& out);
/// Degrees between the turns drawn for a rectangle: 2, 1, 0.5 or 0.25, the largest at which
/// rounding a turn to the step moves a corner by at most half a pixel.
float TurnStep(const PixelRect& destination);

/// Every pixel an item may touch: its destination turned by its rotation, grown by two pixels
/// for rounding and filtering, and cut by its clip rectangle.
PixelRect ItemBounds(const DrawItem& item);
PixelRect ItemBounds(const PixelItem& item);

/// The rectangles of the screen to redraw to turn `before` into `after`, at most `maxRects`
/// and each inside the screen. Equal lists give none; another clear colour gives the whole
/// screen. Items whose pixel forms are in both lists unchanged and in the same relative order
/// cost nothing; every other item adds its old and new bounds, and nearby rectangles are merged.
std::vector<PixelRect> ChangedRects(const DisplayList& before, const DisplayList& after, Vec2 screenSize,
                                    int maxRects = 8);
/// The same over pixel forms (the window keeps what it shows in this form).
std::vector<PixelRect> ChangedRects(const std::vector<PixelItem>& before, const std::vector<PixelItem>& after,
                                    Vec2 screenSize, int maxRects = 8);

}  // namespace engine
