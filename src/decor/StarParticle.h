#pragma once
// A falling star of the UI: a simulated body under gravity drives its anchored position (one
// physics metre is one design pixel here). Small stars are heavy and large ones light; each
// falls, drifts sideways and starts again at the top once it is below -800.
#include "platform/core/Component.h"
#include "platform/core/Object.h"

namespace engine {
class RectTransform;
class Rigidbody2D;
}  // namespace engine

class StarParticle : public engine::Component {
public:
    static constexpr float kBottom = -800;

    void Start() override;
    void Update() override;
    void ResetPosition();

private:
    engine::Ref<engine::RectTransform> rect_;
    engine::Ref<engine::Rigidbody2D> body_;
};
