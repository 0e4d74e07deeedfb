#pragma once
// Base of the world-space renderers (sprites, texts, skeleton parts). Each joins the render
// service while it is enabled, and the service sorts them by sorting layer, order in layer,
// then z (larger z is farther, drawn first), then creation order.
#include <cstdint>

#include "platform/core/Component.h"
#include "platform/core/Math.h"

namespace engine {

struct DisplayList;
class Camera;
class Graphics;

struct RenderContext {
    DisplayList& list;
    const Camera& camera;
    Graphics& graphics;
    Vec2 screenSize;
    float pixelsPerUnit = 100;  ///< window pixels per world unit
    Vec2 cameraPosition;        ///< world point at the centre of the screen

    /// Screen pixels (top-left origin, y down) of a world point.
    Vec2 ToScreen(Vec2 world) const {
        return {screenSize.x / 2 + (world.x - cameraPosition.x) * pixelsPerUnit,
                screenSize.y / 2 - (world.y - cameraPosition.y) * pixelsPerUnit};
    }
};

class Renderer : public Component {
public:
    int sortingLayer = 0;
    int sortingOrder = 0;
    Color color = Color::White();

    /// Appends this renderer's draw items. Called only while the renderer is active and enabled.
    virtual void Emit(RenderContext& context) const = 0;

    Renderer();
    ~Renderer() override;
    /// Join and leave the render service; final, so that no renderer can skip them.
    void OnEnable() final;
    void OnDisable() final;

    /// Creation order among renderers (ties in the drawing order go to the older one).
    std::uint64_t creationOrder() const { return creationOrder_; }

private:
    friend class RenderService;
    std::uint64_t creationOrder_;
    int trackedIndex_ = -1;  ///< slot in the render service's list, or -1
};

}  // namespace engine
