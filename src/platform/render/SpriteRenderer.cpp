/*
 * Turns a sprite and its object's transform into one draw item. Emit works out the size in pixels
 * and the centre on screen, leaves early if nothing would show, and only then asks for a texture,
 * so hidden sprites cause no rasterising. The texture id is remembered between frames until the
 * graphics, sprite or rounded size changes.
 */
#include "platform/render/SpriteRenderer.h"

#include <algorithm>
#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/render/DisplayList.h"
#include "platform/render/Graphics.h"

namespace engine {

void SpriteRenderer::Emit(RenderContext& context) const {
    if (!sprite || color.a <= 0) return;
    const Transform& t = transform();
    const Vec3 scale = t.lossyScale();
    const Vec2 worldSize{sprite->size.x * scale.x, sprite->size.y * scale.y};
    const float widthPx = std::fabs(worldSize.x) * context.pixelsPerUnit;
    const float heightPx = std::fabs(worldSize.y) * context.pixelsPerUnit;
    if (widthPx < 0.5f || heightPx < 0.5f) return;

    // The draw item turns about its centre, so find where the pivot puts the centre.
    const float degrees = t.rotation();
    // With size 2 x 1 and pivot (0, 0.5) the centre lies 1 unit right of the position. The signed
    // scale mirrors this offset too.
    const Vec2 pivotToCentre{(0.5f - sprite->pivot.x) * worldSize.x, (0.5f - sprite->pivot.y) * worldSize.y};
    const bool centred = pivotToCentre.x == 0 && pivotToCentre.y == 0;
    const Vec2 centre =
        context.ToScreen(t.position().xy() + (centred ? Vec2{} : Rotate(pivotToCentre, degrees)));
    if (!OnScreen(centre, std::max(widthPx, heightPx), context.screenSize)) return;

    DrawItem item;
    // Only the texture size is rounded; the destination keeps the exact size, so growth stays
    // smooth.
    item.texture = Texture(context.graphics, RasterSize(widthPx), RasterSize(heightPx));
    if (item.texture == 0) return;
    item.destination = {centre.x - widthPx / 2, centre.y - heightPx / 2, widthPx, heightPx};
    item.rotation = -degrees;  // counter-clockwise in the y-up world is clockwise-negative on screen
    item.color = color;
    // Sizes above lost their sign, so a negative scale returns as a flip; with flipX set as well,
    // the two cancel out.
    item.flipX = flipX != (scale.x < 0);
    item.flipY = scale.y < 0;
    context.list.items.push_back(item);
}

TextureId SpriteRenderer::Texture(Graphics& graphics, int widthPx, int heightPx) const {
    CachedTexture& c = cached_;
    // An id of 0 is kept too, so a failed asset is not asked for every frame.
    if (c.graphics != &graphics || c.sprite != sprite || c.width != widthPx || c.height != heightPx)
        c = {&graphics, sprite, widthPx, heightPx, graphics.Svg(sprite->asset, widthPx, heightPx)};
    return c.id;
}

int SpriteRenderer::RasterSize(float pixels) {
    // 49 pixels give 48, 50 give 52, and 1 gives 4 rather than 0.
    return std::max(kRasterStep, static_cast<int>(std::lround(pixels / kRasterStep)) * kRasterStep);
}

bool SpriteRenderer::OnScreen(Vec2 centre, float extent, Vec2 screenSize) {
    // A turned rectangle stays within its diagonal; extent * 0.71 would do, the margin is cheap.
    return centre.x + extent >= 0 && centre.y + extent >= 0 && centre.x - extent <= screenSize.x &&
           centre.y - extent <= screenSize.y;
}

}  // namespace engine
