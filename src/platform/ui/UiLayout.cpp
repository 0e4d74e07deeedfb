/*
 * Works out where each UI element lies and how it is scaled, and sorts components into UI kinds
 * through a cache keyed by type. A node pairs an unscaled rectangle and pivot with a map to where
 * the element is drawn, and each child's node is built from its parent's, so layout runs from a
 * canvas down. Rectangles nest inside the parent's unscaled rectangle, while scales gather only in
 * the map. A single object can also be laid out on its own, by climbing to its nearest canvas
 * first.
 */
#include "platform/ui/UiLayout.h"

#include <algorithm>
#include <cstdint>
#include <typeinfo>
#include <unordered_map>

#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollView.h"

namespace engine {

namespace {

unsigned ComputeUiKind(const Component& component) {
    unsigned kind = 0;
    if (dynamic_cast<const Canvas*>(&component)) kind |= kUiCanvas;
    if (dynamic_cast<const RectTransform*>(&component)) kind |= kUiRectTransform;
    if (dynamic_cast<const ScrollView*>(&component)) kind |= kUiScrollView;
    if (dynamic_cast<const Button*>(&component)) kind |= kUiButton;
    if (dynamic_cast<const Graphic*>(&component)) kind |= kUiGraphic;
    return kind;
}

}  // namespace

unsigned UiKindOf(const Component& component) {
    // Keyed by the type's identity (should a type have two type_info objects, it takes two
    // entries). A small open-addressed table: the game has a few dozen component types, and
    // this runs for every component the UI walks visit.
    struct Slot {
        // Null marks a free slot. A kind of 0 does not, because types outside the UI are cached as
        // well.
        const std::type_info* type;
        unsigned kind;
    };
    constexpr std::size_t kSlots = 512;
    static Slot slots[kSlots] = {};
    static std::unordered_map<const std::type_info*, unsigned> overflow;
    const std::type_info* type = &typeid(component);
    // Objects in memory are aligned, so the lowest address bits say little; dropping four of them
    // spreads the types over the table.
    std::size_t at = (reinterpret_cast<std::uintptr_t>(type) >> 4) % kSlots;
    // Slots are filled but never freed, so a free slot within the eight probes proves that the
    // type is not in the table yet. If all eight hold other types, the map takes over.
    for (std::size_t probe = 0; probe < 8; ++probe, at = (at + 1) % kSlots) {
        Slot& slot = slots[at];
        if (slot.type == type) return slot.kind;
        if (!slot.type) {
            slot = {type, ComputeUiKind(component)};
            return slot.kind;
        }
    }
    auto found = overflow.find(type);
    if (found == overflow.end()) found = overflow.emplace(type, ComputeUiKind(component)).first;
    return found->second;
}

// Keeps the first live component of each kind. Graphics are recorded only in `kinds`, since an
// object may carry several; callers go through those with ForEachUiComponent.
UiParts UiParts::Of(const GameObject& object) {
    UiParts parts;
    for (const auto& c : object.components()) {
        if (!c->IsAlive()) continue;
        const unsigned kind = UiKindOf(*c);
        if (!kind) continue;
        parts.kinds |= kind;
        if ((kind & kUiCanvas) && !parts.canvas) parts.canvas = static_cast<Canvas*>(c.get());
        if ((kind & kUiRectTransform) && !parts.rectTransform)
            parts.rectTransform = static_cast<RectTransform*>(c.get());
        if ((kind & kUiScrollView) && !parts.scrollView) parts.scrollView = static_cast<ScrollView*>(c.get());
        if ((kind & kUiButton) && !parts.button) parts.button = static_cast<Button*>(c.get());
    }
    return parts;
}

// Maps two opposite corners and puts them back in order, since a negative factor swaps them: x 10,
// width 20 with factor -1 and offset 100 gives corners 90 and 70, hence x 70, width 20.
Rect UiScaleMap::Apply(Rect r) const {
    Vec2 a = Apply(Vec2{r.x, r.y});
    Vec2 b = Apply(Vec2{r.x + r.w, r.y + r.h});
    return {std::min(a.x, b.x), std::min(a.y, b.y), std::abs(b.x - a.x), std::abs(b.y - a.y)};
}

UiScaleMap UiScaleMap::ScaledAbout(Vec2 pivot, Vec2 scale) const {
    // p -> this(pivot + (p - pivot) * scale)
    return {{factor.x * scale.x, factor.y * scale.y},
            {factor.x * pivot.x * (1 - scale.x) + offset.x, factor.y * pivot.y * (1 - scale.y) + offset.y}};
}

UiNode UiLayout::Root(Vec2 canvasSize) {
    Rect whole{0, 0, canvasSize.x, canvasSize.y};
    return {whole, {canvasSize.x / 2, canvasSize.y / 2}, {}};
}

UiNode UiLayout::Child(const UiNode& parent, const GameObject& object, Vec2 canvasSize, float extraScale) {
    return Child(parent, object, UiParts::Of(object), canvasSize, extraScale);
}

UiNode UiLayout::Child(const UiNode& parent, const GameObject& object, const UiParts& parts, Vec2 canvasSize,
                       float extraScale) {
    // A canvas starts afresh: the parent's rectangle and scales, its own scale and extraScale are
    // all dropped.
    if (parts.canvas) return Root(canvasSize);
    UiNode node;
    Vec2 pivot{0.5f, 0.5f};
    if (const auto* rt = parts.rectTransform) {
        node.rect = rt->RectIn(parent.rect);
        pivot = rt->pivot;
    } else {
        node.rect = parent.rect;
    }
    node.pivot = {node.rect.x + node.rect.w * pivot.x, node.rect.y + node.rect.h * pivot.y};
    Vec3 scale = object.transform().localScale;
    node.map = parent.map.ScaledAbout(node.pivot, Vec2{scale.x, scale.y} * extraScale);
    return node;
}

// Recurses upwards and lays out on the way back. With no canvas above, the topmost object is
// treated as a child of the whole canvas.
UiNode UiLayout::NodeOf(const GameObject& object, Vec2 canvasSize) {
    if (UiComponent<Canvas>(object)) return Root(canvasSize);
    const Transform* parent = object.transform().parent();
    UiNode parentNode = parent ? NodeOf(parent->gameObject(), canvasSize) : Root(canvasSize);
    return Child(parentNode, object, canvasSize);
}

Rect UiLayout::IntersectClip(Rect clip, Rect with) {
    // An empty `clip` means no clip so far, so `with` alone applies. Otherwise, in x, 0..100 with
    // 80..150 leaves 80..100, a width of 20.
    if (clip.w <= 0 || clip.h <= 0) return with;
    float x0 = std::max(clip.x, with.x), y0 = std::max(clip.y, with.y);
    float x1 = std::min(clip.x + clip.w, with.x + with.w), y1 = std::min(clip.y + clip.h, with.y + with.h);
    // Nothing overlaps: a tiny rectangle off to the side, so that the clip still hides all.
    if (x1 <= x0 || y1 <= y0) return {x0, y0, 1e-3f, 1e-3f};
    return {x0, y0, x1 - x0, y1 - y0};
}

}  // namespace engine
