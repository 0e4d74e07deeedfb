/*
 * Scales the design size by the smaller axis ratio and centres it: 1600 x 800 gives scale 1 and an
 * area 480 wide from x = 560.
 */
#include "platform/render/PlayArea.h"

#include <algorithm>

namespace engine {

float PlayArea::Scale(Vec2 screenSize) {
    if (screenSize.x <= 0 || screenSize.y <= 0) return 1;
    return std::min(screenSize.x / kDesignSize.x, screenSize.y / kDesignSize.y);
}

Rect PlayArea::Of(Vec2 screenSize) {
    const float scale = Scale(screenSize);
    const float w = kDesignSize.x * scale, h = kDesignSize.y * scale;
    return {(screenSize.x - w) / 2, (screenSize.y - h) / 2, w, h};
}

bool PlayArea::FillsScreen(Vec2 screenSize) {
    const Rect area = Of(screenSize);
    // The pixel of slack lets 481 x 800 count as filled.
    return area.w >= screenSize.x - 1 && area.h >= screenSize.y - 1;
}

}  // namespace engine
