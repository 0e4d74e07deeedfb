#pragma once
// Which parts of the screen change from one display list to the next. The window's software
// compositor redraws only these rectangles; a pure function so tests need no window.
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

/// Every pixel an item may touch: its destination turned by its rotation, grown by two pixels
/// for rounding and filtering, and cut by its clip rectangle.
PixelRect ItemBounds(const DrawItem& item);

/// The rectangles of the screen to redraw to turn `before` into `after`, at most `maxRects`
/// and each inside the screen. Equal lists give none; another clear colour gives the whole
/// screen. Items that are in both lists unchanged and in the same relative order cost nothing;
/// every other item adds its old and new bounds, and nearby rectangles are merged.
std::vector<PixelRect> ChangedRects(const DisplayList& before, const DisplayList& after, Vec2 screenSize,
                                    int maxRects = 8);

}  // namespace engine
