#include "decor/MultiResolution.h"

#include "platform/core/GameObject.h"
#include "platform/render/PlayArea.h"
#include "platform/ui/Canvas.h"

void MultiResolution::Start() {
    // The game draws into the centred play area, never the whole window: its shape is the one
    // to follow (the window's would stretch a background three times over in a 16:9 window).
    const engine::Rect area = engine::PlayArea::Of(engine::Canvas::CurrentScreenSize());
    const engine::Vec2 screen{area.w, area.h};
    baseRatio = (BASE_WIDTH / BASE_HEIGHT) * screen.y;
    if (baseRatio <= 0) return;  // no screen yet: leave the design scale
    percentScale = screen.x / baseRatio;
    engine::Vec3& scale = transform().localScale;
    scale = {scale.x * percentScale, scale.y, scale.z};
}
