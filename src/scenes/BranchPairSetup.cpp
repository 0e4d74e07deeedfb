#include "scenes/BranchPairSetup.h"

#include "scenes/LevelSelectController.h"

void BranchPairSetup::ResetAllValue() {
    BtnCounter = 0;
    LevelSelectController::FinishedSetup = false;
}
