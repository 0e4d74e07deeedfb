#pragma once
// Root of a UI hierarchy. The canvas is the design's 480 x 800 pixels laid over the screen's
// play area (PlayArea): it scales with the window and stays on the play area at any shape, so
// what is anchored to its edges stays attached to the field. Children draw in hierarchy order. A canvas joins
// the UI service while it is enabled.
#include <cstdint>

#include "platform/core/Component.h"
#include "platform/core/Math.h"

namespace engine {

class Canvas : public Component {
public:
    /// Canvases draw in this order (higher on top); equal orders draw in creation order.
    int sortingOrder = 0;

    Canvas();
    ~Canvas() override;
    /// Join and leave the UI service; final, so that no canvas can skip them.
    void OnEnable() final;
    void OnDisable() final;
    /// Creation order among canvases.
    std::uint64_t creationOrder() const { return creationOrder_; }

    static constexpr float kDesignWidth = 480;
    static constexpr float kDesignHeight = 800;

    /// Canvas size in design pixels: 480 x 800 at any screen size.
    static Vec2 CanvasSize(Vec2 screenSize);
    /// Window pixels per design pixel (the play area's scale).
    static float Scale(Vec2 screenSize);
    /// Screen point (top-left origin, window pixels) to canvas point (bottom-left origin).
    static Vec2 ScreenToCanvas(Vec2 screen, Vec2 screenSize);
    static Vec2 CanvasToScreen(Vec2 canvas, Vec2 screenSize);
    /// A canvas rectangle (bottom-left corner, y up) as a screen rectangle (top-left corner).
    static Rect CanvasToScreen(Rect canvas, Vec2 screenSize);
    /// The running engine's window size, or the design size when no engine runs.
    static Vec2 CurrentScreenSize();

private:
    std::uint64_t creationOrder_;
};

}  // namespace engine
