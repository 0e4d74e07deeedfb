#pragma once
// Runs ahead of the game scene's components (it lives in the persistent scene) and hands the
// frame's input to the ads service, which takes it while a full-screen ad shows.
#include "platform/core/Component.h"

namespace engine::ads {

class AdsInputShield : public Component {
public:
    void Update() override;
};

}  // namespace engine::ads
