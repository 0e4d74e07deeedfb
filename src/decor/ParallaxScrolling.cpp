#include "decor/ParallaxScrolling.h"

#include "platform/core/GameObject.h"
#include "platform/ui/RectTransform.h"

namespace {

/// Past the lower limit comes back at the upper one and the other way; on a limit stays.
float Wrap(float value, engine::Vec2 limits) {
    if (value < limits.x) return limits.y;
    if (value > limits.y) return limits.x;
    return value;
}

}  // namespace

void ParallaxScrolling::Start() {
    rect_ = gameObject().GetComponent<engine::RectTransform>();
}

void ParallaxScrolling::Update() {
    engine::RectTransform* rect = rect_.Get();
    if (!rect) return;
    engine::Vec2 p = rect->anchoredPosition + Velocity / 60.0f;
    if (VerticalParallax)
        p.x = Wrap(p.x, VerticalLimit);
    else
        p.y = Wrap(p.y, HorizontalLimit);
    rect->anchoredPosition = p;
}
