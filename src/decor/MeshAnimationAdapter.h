#pragma once
// Lets clips animate a world-space text's colour: the clips' colour tracks set `color`, which
// this component passes on to its own text each frame.
#include "platform/anim/AnimationClip.h"
#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/Object.h"

namespace engine {
class TextMesh;
}

class MeshAnimationAdapter : public engine::Component, public engine::AnimatedColorTarget {
public:
    engine::Color color = engine::Color::White();
    engine::Ref<engine::TextMesh> textMesh;

    void Start() override;
    void Update() override;
    engine::Color& AnimatedColor() override { return color; }
};
