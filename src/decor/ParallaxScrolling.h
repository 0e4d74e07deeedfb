#pragma once
// Drifts its own UI element by Velocity (units per second at 60 frames per second; the step is
// per frame) and wraps it around between two limits: clouds across the sky, leaves down the
// screen.
#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/Object.h"

namespace engine {
class RectTransform;
}

class ParallaxScrolling : public engine::Component {
public:
    engine::Vec2 Velocity;
    engine::Vec2 VerticalLimit;    ///< lower, upper: the horizontal range when VerticalParallax
    engine::Vec2 HorizontalLimit;  ///< lower, upper: the vertical range otherwise
    /// True: the horizontal coordinate wraps between VerticalLimit's values. False: the
    /// vertical coordinate wraps between HorizontalLimit's values, the horizontal one kept.
    bool VerticalParallax = true;

    void Start() override;
    void Update() override;

private:
    engine::Ref<engine::RectTransform> rect_;
};
