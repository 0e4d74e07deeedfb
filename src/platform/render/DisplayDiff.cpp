#include "platform/render/DisplayDiff.h"

#include <algorithm>
#include <cmath>
#include <cstddef>

namespace engine {

PixelRect PixelRect::Union(const PixelRect& a, const PixelRect& b) {
    if (a.Empty()) return b;
    if (b.Empty()) return a;
    const int left = std::min(a.x, b.x), top = std::min(a.y, b.y);
    const int right = std::max(a.x + a.w, b.x + b.w), bottom = std::max(a.y + a.h, b.y + b.h);
    return {left, top, right - left, bottom - top};
}

PixelRect PixelRect::Intersection(const PixelRect& a, const PixelRect& b) {
    const int left = std::max(a.x, b.x), top = std::max(a.y, b.y);
    const int right = std::min(a.x + a.w, b.x + b.w), bottom = std::min(a.y + a.h, b.y + b.h);
    if (right <= left || bottom <= top) return {};
    return {left, top, right - left, bottom - top};
}

namespace {

constexpr int kMargin = 2;
constexpr float kEpsilon = 1e-3f;  // keeps float noise (cos 90 degrees) from adding a pixel
// How far ahead the diff looks for an item again after a mismatch (an inserted or removed run).
constexpr std::size_t kLookahead = 48;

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
    RectMerger(PixelRect screen, int maxRects) : screen_(screen), max_(std::max(1, maxRects)) {}

    void Add(PixelRect rect) {
        rect = PixelRect::Intersection(rect, screen_);
        if (rect.Empty()) return;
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
        rects_.erase(rects_.begin() + static_cast<std::ptrdiff_t>(bestB));
    }

    PixelRect screen_;
    int max_;
    std::vector<PixelRect> rects_;
};

// Index of `item` among items[from, from + kLookahead), or npos.
std::size_t FindAhead(const std::vector<DrawItem>& items, std::size_t from, const DrawItem& item) {
    const std::size_t end = std::min(items.size(), from + kLookahead);
    for (std::size_t k = from; k < end; ++k)
        if (items[k] == item) return k;
    return static_cast<std::size_t>(-1);
}

}  // namespace

PixelRect ItemBounds(const DrawItem& item) {
    const Rect& d = item.destination;
    PixelRect bounds;
    if (item.rotation == 0) {
        bounds = Outward(d.x, d.y, d.x + d.w, d.y + d.h);
    } else {
        const float cx = d.x + d.w / 2, cy = d.y + d.h / 2;
        const float c = std::fabs(std::cos(item.rotation * kDegToRad));
        const float s = std::fabs(std::sin(item.rotation * kDegToRad));
        const float halfW = (std::fabs(d.w) * c + std::fabs(d.h) * s) / 2;
        const float halfH = (std::fabs(d.w) * s + std::fabs(d.h) * c) / 2;
        bounds = Outward(cx - halfW, cy - halfH, cx + halfW, cy + halfH);
    }
    const Rect& clip = item.clip;
    if (clip.w > 0 && clip.h > 0) {
        const int l = static_cast<int>(std::floor(clip.x)), t = static_cast<int>(std::floor(clip.y));
        const int r = static_cast<int>(std::ceil(clip.x + clip.w)),
                  b = static_cast<int>(std::ceil(clip.y + clip.h));
        bounds = PixelRect::Intersection(bounds, {l, t, r - l, b - t});
    }
    return bounds;
}

std::vector<PixelRect> ChangedRects(const DisplayList& before, const DisplayList& after, Vec2 screenSize,
                                    int maxRects) {
    const PixelRect screen{0, 0, static_cast<int>(std::ceil(screenSize.x)),
                           static_cast<int>(std::ceil(screenSize.y))};
    if (before.clearColor != after.clearColor) return {screen};

    // Match the lists in order, like a line diff: an unmatched item's pixels change, and a
    // pixel that only matched items cover shows the same items in the same order as before.
    RectMerger changed(screen, maxRects);
    const auto& a = before.items;
    const auto& b = after.items;
    constexpr auto npos = static_cast<std::size_t>(-1);
    std::size_t i = 0, j = 0;
    while (i < a.size() && j < b.size()) {
        if (a[i] == b[j]) {
            ++i, ++j;
            continue;
        }
        const std::size_t inB = FindAhead(b, j + 1, a[i]);  // items were inserted before a[i]
        const std::size_t inA = FindAhead(a, i + 1, b[j]);  // items were removed before b[j]
        if (inB != npos && (inA == npos || inB - j <= inA - i)) {
            for (; j < inB; ++j) changed.Add(ItemBounds(b[j]));
        } else if (inA != npos) {
            for (; i < inA; ++i) changed.Add(ItemBounds(a[i]));
        } else {
            changed.Add(ItemBounds(a[i++]));
            changed.Add(ItemBounds(b[j++]));
        }
    }
    for (; i < a.size(); ++i) changed.Add(ItemBounds(a[i]));
    for (; j < b.size(); ++j) changed.Add(ItemBounds(b[j]));
    return changed.Take();
}

}  // namespace engine
