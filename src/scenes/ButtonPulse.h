#pragma once
// A gentle, endless pulse of an element's scale: the home screen's Play button breathing.
#include "platform/core/Component.h"

class ButtonPulse : public engine::Component {
public:
    /// Pulses a second, and how much larger the element grows at the top of a pulse.
    float rate = 0.8f;
    float growth = 0.05f;

    void Update() override;
};
