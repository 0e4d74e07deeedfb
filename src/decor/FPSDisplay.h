#pragma once
// Shows the frame rate, averaged over updateInterval seconds, as "60.00 FPS": red below 10,
// yellow below 30, green from 30.
#include "platform/core/Component.h"
#include "platform/core/Object.h"

namespace engine {
class Text;
}

class FPSDisplay : public engine::Component {
public:
    float updateInterval = 0.5f;
    float accum = 0;
    int frames = 0;
    float timeleft = 0;
    engine::Ref<engine::Text> uitext;

    void Start() override;
    void Update() override;
};
