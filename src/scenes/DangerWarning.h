#pragma once
// The endless field's danger warning: while the danger timer runs, the danger line flashes
// red and the seconds left show beside it; an alarm sounds when the timer starts.
#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/Object.h"

namespace engine {
class SpriteRenderer;
class TextMesh;
}  // namespace engine

class GameplayController;

class DangerWarning : public engine::Component {
public:
    engine::Ref<GameplayController> controller;
    /// The danger line's sprite; it keeps its own colour while the field is safe.
    engine::Ref<engine::SpriteRenderer> line;
    /// The countdown beside the line, shown only in danger.
    engine::Ref<engine::TextMesh> countdown;
    engine::Color flashColor{1, 0.1f, 0.05f, 1};
    /// Flashes a second.
    float flashRate = 4;

    void Start() override;
    void Update() override;

    bool warning() const { return warning_; }

private:
    void Show(bool danger, float secondsLeft);

    engine::Color calmColor_;
    bool warning_ = false;
};
