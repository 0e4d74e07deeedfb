/*
 * Turns a line of text into one draw item in the size its texture really has. The world height
 * only chooses a whole font size; the texture is then measured, and that width places the line for
 * its alignment.
 */
#include "platform/render/TextMesh.h"

#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/render/DisplayList.h"
#include "platform/render/Graphics.h"

namespace engine {

void TextMesh::Emit(RenderContext& context) const {
    if (text.empty() || color.a <= 0) return;
    const Transform& t = transform();
    const Vec3 scale = t.lossyScale();
    const float lineHeightPx = characterSize * std::fabs(scale.y) * context.pixelsPerUnit;
    // For example 0.4 units at 80 pixels per unit is 32 pixels, and 32 / 1.17 rounds to size 27.
    const int fontSize = static_cast<int>(std::lround(lineHeightPx / kLineHeightPerFontSize));
    if (fontSize < 2) return;

    DrawItem item;
    item.texture = context.graphics.Text(text, fontSize, display ? Graphics::FACE_DISPLAY : bold ? 1 : 0);
    if (item.texture == 0) return;
    const Vec2 size = context.graphics.TextureSize(item.texture);
    // Alignment moves the line's centre off the object along the object's own x axis.
    const float degrees = t.rotation();
    const float halfWidthWorld = size.x / 2 / context.pixelsPerUnit;
    // Negated because the centre moves away from the aligned edge: -1 shifts it half a width to
    // the right, which leaves the left edge on the object.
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
