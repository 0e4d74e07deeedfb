/*
 * Finds an element's layout component, picks the scale its art is rasterised at, and mixes its
 * draw colour.
 */
#include "platform/ui/Graphic.h"

#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiLayout.h"

namespace engine {

RectTransform* Graphic::rectTransform() const {
    return UiComponent<RectTransform>(gameObject());
}

float Graphic::RasterScale(float drawnScale) {
    constexpr float kSmallest = 1.0f / 16;
    float s = std::abs(drawnScale);
    if (std::abs(s - 1) < 1e-3f) return 1;
    if (s <= kSmallest) return kSmallest;
    // A scale of 1.1 gives 2^(1/4), about 1.19. The small subtraction keeps rounding from lifting
    // a scale already on a step to the next one.
    return std::exp2(std::ceil(std::log2(s) * 4 - 1e-4f) / 4);
}

Color Graphic::DrawColor(const UiContext& context) const {
    const Color& t = context.tint;
    return {color.r * t.r, color.g * t.g, color.b * t.b, color.a * t.a * context.alpha};
}

}  // namespace engine
