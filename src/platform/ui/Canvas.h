#pragma once
// Root of a UI hierarchy. The canvas is 800 design pixels tall and as wide as the window's
// shape allows; it scales with the window. Children draw in hierarchy order.
#include "platform/core/Component.h"
#include "platform/core/Math.h"

namespace engine {

class Canvas : public Component {
public:
    int sortingOrder = 0;
    static constexpr float kDesignWidth = 480;
    static constexpr float kDesignHeight = 800;

    /// Canvas size in design pixels for a screen size (height 800, width follows the shape).
    static Vec2 CanvasSize(Vec2 screenSize);
    /// Window pixels per design pixel.
    static float Scale(Vec2 screenSize);
    /// Screen point (top-left origin, window pixels) to canvas point (bottom-left origin).
    static Vec2 ScreenToCanvas(Vec2 screen, Vec2 screenSize);
    static Vec2 CanvasToScreen(Vec2 canvas, Vec2 screenSize);
};

}  // namespace engine
