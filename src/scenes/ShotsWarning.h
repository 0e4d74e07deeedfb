#pragma once
// The low-shots warning: from a few shots left, the shots number by the cat turns warm red and
// pulses; a soft chime sounds once when only three are left.
#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/Object.h"

namespace engine {
class TextMesh;
}  // namespace engine

class GameplayController;

class ShotsWarning : public engine::Component {
public:
    engine::Ref<GameplayController> controller;
    engine::Ref<engine::TextMesh> number;
    /// The warning shows at this many shots left and below.
    int warnAt = 5;
    /// The chime sounds when the shots left come down to this many.
    int chimeAt = 3;
    engine::Color warnColor{1, 0.32f, 0.22f, 1};
    /// Pulses a second, and how much larger the number grows at the top of a pulse.
    float pulseRate = 2;
    float pulseGrowth = 0.18f;

    void Start() override;
    void Update() override;

    bool warning() const { return warning_; }
    /// How often the chime has sounded in this level (once, or never).
    int chimes() const { return chimes_; }

private:
    void Show(bool warning);

    engine::Color calmColor_;
    engine::Vec3 calmScale_{1, 1, 1};
    bool warning_ = false;
    int lastShots_ = -1;
    int chimes_ = 0;
};
