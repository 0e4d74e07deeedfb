#pragma once
// Draws every canvas after the world and routes presses to buttons and drags to scroll views.
#include "platform/core/Service.h"
#include "platform/core/Math.h"

namespace engine {

class RenderService;

class UiService : public Service {
public:
    explicit UiService(RenderService& render);
    /// Reads the pointer and presses buttons (after the components' Update).
    void Update(float dt) override;
    /// True when the pointer went down over a UI element that catches presses this frame.
    bool PointerOverUi() const { return pointerOverUi_; }
    static UiService* Current();

private:
    bool pointerOverUi_ = false;
};

}  // namespace engine
