/*
 * Draws one line of world-space text as a single textured item. Emit asks LayOut for the font
 * size, has Graphics render the text at that size and centres the texture near the object in
 * screen pixels. LayOut works from the object's scale and the box, so measuring a label and
 * drawing it use the same arithmetic.
 */
#include "platform/render/TextMesh.h"

#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/render/DisplayList.h"
#include "platform/render/Graphics.h"

namespace engine {

FittedText TextMesh::LayOut(Graphics& graphics, float pixelsPerUnit) const {
    const Vec3 scale = transform().lossyScale();
    const float lineHeightPx = characterSize * std::fabs(scale.y) * pixelsPerUnit;
    // At characterSize 0.4, scale 1 and 100 pixels per unit the line is 40 pixels tall, and 40 /
    // 1.17 rounds to font size 34.
    const int fontSize = static_cast<int>(std::lround(lineHeightPx / kLineHeightPerFontSize));
    const Vec2 boxPx{box.x * std::fabs(scale.x) * pixelsPerUnit, box.y * std::fabs(scale.y) * pixelsPerUnit};
    // Rounded up, so whole sizes do not fall below the share: 25 gives 17.5, hence 18.
    const int smallest = static_cast<int>(std::ceil(static_cast<float>(fontSize) * kSmallestTextShare));
    const int face = display ? Graphics::FACE_DISPLAY : bold ? 1 : 0;
    if (box.x <= 0 && box.y <= 0) return {.pixelSize = fontSize, .lines = {text}};
    return FitText(graphics, text, fontSize, smallest, face, boxPx, TextFit::Shrink);
}

void TextMesh::Emit(RenderContext& context) const {
    if (text.empty() || color.a <= 0) return;
    const Transform& t = transform();
    const Vec3 scale = t.lossyScale();
    const int fontSize = LayOut(context.graphics, context.pixelsPerUnit).pixelSize;
    if (fontSize < 2) return;

    DrawItem item;
    item.texture = context.graphics.Text(text, fontSize, display ? Graphics::FACE_DISPLAY : bold ? 1 : 0);
    if (item.texture == 0) return;
    const Vec2 size = context.graphics.TextureSize(item.texture);
    // Alignment moves the line's centre off the object along the object's own x axis.
    const float degrees = t.rotation();
    const float halfWidthWorld = size.x / 2 / context.pixelsPerUnit;
    // Alignment -1 moves the centre by +halfWidthWorld, which puts the left edge at the object.
    const Vec2 toCentre{static_cast<float>(-alignment) * halfWidthWorld, 0};
    const Vec2 centre = context.ToScreen(t.position().xy() + Rotate(toCentre, degrees));
    item.destination = {std::round(centre.x - size.x / 2), std::round(centre.y - size.y / 2), size.x, size.y};
    item.rotation = -degrees;
    item.color = color;
    item.flipX = scale.x < 0;
    item.flipY = scale.y < 0;
    context.list.items.push_back(item);
}

}  // namespace engine
