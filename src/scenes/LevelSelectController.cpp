#include "scenes/LevelSelectController.h"

#include <algorithm>
#include <cstdio>

#include "ads/ThirdPartyLibs.h"
#include "audio/AudioHelper.h"
#include "level/GlobalData.h"
#include "persistence/PlayerPrefs.h"
#include "persistence/ProgressKeys.h"
#include "platform/core/Engine.h"
#include "platform/input/Input.h"
#include "platform/tween/Tween.h"
#include "platform/ui/Button.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/Text.h"
#include "scenes/BranchPairSetup.h"
#include "scenes/MenuMusic.h"
#include "scenes/SelectLevel.h"

using Utilities::PlayerPrefs;

void LevelSelectController::ShowPlayDialog(int level) {
    needShowPlayDialog = true;
    QueuedLevel = std::min(level, BranchPairSetup::MAXLEVEL);
    QueuedStar =
        PlayerPrefs::GetInt(ProgressKeys::LevelStarKey(QueuedLevel), ProgressKeys::LEVEL_STAR_DEFAULT);
    QueuedHighScore = PlayerPrefs::GetInt(ProgressKeys::LevelHighScoreKey(QueuedLevel),
                                          ProgressKeys::LEVEL_HIGH_SCORE_DEFAULT);
}

void LevelSelectController::ResetForTests() {
    FinishedSetup = false;
    QueuedLevel = QueuedStar = QueuedHighScore = 0;
    needShowPlayDialog = false;
    NewUnlockedLevel = -1;
    needUpdateMoveSquirrelIcon = false;
    LastVisit = -1;
}

void LevelSelectController::Awake() {
    if (ThirdPartyLibs::instance) ThirdPartyLibs::instance->hidebanner();
    AudioHelper::SetAudioEnable(
        PlayerPrefs::GetBool(ProgressKeys::AUDIO_ENABLE, ProgressKeys::AUDIO_ENABLE_DEFAULT));
    MenuMusic::SwitchTo();
    // The buttons of this map are all made by the scene builder.
    BranchPairSetup::BtnCounter = BranchPairSetup::MAXLEVEL;
    FinishedSetup = true;
}

void LevelSelectController::Start() {
    if (!mapView || levelButtons.empty()) return;
    int highest = 0;
    for (size_t i = 0; i < levelButtons.size(); ++i)
        if (levelButtons[i] && levelButtons[i]->button && levelButtons[i]->button->interactable)
            highest = static_cast<int>(i);
    int rows = (static_cast<int>(levelButtons.size()) + columns - 1) / std::max(columns, 1);
    float row = static_cast<float>(highest / std::max(columns, 1));
    mapView->SetVerticalNormalizedPosition(rows > 1 ? 1 - row / static_cast<float>(rows - 1) : 1);
}

void LevelSelectController::Update() {
    if (engine::Input::GetKeyDown(engine::Key::Escape)) {
        if (ConfirmPlayMenu && ConfirmPlayMenu->activeSelf())
            ConfirmPlayMenu->SetActive(false);
        else
            BackToHomeScene();
        return;
    }
    // A victory that unlocked a level, with no dialog asked for: offer the new level.
    if (NewUnlockedLevel != -1 && !needShowPlayDialog) {
        ShowPlayDialog(NewUnlockedLevel);
        LastVisit = NewUnlockedLevel;
        NewUnlockedLevel = -1;
        needUpdateMoveSquirrelIcon = false;
    }
    if (needShowPlayDialog) OpenPlayDialog();
}

void LevelSelectController::OpenPlayDialog() {
    needShowPlayDialog = false;
    LastVisit = QueuedLevel;
    char caption[32];
    std::snprintf(caption, sizeof caption, "%02d", QueuedLevel);
    if (LevelText) LevelText->text = std::string(GlobalData::TEXT_LEVEL) + caption;
    if (HighScoreText) HighScoreText->text = "Highscore: " + std::to_string(QueuedHighScore);
    for (int i = 0; i < 3; ++i)
        if (HighestStars[i]) HighestStars[i]->SetActive(i < QueuedStar);
    if (PlayButton) PlayButton->interactable = true;
    if (!ConfirmPlayMenu) return;
    ConfirmPlayMenu->SetActive(true);
    if (ConfirmPlayPopup) {
        ConfirmPlayPopup->transform().localScale = {0, 0, 0};
        engine::Tween::Scale(
            *ConfirmPlayPopup,
            {.to = {1, 1, 1}, .seconds = GlobalData::timescale, .ease = engine::Ease::OutBack});
    }
}

void LevelSelectController::PlayGame() {
    if (PlayButton) PlayButton->interactable = false;
    StartLevel(QueuedLevel);
}

void LevelSelectController::StartLevel(int level) {
    GlobalData::gameMode = GlobalData::GameMode::PUZZLE_MODE;
    GlobalData::SetCurrentLevel(level);
    engine::SceneManager::LoadScene("GameScene");
}

void LevelSelectController::ClosePlayDialog() {
    if (ConfirmPlayMenu) ConfirmPlayMenu->SetActive(false);
}

void LevelSelectController::BackToHomeScene() {
    engine::SceneManager::LoadScene("HomeScene");
}
