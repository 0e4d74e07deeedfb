#include "platform/ui/Image.h"

#include <algorithm>
#include <cmath>

#include "platform/render/DisplayList.h"
#include "platform/render/Graphics.h"

namespace engine {

namespace {

/// The largest rectangle of the sprite's shape centred in `box`.
Rect FitAspect(Rect box, Vec2 shape) {
    if (shape.x <= 0 || shape.y <= 0 || box.w <= 0 || box.h <= 0) return box;
    float k = std::min(box.w / shape.x, box.h / shape.y);
    float w = shape.x * k, h = shape.y * k;
    return {box.x + (box.w - w) / 2, box.y + (box.h - h) / 2, w, h};
}

/// Whether any of `r` shows: on the screen and inside the clip (map buttons scrolled away are skipped).
bool Visible(Rect r, const UiContext& context) {
    Rect area{0, 0, context.screenSize.x, context.screenSize.y};
    if (context.clip.w > 0 && context.clip.h > 0) {
        const Rect& c = context.clip;
        float x0 = std::max(area.x, c.x), y0 = std::max(area.y, c.y);
        area = {x0, y0, std::min(area.x + area.w, c.x + c.w) - x0, std::min(area.y + area.h, c.y + c.h) - y0};
    }
    return r.x < area.x + area.w && r.x + r.w > area.x && r.y < area.y + area.h && r.y + r.h > area.y;
}

int RasterPixels(float drawn, float scale) {
    float atRest = drawn / std::abs(scale);
    return std::max(1, static_cast<int>(std::lround(atRest * Graphic::RasterScale(scale))));
}

}  // namespace

void Image::EmitUi(UiContext& context) const {
    if (coverWindow && !sprite) {
        const Color shade = DrawColor(context);
        if (shade.a > 0)
            context.list.items.push_back({.destination = {0, 0, context.screenSize.x, context.screenSize.y},
                                          .color = shade,
                                          .wholeWindow = true});
        return;
    }
    Rect dest = context.rect;
    if (preserveAspect && sprite) dest = FitAspect(dest, sprite->size);
    Color tint = DrawColor(context);
    float fill = filled ? Clamp01(fillAmount) : 1.0f;
    if (dest.w < 0.5f || dest.h < 0.5f || fill <= 0 || tint.a <= 0) return;
    if (!Visible({dest.x, dest.y, dest.w * fill, dest.h}, context)) return;

    DrawItem item{.destination = dest, .color = tint, .clip = context.clip};
    if (sprite) {
        int w = RasterPixels(dest.w, context.scale.x), h = RasterPixels(dest.h, context.scale.y);
        item.texture = context.graphics.Svg(sprite->asset, w, h);
        if (item.texture == 0) return;  // missing art: logged by the graphics, drawn as nothing
        // Cropped, not squashed: the source loses the same share as the destination.
        if (fill < 1) item.source = {0, 0, static_cast<float>(w) * fill, static_cast<float>(h)};
    }
    item.destination.w *= fill;
    context.list.items.push_back(item);
    if (context.light > 0) {
        // The hover light: the same picture again, added on top at a share of its strength.
        DrawItem light = item;
        light.additive = true;
        light.color.a *= context.light;
        context.list.items.push_back(light);
    }
}

}  // namespace engine
