#pragma once
// Numbers the level map's buttons. Its counter is static: every way into the map resets it
// so that the map is built anew.
class BranchPairSetup {
public:
    static constexpr int MAXLEVEL = 120;
    /// Buttons set up since the last reset.
    static inline int BtnCounter = 0;

    /// Clears the map's build state (this counter and LevelSelectController::FinishedSetup).
    static void ResetAllValue();
};
