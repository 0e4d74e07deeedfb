#pragma once
// Base of the world-space renderers (sprites, texts, skeleton parts). The render service
// collects every active one and sorts by sorting layer, order in layer, then z (larger z is
// farther, drawn first), then creation order.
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
};

class Renderer : public Component {
public:
    int sortingLayer = 0;
    int sortingOrder = 0;
    Color color = Color::White();

    /// Appends this renderer's draw items.
    virtual void Emit(RenderContext& context) const = 0;
};

}  // namespace engine
