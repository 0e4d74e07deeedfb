/*
 * Turns draw items into whole-pixel forms and compares two lists of them to find the rectangles
 * that need redrawing. ChangedRects converts both lists with ToPixels, walks them side by side and
 * hands the bounds of unmatched items to a RectMerger, which cuts them to the screen, joins them
 * and holds their number to the limit. Items are compared for exact equality, so the rounding in
 * ToPixels decides which movements count as a change.
 */
#include "platform/render/DisplayDiff.h"

#include <algorithm>
#include <cmath>
#include <cstddef>

namespace engine {

PixelRect PixelRect::Union(const PixelRect& a, const PixelRect& b) {
    // An empty rectangle still has a corner, often (0, 0), which would stretch the union if it
    // were not skipped.
    if (a.Empty()) return b;
    if (b.Empty()) return a;
    const int left = std::min(a.x, b.x), top = std::min(a.y, b.y);
    const int right = std::max(a.x + a.w, b.x + b.w), bottom = std::max(a.y + a.h, b.y + b.h);
    return {left, top, right - left, bottom - top};
}

PixelRect PixelRect::Intersection(const PixelRect& a, const PixelRect& b) {
    const int left = std::max(a.x, b.x), top = std::max(a.y, b.y);
    const int right = std::min(a.x + a.w, b.x + b.w), bottom = std::min(a.y + a.h, b.y + b.h);
    // Rectangles that only share an edge give the empty rectangle, and negative sizes never get
    // out.
    if (right <= left || bottom <= top) return {};
    return {left, top, right - left, bottom - top};
}

namespace {

constexpr int kMargin = 2;
constexpr float kEpsilon = 1e-3f;  // keeps float noise (cos 90 degrees) from adding a pixel
// How far ahead the diff looks for an item again after a mismatch (an inserted or removed run).
constexpr std::size_t kLookahead = 48;

// Rounds away from the middle and adds the margin: edges 10 and 20 become 8 and 22. An edge at
// 20.0005 still gives 22, because the epsilon absorbs the excess.
PixelRect Outward(float left, float top, float right, float bottom) {
    const int l = static_cast<int>(std::floor(left + kEpsilon)) - kMargin;
    const int t = static_cast<int>(std::floor(top + kEpsilon)) - kMargin;
    const int r = static_cast<int>(std::ceil(right - kEpsilon)) + kMargin;
    const int b = static_cast<int>(std::ceil(bottom - kEpsilon)) + kMargin;
    return {l, t, r - l, b - t};
}

// Collects rectangles and merges them while merging wastes little, or when there are too many.
class RectMerger {
public:
    // A limit below one becomes one, so MergeCheapestPair runs only when there are at least two
    // rectangles.
    RectMerger(PixelRect screen, int maxRects) : screen_(screen), max_(std::max(1, maxRects)) {}

    void Add(PixelRect rect) {
        rect = PixelRect::Intersection(rect, screen_);
        if (rect.Empty()) return;
        // A merged rectangle is larger and may now be worth joining with one passed over earlier,
        // so the scan starts again. Each merge removes an entry, so the loop ends.
        for (bool merged = true; merged;) {
            merged = false;
            for (std::size_t i = 0; i < rects_.size(); ++i) {
                if (!WorthMerging(rects_[i], rect)) continue;
                rect = PixelRect::Union(rects_[i], rect);
                rects_.erase(rects_.begin() + static_cast<std::ptrdiff_t>(i));
                merged = true;
                break;
            }
        }
        rects_.push_back(rect);
        while (static_cast<int>(rects_.size()) > max_) MergeCheapestPair();
    }

    std::vector<PixelRect> Take() { return std::move(rects_); }

private:
    // Overlapping or close rectangles cost less as one: fewer blits and fewer updates.
    static bool WorthMerging(const PixelRect& a, const PixelRect& b) {
        const long long covered = a.Area() + b.Area() - PixelRect::Intersection(a, b).Area();
        // Merges when the union is at most 1.25 times the covered area plus 4096 pixels. Two
        // 100×100 squares with left edges 300 apart have a union of 40000 against a bound of
        // 29096, so they stay apart; two 10×10 squares 100 apart have 1100 against 4346 and merge.
        return PixelRect::Union(a, b).Area() * 4 <= covered * 5 + 4096 * 4;
    }

    void MergeCheapestPair() {
        std::size_t bestA = 0, bestB = 1;
        long long bestCost = -1;
        for (std::size_t i = 0; i < rects_.size(); ++i)
            for (std::size_t j = i + 1; j < rects_.size(); ++j) {
                const long long cost =
                    PixelRect::Union(rects_[i], rects_[j]).Area() - rects_[i].Area() - rects_[j].Area();
                if (bestCost < 0 || cost < bestCost) bestCost = cost, bestA = i, bestB = j;
            }
        rects_[bestA] = PixelRect::Union(rects_[bestA], rects_[bestB]);
        // bestB is always the higher index, so erasing it leaves bestA in place. The merged
        // rectangle is not tested against the others again, so results may overlap.
        rects_.erase(rects_.begin() + static_cast<std::ptrdiff_t>(bestB));
    }

    PixelRect screen_;
    int max_;
    std::vector<PixelRect> rects_;
};

// Index of `item` among items[from, from + kLookahead), or npos.
std::size_t FindAhead(const std::vector<PixelItem>& items, std::size_t from, const PixelItem& item) {
    // The limit bounds the work per mismatch. Runs of up to 48 inserted or removed items can be
    // skipped; beyond that the item counts as not found.
    const std::size_t end = std::min(items.size(), from + kLookahead);
    for (std::size_t k = from; k < end; ++k)
        if (items[k] == item) return k;
    return static_cast<std::size_t>(-1);
}

PixelRect SnapEdges(float x, float y, float w, float h) {
    const int left = static_cast<int>(std::lround(x)), top = static_cast<int>(std::lround(y));
    return {left, top, static_cast<int>(std::lround(x + w)) - left,
            static_cast<int>(std::lround(y + h)) - top};
}

PixelRect ClipPixels(const Rect& clip) {
    if (clip.w <= 0 || clip.h <= 0) return {};
    // Rounds outwards so that partly covered pixels stay inside the clip: 10.3 to 20.6 becomes 10
    // to 21.
    const int l = static_cast<int>(std::floor(clip.x)), t = static_cast<int>(std::floor(clip.y));
    const int r = static_cast<int>(std::ceil(clip.x + clip.w)),
              b = static_cast<int>(std::ceil(clip.y + clip.h));
    return {l, t, r - l, b - t};
}

std::uint8_t Byte(float value) {
    // Clamping first keeps values above 1 from wrapping round in the narrowing cast.
    return static_cast<std::uint8_t>(std::lround(Clamp01(value) * 255));
}

// Finds the upright box around a rectangle turned about its centre. At 90 degrees a 100×20
// rectangle gets half sizes 10 and 50, before Outward adds its margin.
PixelRect TurnedBounds(float cx, float cy, float w, float h, float degrees) {
    const float c = std::fabs(std::cos(degrees * kDegToRad));
    const float s = std::fabs(std::sin(degrees * kDegToRad));
    const float halfW = (std::fabs(w) * c + std::fabs(h) * s) / 2;
    const float halfH = (std::fabs(w) * s + std::fabs(h) * c) / 2;
    return Outward(cx - halfW, cy - halfH, cx + halfW, cy + halfH);
}

PixelRect ClipBounds(PixelRect bounds, const PixelRect& clip) {
    // An empty clip means no clip here; intersecting with it would wrongly leave nothing.
    return clip.Empty() ? bounds : PixelRect::Intersection(bounds, clip);
}

}  // namespace

float TurnStep(const PixelRect& destination) {
    // A step of s degrees moves a corner at distance r by r * s * pi / 180 pixels, and rounding
    // to the nearest step by half that.
    const float radius =
        0.5f * std::hypot(static_cast<float>(destination.w), static_cast<float>(destination.h));
    float step = 2;
    while (step > 0.25f && radius * step * kDegToRad > 1.0f) step /= 2;
    // For a 120×160 rectangle the radius is 100: a step of 2 moves a corner 3.5 pixels, 1 moves it
    // 1.7 and 0.5 moves it 0.87, so the result is 0.5.
    return step;
}

PixelItem ToPixels(const DrawItem& item) {
    PixelItem p;
    p.texture = item.texture;
    const Rect& s = item.source;
    if (s.w > 0 && s.h > 0)
        p.source = {static_cast<int>(s.x), static_cast<int>(s.y), static_cast<int>(s.w),
                    static_cast<int>(s.h)};
    const Rect& d = item.destination;
    p.destination = SnapEdges(d.x, d.y, d.w, d.h);
    if (item.rotation != 0) {
        // The step depends on the snapped destination, which must therefore be set before this.
        const float step = TurnStep(p.destination);
        float turned = std::round(item.rotation / step) * step;
        // Brings equal turns to one value in [0, 360), so that -90 and 270 compare equal and a
        // full turn equals none.
        turned = std::fmod(turned, 360.0f);
        if (turned < 0) turned += 360;
        p.rotation = turned == 360 ? 0 : turned;
    }
    p.r = Byte(item.color.r), p.g = Byte(item.color.g), p.b = Byte(item.color.b), p.a = Byte(item.color.a);
    p.clip = ClipPixels(item.clip);
    p.flipX = item.flipX;
    p.flipY = item.flipY;
    p.additive = item.additive;
    return p;
}

void ToPixels(const DisplayList& list, std::vector<PixelItem>& out) {
    out.clear();
    out.reserve(list.items.size());
    for (const DrawItem& item : list.items) out.push_back(ToPixels(item));
}

PixelRect ItemBounds(const DrawItem& item) {
    const Rect& d = item.destination;
    const PixelRect bounds = item.rotation == 0
                                 ? Outward(d.x, d.y, d.x + d.w, d.y + d.h)
                                 : TurnedBounds(d.x + d.w / 2, d.y + d.h / 2, d.w, d.h, item.rotation);
    return ClipBounds(bounds, ClipPixels(item.clip));
}

PixelRect ItemBounds(const PixelItem& item) {
    const PixelRect& d = item.destination;
    const auto x = static_cast<float>(d.x), y = static_cast<float>(d.y);
    const auto w = static_cast<float>(d.w), h = static_cast<float>(d.h);
    // Uses the snapped edges and the rounded turn, unlike the DrawItem overload, which measures
    // the unrounded values.
    const PixelRect bounds = item.rotation == 0 ? Outward(x, y, x + w, y + h)
                                                : TurnedBounds(x + w / 2, y + h / 2, w, h, item.rotation);
    return ClipBounds(bounds, item.clip);
}

std::vector<PixelRect> ChangedRects(const DisplayList& before, const DisplayList& after, Vec2 screenSize,
                                    int maxRects) {
    if (before.clearColor != after.clearColor)
        return {{0, 0, static_cast<int>(std::ceil(screenSize.x)), static_cast<int>(std::ceil(screenSize.y))}};
    std::vector<PixelItem> a, b;
    ToPixels(before, a);
    ToPixels(after, b);
    return ChangedRects(a, b, screenSize, maxRects);
}

std::vector<PixelRect> ChangedRects(const std::vector<PixelItem>& a, const std::vector<PixelItem>& b,
                                    Vec2 screenSize, int maxRects) {
    const PixelRect screen{0, 0, static_cast<int>(std::ceil(screenSize.x)),
                           static_cast<int>(std::ceil(screenSize.y))};
    // Match the lists in order, like a line diff: an unmatched item's pixels change, and a
    // pixel that only matched items cover shows the same items in the same order as before.
    RectMerger changed(screen, maxRects);
    constexpr auto npos = static_cast<std::size_t>(-1);
    std::size_t i = 0, j = 0;
    while (i < a.size() && j < b.size()) {
        if (a[i] == b[j]) {
            ++i, ++j;
            continue;
        }
        // With a = A B C and b = A X B C, the mismatch of B and X finds B one place ahead in b, so
        // only X is added and B and C match again.
        const std::size_t inB = FindAhead(b, j + 1, a[i]);  // items were inserted before a[i]
        const std::size_t inA = FindAhead(a, i + 1, b[j]);  // items were removed before b[j]
        // The shorter skip wins, and a tie counts as an insertion. For A B becoming B A, the new B
        // is added here, A then matches, and the old B is added after the loop.
        if (inB != npos && (inA == npos || inB - j <= inA - i)) {
            for (; j < inB; ++j) changed.Add(ItemBounds(b[j]));
        } else if (inA != npos) {
            for (; i < inA; ++i) changed.Add(ItemBounds(a[i]));
        } else {
            // Neither item turns up nearby, as when one has moved: its old place must be cleared
            // and its new one drawn, so both bounds go in.
            changed.Add(ItemBounds(a[i++]));
            changed.Add(ItemBounds(b[j++]));
        }
    }
    // Once one list has run out, what remains of the other has no partner and counts as changed.
    for (; i < a.size(); ++i) changed.Add(ItemBounds(a[i]));
    for (; j < b.size(); ++j) changed.Add(ItemBounds(b[j]));
    return changed.Take();
}

}  // namespace engine
