#include "platform/ui/UiLayout.h"

#include <algorithm>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"

namespace engine {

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
    if (object.GetComponent<Canvas>()) return Root(canvasSize);
    UiNode node;
    Vec2 pivot{0.5f, 0.5f};
    if (const auto* rt = object.GetComponent<RectTransform>()) {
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

UiNode UiLayout::NodeOf(const GameObject& object, Vec2 canvasSize) {
    if (object.GetComponent<Canvas>()) return Root(canvasSize);
    const Transform* parent = object.transform().parent();
    UiNode parentNode = parent ? NodeOf(parent->gameObject(), canvasSize) : Root(canvasSize);
    return Child(parentNode, object, canvasSize);
}

std::vector<Canvas*> UiLayout::RootCanvases(Engine& engine) {
    std::vector<Canvas*> canvases;
    auto collect = [&canvases](Scene& scene) {
        for (Canvas* canvas : scene.FindObjectsOfType<Canvas>()) {
            const Transform* up = canvas->transform().parent();
            while (up && !up->gameObject().GetComponent<Canvas>()) up = up->parent();
            if (!up) canvases.push_back(canvas);
        }
    };
    collect(engine.PersistentScene());
    collect(engine.ActiveScene());
    std::stable_sort(canvases.begin(), canvases.end(),
                     [](const Canvas* a, const Canvas* b) { return a->sortingOrder < b->sortingOrder; });
    return canvases;
}

Rect UiLayout::IntersectClip(Rect clip, Rect with) {
    if (clip.w <= 0 || clip.h <= 0) return with;
    float x0 = std::max(clip.x, with.x), y0 = std::max(clip.y, with.y);
    float x1 = std::min(clip.x + clip.w, with.x + with.w), y1 = std::min(clip.y + clip.h, with.y + with.h);
    // Nothing overlaps: a tiny rectangle off to the side, so that the clip still hides all.
    if (x1 <= x0 || y1 <= y0) return {x0, y0, 1e-3f, 1e-3f};
    return {x0, y0, x1 - x0, y1 - y0};
}

}  // namespace engine
