/*
 * Scales the object's x once at start by the screen's width relative to the design shape.
 */
#include "decor/MultiResolution.h"

#include "platform/core/GameObject.h"
#include "platform/ui/Canvas.h"

void MultiResolution::Start() {
    const engine::Vec2 screen = engine::Canvas::CurrentScreenSize();
    // A 1200 x 1000 screen gives 0.6 * 1000 = 600, so x doubles.
    baseRatio = (BASE_WIDTH / BASE_HEIGHT) * screen.y;
    if (baseRatio <= 0) return;  // no screen yet: leave the design scale
    percentScale = screen.x / baseRatio;
    engine::Vec3& scale = transform().localScale;
    scale = {scale.x * percentScale, scale.y, scale.z};
}
