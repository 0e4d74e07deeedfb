#include "platform/ui/Canvas.h"

#include "platform/core/Engine.h"

namespace engine {

float Canvas::Scale(Vec2 screenSize) {
    return screenSize.y > 0 ? screenSize.y / kDesignHeight : 1.0f;
}

Vec2 Canvas::CanvasSize(Vec2 screenSize) {
    float scale = Scale(screenSize);
    return {screenSize.x > 0 ? screenSize.x / scale : 0.0f, kDesignHeight};
}

Vec2 Canvas::ScreenToCanvas(Vec2 screen, Vec2 screenSize) {
    float scale = Scale(screenSize);
    return {screen.x / scale, kDesignHeight - screen.y / scale};
}

Vec2 Canvas::CanvasToScreen(Vec2 canvas, Vec2 screenSize) {
    float scale = Scale(screenSize);
    return {canvas.x * scale, (kDesignHeight - canvas.y) * scale};
}

Rect Canvas::CanvasToScreen(Rect canvas, Vec2 screenSize) {
    float scale = Scale(screenSize);
    return {canvas.x * scale, (kDesignHeight - canvas.y - canvas.h) * scale, canvas.w * scale,
            canvas.h * scale};
}

Vec2 Canvas::CurrentScreenSize() {
    Engine* engine = Engine::CurrentOrNull();
    return engine ? engine->backend().ScreenSize() : Vec2{kDesignWidth, kDesignHeight};
}

}  // namespace engine
