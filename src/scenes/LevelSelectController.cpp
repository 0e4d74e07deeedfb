/*
 * Runs the level map from its loading cover to the start of a level. Work is queued in static
 * fields, by ShowPlayDialog for one, and Update takes it up once the buttons are ready and the
 * loading bar is full. It then keeps a fixed order: start a queued icon walk, handle Escape, place
 * the icon once, open a queued dialog when no walk is running. Opening the dialog records the
 * visited level, which helps decide where the icon stands on the next map.
 */
#include "scenes/LevelSelectController.h"

#include <algorithm>
#include <cstdio>

#include "ads/ThirdPartyLibs.h"
#include "audio/AudioHelper.h"
#include "bubble/MovingQueue.h"
#include "level/GlobalData.h"
#include "persistence/PlayerPrefs.h"
#include "persistence/ProgressKeys.h"
#include "platform/engine/Engine.h"
#include "platform/input/Input.h"
#include "platform/resources/Translation.h"
#include "platform/tween/Tween.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/FocusGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/Text.h"
#include "scenes/BranchPairSetup.h"
#include "scenes/LevelMapLayout.h"
#include "scenes/MapMarker.h"
#include "scenes/MenuMusic.h"
#include "scenes/SelectLevel.h"

using engine::Vec3;
using Utilities::PlayerPrefs;

namespace {

constexpr float kFocusLift = 600;  // the focus brings a point this high above the view's bottom
constexpr float kPopupSeconds = 0.32f;
// Where a button focused by the keys is kept: this band of the screen (design pixels, y up).
constexpr float kKeepInViewLow = 200;
constexpr float kKeepInViewHigh = 560;

SelectLevel* LevelOf(const engine::Ref<engine::GameObject>& button) {
    return button ? button->GetComponent<SelectLevel>() : nullptr;
}

}  // namespace

void LevelSelectController::ShowPlayDialog(int level) {
    needShowPlayDialog = true;
    QueuedLevel = std::min(level, BranchPairSetup::MAXLEVEL);
    // Stars and score are read here, so the dialog shows what was stored when it was queued.
    QueuedStar =
        PlayerPrefs::GetInt(ProgressKeys::LevelStarKey(QueuedLevel), ProgressKeys::LEVEL_STAR_DEFAULT);
    const std::string scoreKey = ProgressKeys::LevelHighScoreKey(QueuedLevel);
    QueuedHighScore = ProgressKeys::SaneScore(
        scoreKey, PlayerPrefs::GetInt(scoreKey, ProgressKeys::LEVEL_HIGH_SCORE_DEFAULT));
}

void LevelSelectController::ResetForTests() {
    FinishedSetup = false;
    QueuedLevel = QueuedStar = QueuedHighScore = 0;
    needShowPlayDialog = false;
    NewButton = LastButton = HighestButton = nullptr;
    NewUnlockedLevel = -1;
    needUpdateMoveSquirrelIcon = false;
    LastVisit = -1;
    LastVisitLoc = {};
    // A count left over from an earlier test would let the loading bar fill before the buttons are
    // set up.
    BranchPairSetup::BtnCounter = 0;
}

void LevelSelectController::Awake() {
    if (ThirdPartyLibs::instance) ThirdPartyLibs::instance->hidebanner();
    FinishedPositioning = false;
    timeLoading = 0;
    AudioHelper::SetAudioEnable(
        PlayerPrefs::GetBool(ProgressKeys::AUDIO_ENABLE, ProgressKeys::AUDIO_ENABLE_DEFAULT));
    MenuMusic::SwitchTo();
}

void LevelSelectController::Update() {
    // The loading gate: the cover stays up until every button is set up and the bar is full.
    if (!FinishedSetup || timeLoading < 1) {
        // The bar gains 0.01 a frame but waits for the buttons: with half of them counted it stops
        // at about 0.5. Its last step can pass 1, hence the cap below.
        if (timeLoading < static_cast<float>(BranchPairSetup::BtnCounter) / BranchPairSetup::MAXLEVEL)
            timeLoading += 0.01f;
        if (LoadingBar) LoadingBar->fillAmount = std::min(timeLoading, 1.0f);
        return;
    }
    if (LoadingCanvas && LoadingCanvas->activeSelf()) LoadingCanvas->SetActive(false);
    if (needUpdateMoveSquirrelIcon) {
        needUpdateMoveSquirrelIcon = false;
        StartSequence(MovingIcon());
    }
    if (engine::Input::GetKeyDown(engine::Key::Escape)) {
        // Escape closes an open dialog at once, without the shrinking clip; with none open it
        // leaves the map.
        if (dialogShown()) {
            ConfirmPlayMenu->SetActive(false);
        } else {
            BackToHomeScene();
            return;
        }
    }
    // Must come before OpenPlayDialog, which overwrites the LastVisit and LastButton read here.
    if (!FinishedPositioning) PlaceIcon();
    if (needShowPlayDialog && FinishedSetup && FinishedMoveSquirrelIcon) OpenPlayDialog();

    if (mapView && !dialogShown()) {
        if (engine::Input::GetKeyDown(engine::Key::PageUp)) mapView->GlideBy(-pageStep);
        if (engine::Input::GetKeyDown(engine::Key::PageDown)) mapView->GlideBy(pageStep);
    }
    ShowSceneInView();
}

void LevelSelectController::PutIconAt(Vec3 position) {
    if (!SquirrelIcon) return;
    SquirrelIcon->transform().SetPosition(position);
    if (auto* marker = SquirrelIcon->GetComponent<MapMarker>()) marker->Sync();
}

// Chooses the icon's place from three cases. With a newly unlocked level it stands above
// LastButton, where MovingIcon starts too. Otherwise it stands above the last visited spot, or
// above the highest button when nothing has been visited yet.
void LevelSelectController::PlaceIcon() {
    const Vec3 lift{0, ICON_OFFSET, 0};
    if (NewUnlockedLevel == -1) {
        if (LastVisit == -1) {
            if (HighestButton) PutIconAt(HighestButton->transform().position() + lift);
        } else {
            // The saved position is a plain value, so it still serves when the map it was read
            // from has been replaced.
            PutIconAt(LastVisitLoc + lift);
        }
    } else {
        if (LastButton) PutIconAt(LastButton->transform().position() + lift);
        if (FinishedMoveSquirrelIcon) {
            NewUnlockedLevel = -1;
            // The new level's button is missing only when the unlocked level is past the map.
            if (SelectLevel* level = LevelOf(NewButton)) LastVisit = level->ID;
        }
    }
    FinishedPositioning = true;
    // Map units to design pixels: the icon over level 1 is at 2.75, which becomes 275.
    if (SquirrelIcon) focusViewToCurrentObject(SquirrelIcon->transform().localPosition.y * 100);

    // The player's newest level glows, and the keyboard focus starts at the icon's level.
    if (SelectLevel* newest = LevelOf(HighestButton); newest && newest->Highlight)
        newest->Highlight->SetActive(true);
    // LastVisit may have been set to the new level just above. IDs count from 1, the list from 0.
    int at = LastVisit != -1 ? LastVisit : (LevelOf(HighestButton) ? LevelOf(HighestButton)->ID : 1);
    if (mapFocus && mapLoader && at >= 1 && at <= static_cast<int>(mapLoader->ButtonList.size()))
        if (engine::Button* button = mapLoader->ButtonList[at - 1].Get()) mapFocus->Focus(*button, false);
}

// The current offset is part of the sum, so the point lands at the focus height when the content
// starts at 0. From there posY 2000 gives -1400. Near the ends the clamp wins: 275 would give 325
// and stays 0, 12275 would give -11675 and becomes -11520.
void LevelSelectController::focusViewToCurrentObject(float posY) {
    if (!rt) return;
    float y = rt->anchoredPosition.y - posY + kFocusLift;
    y = std::min(y, 0.0f);
    y = std::max(y, -level_map::kScrollRange);
    rt->anchoredPosition = {0, y};
}

engine::Sequence LevelSelectController::MovingIcon() {
    const Vec3 lift{0, ICON_OFFSET, 0};
    if (LastButton) PutIconAt(LastButton->transform().position() + lift);
    FinishedMoveSquirrelIcon = false;
    if (NewButton && SquirrelIcon)
        if (auto* mover = SquirrelIcon->GetComponent<MovingQueue>())
            mover->moveTo(NewButton->transform().position() + lift, 1, {}, {});
    // Slightly longer than the 1 passed to moveTo. The flag is raised even when nothing could
    // move, so a queued dialog is not held back for good.
    co_await engine::WaitSeconds(1.1f);
    FinishedMoveSquirrelIcon = true;
}

void LevelSelectController::OpenPlayDialog() {
    if (mapLoader && QueuedLevel >= 1 && QueuedLevel <= static_cast<int>(mapLoader->ButtonList.size()))
        if (engine::Button* button = mapLoader->ButtonList[QueuedLevel - 1].Get())
            LastButton = &button->gameObject();
    // Kept for PlaceIcon on the next map. A level without a button leaves LastButton as it was.
    LastVisit = QueuedLevel;
    if (LastButton) LastVisitLoc = LastButton->transform().position();
    needShowPlayDialog = false;
    char caption[32];
    std::snprintf(caption, sizeof caption, "%02d", QueuedLevel);
    if (LevelText) LevelText->text = engine::Fill(engine::Tr("Level : %s"), {caption});
    if (HighScoreText)
        HighScoreText->text = engine::Fill(engine::Tr("Highscore: %s"), {engine::Num(QueuedHighScore)});
    for (int i = 0; i < 3; ++i)
        if (HighestStars[i]) HighestStars[i]->SetActive(i < QueuedStar);
    // PlayGame switches the button off, so it is switched on again for this opening.
    if (PlayButton) PlayButton->interactable = true;
    if (!ConfirmPlayMenu) return;
    ConfirmPlayMenu->SetActive(true);
    if (dialogFocus && PlayButton) dialogFocus->Focus(*PlayButton);
    // Escape hides the dialog at full size, so the scale has to be set back to 0 before growing.
    if (ConfirmPlayPopup) {
        // The dialog's opening clip: it grows from nothing with a little overshoot.
        ConfirmPlayPopup->transform().localScale = {0, 0, 0};
        engine::Tween::Scale(*ConfirmPlayPopup,
                             {.to = {1, 1, 1}, .seconds = kPopupSeconds, .ease = engine::Ease::OutBack});
    }
}

bool LevelSelectController::dialogShown() const {
    return ConfirmPlayMenu && ConfirmPlayMenu->activeSelf();
}

void LevelSelectController::PlayGame() {
    // A second press must not start the level again while the scene changes.
    if (PlayButton) PlayButton->interactable = false;
    GlobalData::gameMode = GlobalData::GameMode::PUZZLE_MODE;
    GlobalData::SetCurrentLevel(QueuedLevel);
    engine::SceneManager::LoadScene("GameScene");
}

void LevelSelectController::ClosePlayDialog() {
    StartSequence(HidePlayDialog());
}

engine::Sequence LevelSelectController::HidePlayDialog() {
    if (ConfirmPlayPopup)
        engine::Tween::Scale(*ConfirmPlayPopup,
                             {.to = {0, 0, 0}, .seconds = kPopupSeconds, .ease = engine::Ease::InBack});
    // Hiding the menu sooner would cut the clip short. Until then dialogShown() stays true, so the
    // page keys remain off.
    co_await engine::WaitSeconds(kPopupSeconds);
    if (ConfirmPlayMenu) ConfirmPlayMenu->SetActive(false);
}

void LevelSelectController::BackToHomeScene() {
    engine::SceneManager::LoadScene("HomeScene");
}

void LevelSelectController::ScrollToShow(const engine::Button& button) {
    auto* rect = button.gameObject().GetComponent<engine::RectTransform>();
    // The top bar's buttons share the map's focus group but are not children of the content, so
    // they scroll nothing.
    if (!rect || !mapView || !rt || button.transform().parent() != &rt->transform()) return;
    engine::Rect r = rect->CanvasRect();
    float centre = r.y + r.h / 2;
    // A centre at 100 moves up by 100, one at 700 moves down by 140; between 200 and 560 the map
    // stays still.
    if (centre < kKeepInViewLow) mapView->GlideBy(kKeepInViewLow - centre);
    if (centre > kKeepInViewHigh) mapView->GlideBy(kKeepInViewHigh - centre);
}

void LevelSelectController::ShowSceneInView() {
    if (!SceneCaption || !rt) return;
    // The map height at the middle of the screen, and the level nearest to it.
    float middle = level_map::kViewBelowScreen + 400 - rt->anchoredPosition.y;
    // Ends on the highest level at or below the middle. Unscrolled, the middle is 560: level 4 at
    // about 552 is taken, level 5 at about 653 is not.
    int level = 1;
    for (int n = 1; n <= level_map::kLevels; ++n)
        if (level_map::LevelPoint(n).y <= middle) level = n;
    int scene = level_map::SceneOf(level);
    const std::string caption =
        engine::Fill("%s %s-%s", {engine::Tr(level_map::SceneTitle(scene)),
                                  std::to_string(scene * level_map::kLevelsPerScene + 1),
                                  std::to_string((scene + 1) * level_map::kLevelsPerScene)});
    // This runs every frame past the loading gate, so the text is set only when it changes.
    if (SceneCaption->text != caption) SceneCaption->text = caption;
}
