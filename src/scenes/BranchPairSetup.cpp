/*
 * Start hands out level numbers 1, 2, 3 and so on in list order and hides the live buttons left
 * over once the counter reaches MAXLEVEL. FinishedSetup turns true only if the counter gets that
 * far.
 */
#include "scenes/BranchPairSetup.h"

#include "platform/core/GameObject.h"
#include "platform/ui/Button.h"
#include "scenes/LevelSelectController.h"
#include "scenes/SelectLevel.h"

void BranchPairSetup::ResetAllValue() {
    BtnCounter = 0;
    LevelSelectController::FinishedSetup = false;
}

void BranchPairSetup::Start() {
    StartSequence(SetUp());
}

engine::Sequence BranchPairSetup::SetUp() {
    for (const engine::Ref<engine::Button>& button : ButtonList) {
        // An empty entry uses up no number, so the next live button takes it.
        if (!button) continue;
        if (BtnCounter < MAXLEVEL) {
            ++BtnCounter;
            if (auto* select = button->gameObject().GetComponent<SelectLevel>()) select->SetLevel(BtnCounter);
            button->gameObject().SetActive(true);
        } else {
            button->gameObject().SetActive(false);
        }
    }
    if (BtnCounter >= MAXLEVEL) LevelSelectController::FinishedSetup = true;
    co_return;
}
