/*
 * Moves the game screen's panels and keeps the pause state in the gameplay controller's gamePaused
 * flag. Opening the pause menu sets the flag at once, while closing clears it after the panel has
 * shrunk. The ways out load a scene, except for the next endless stage, which goes on in the
 * running one. Start counts the scene for the ads and drops an unlocked level still waiting for
 * the level list.
 */
#include "scenes/GameSceneController.h"

#include "ads/ThirdPartyLibs.h"
#include "gameplay/GameplayController.h"
#include "level/GlobalData.h"
#include "platform/core/Log.h"
#include "platform/engine/Engine.h"
#include "platform/tween/Tween.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "scenes/BranchPairSetup.h"
#include "scenes/LevelSelectController.h"

using engine::Ease;
using engine::Ref;
using engine::Tween;

void GameSceneController::Start() {
    ++GlobalData::COUNT_NUMBER_SHOW_INTERSTITIAL;
    gamePlayController = scene().FindObjectOfType<GameplayController>(true);
    ClearUnlockedLevel();
}

void GameSceneController::SetPauseButtonInteractable(bool interactable) {
    if (PauseButton) PauseButton->interactable = interactable;
}

engine::GameObject* GameSceneController::EndMenuObject(EndMenu menu) {
    switch (menu) {
        case EndMenu::Win:
            return WinMenu.Get();
        case EndMenu::EndlessWin:
            return EndlessWinMenu.Get();
        case EndMenu::Lose:
            return LoseMenu.Get();
        case EndMenu::MissingLevel:
            return MissingLevelMenu.Get();
    }
    return nullptr;
}

// The space before "from" is itself overwritten with the break, so the message keeps its length. A
// message that already has a line break is shown unchanged.
void GameSceneController::SetMissingLevelMessage(const std::string& message) {
    if (!txtMissingLevel) return;
    std::string shown = message;
    // Two lines on the panel: an English message without its break is broken before "from".
    if (const std::size_t at = shown.find(" from");
        at != std::string::npos && shown.find('\n') == std::string::npos)
        shown[at] = '\n';
    txtMissingLevel->text = shown;
}

void GameSceneController::QueueUnlockedLevel(int level) {
    LevelSelectController::NewUnlockedLevel = level;
    LevelSelectController::needUpdateMoveSquirrelIcon = true;
}

// Resets the same two values that QueueUnlockedLevel sets; -1 means that no level is waiting.
void GameSceneController::ClearUnlockedLevel() {
    LevelSelectController::NewUnlockedLevel = -1;
    LevelSelectController::needUpdateMoveSquirrelIcon = false;
}

bool GameSceneController::InterstitialGame() {
    // A count of 4 leaves 0 and offers an ad, a count of 5 leaves 1 and does not.
    return GlobalData::COUNT_NUMBER_SHOW_INTERSTITIAL % 2 == 0;
}

void GameSceneController::OfferInterstitial() {
    if (ThirdPartyLibs::instance)
        ThirdPartyLibs::instance->showInterstitial();
    else
        engine::Log::Write("GameSceneController: no ads controller, interstitial skipped");
}

// Without a gameplay controller the game counts as neither ended nor paused.
bool GameSceneController::GameEnded() const {
    return gamePlayController && gamePlayController->gameEnded;
}
bool GameSceneController::GamePaused() const {
    return gamePlayController && gamePlayController->gamePaused;
}
void GameSceneController::SetGamePaused(bool paused) {
    if (gamePlayController) gamePlayController->gamePaused = paused;
}

// Works as a switch: the pause button opens the menu, and the Resume button calls the same method,
// which then finds the game paused and closes it.
void GameSceneController::PauseGame() {
    if (!PauseMenu) return;
    if (GamePaused()) {
        ClosePauseMenu();
        return;
    }
    SetGamePaused(true);
    PauseMenu->SetActive(true);
    if (PauseButton) PauseButton->SetEnabled(false);
    // Starts at zero so the tween grows the panel from nothing, on the first opening as on later
    // ones.
    PauseMenu->transform().localScale = {0, 0, 0};
    Tween::Scale(*PauseMenu, {.to = {1, 1, 1}, .seconds = GlobalData::timescale, .ease = Ease::OutBack});
}

void GameSceneController::ClosePauseMenu() {
    // Closing from the settings panel (the back key) closes the whole pause screen with it.
    if (OptionMenu && OptionMenu->activeSelf()) {
        OptionMenu->SetActive(false);
        PauseMenu->SetActive(true);
    }
    // The tween goes on after this call, so its callback holds a Ref and checks it: the scene may
    // have been left by then.
    Ref<GameSceneController> self(this);
    Tween::Scale(
        *PauseMenu,
        {.to = {0, 0, 0}, .seconds = GlobalData::timescale, .ease = Ease::InBack, .onComplete = [self] {
             if (!self) return;
             self->SetGamePaused(false);
             if (self->PauseMenu) self->PauseMenu->SetActive(false);
             if (self->PauseButton) self->PauseButton->SetEnabled(true);
         }});
}

void GameSceneController::OpenSetting() {
    if (PauseMenu) PauseMenu->SetActive(false);
    if (OptionMenu) OptionMenu->SetActive(true);
}

void GameSceneController::CloseSetting() {
    if (PauseMenu) PauseMenu->SetActive(true);
    if (OptionMenu) OptionMenu->SetActive(false);
}

void GameSceneController::RestartLevel() {
    // Leaving an unfinished game from the pause menu offers no ad here.
    if (InterstitialGame() && GameEnded()) OfferInterstitial();
    engine::SceneManager::LoadScene("GameScene");
}

void GameSceneController::NextLevel() {
    if (InterstitialGame()) OfferInterstitial();
    if (GlobalData::gameMode == GlobalData::GameMode::PUZZLE_MODE) {
        LevelSelectController::ShowPlayDialog(GlobalData::GetCurrentLevel() + 1);
        GoToHomeScene();
        return;
    }
    // Endless play stays in this scene, so no scene load clears the win panel away and it has to
    // be hidden here.
    if (EndlessWinMenu) EndlessWinMenu->SetActive(false);
    if (gamePlayController) gamePlayController->ContinuePlayEndless();
}

void GameSceneController::GoToHomeScene() {
    if (InterstitialGame() && GameEnded()) OfferInterstitial();
    BranchPairSetup::ResetAllValue();
    engine::SceneManager::LoadScene(GlobalData::gameMode == GlobalData::GameMode::PUZZLE_MODE ? "LevelSelect"
                                                                                              : "HomeScene");
}
