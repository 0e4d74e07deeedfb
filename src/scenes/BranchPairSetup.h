#pragma once
// Numbers the level map's buttons and sets each one up when the map opens. Its counter is
// static: every way into the map resets it (ResetAllValue) so that the map is built anew.
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/core/Sequence.h"

namespace engine {
class Button;
}

class BranchPairSetup : public engine::Component {
public:
    static constexpr int MAXLEVEL = 120;
    /// Buttons set up since the last reset; the map's loading gate reads it.
    static inline int BtnCounter = 0;

    /// The level buttons in level order, each carrying a SelectLevel (scene value).
    std::vector<engine::Ref<engine::Button>> ButtonList;

    /// Clears the map's build state (this counter and LevelSelectController::FinishedSetup).
    static void ResetAllValue();

    void Start() override;

private:
    engine::Sequence SetUp();
};
