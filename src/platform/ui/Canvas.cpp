/*
 * Converts between window pixels, y down, and the fixed 480 x 800 canvas, y up, using the play
 * area's offset and scale in both directions.
 */
#include "platform/ui/Canvas.h"

#include "platform/engine/Engine.h"
#include "platform/render/PlayArea.h"

namespace engine {

float Canvas::Scale(Vec2 screenSize) {
    return PlayArea::Scale(screenSize);
}

Vec2 Canvas::CanvasSize(Vec2 /*screenSize*/) {
    return {kDesignWidth, kDesignHeight};
}

Vec2 Canvas::ScreenToCanvas(Vec2 screen, Vec2 screenSize) {
    const Rect area = PlayArea::Of(screenSize);
    const float scale = Scale(screenSize);
    // With the play area at (100, 0) and scale 1.5, screen (460, 300) gives canvas (240, 600).
    return {(screen.x - area.x) / scale, kDesignHeight - (screen.y - area.y) / scale};
}

Vec2 Canvas::CanvasToScreen(Vec2 canvas, Vec2 screenSize) {
    const Rect area = PlayArea::Of(screenSize);
    const float scale = Scale(screenSize);
    return {area.x + canvas.x * scale, area.y + (kDesignHeight - canvas.y) * scale};
}

Rect Canvas::CanvasToScreen(Rect canvas, Vec2 screenSize) {
    // The y axes point opposite ways, so the canvas rectangle's top edge, y + h, supplies the
    // screen rectangle's y.
    const Vec2 topLeft = CanvasToScreen(Vec2{canvas.x, canvas.y + canvas.h}, screenSize);
    const float scale = Scale(screenSize);
    return {topLeft.x, topLeft.y, canvas.w * scale, canvas.h * scale};
}

Vec2 Canvas::CurrentScreenSize() {
    Engine* engine = Engine::CurrentOrNull();
    return engine ? engine->backend().ScreenSize() : Vec2{kDesignWidth, kDesignHeight};
}

}  // namespace engine
