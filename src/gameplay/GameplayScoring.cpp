// Points, combos, freed squirrels, the bursting and falling lists, the HUD and the star bar.
#include <algorithm>
#include <limits>

#include "board/IBubbleBoard.h"
#include "bubble/Bubble.h"
#include "bubble/BubbleKind.h"
#include "gameplay/GameplayController.h"
#include "level/GlobalData.h"
#include "platform/core/Random.h"
#include "platform/render/TextMesh.h"
#include "platform/resources/Translation.h"
#include "platform/tween/Tween.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "play/Score.h"

namespace {

// StarBarProcess adds this much fill per frame, so an empty bar needs 167 steps (1 / 0.006) to
// fill.
constexpr float kStarBarStep = 0.006f;
constexpr float kStarEffectDelay = 0.25f;
constexpr float kStarEffectSeconds = 0.8f;

using play::score::AddToScore;

bool Queued(const std::vector<engine::Ref<Bubble>>& list, const engine::Ref<Bubble>& b) {
    return std::find(list.begin(), list.end(), b) != list.end();
}

// A null label is skipped, and text that already matches is not assigned again, so UpdateHUD and
// CounterPet can be called freely.
void SetText(const engine::Ref<engine::Text>& text, const std::string& value) {
    if (text && text->text != value) text->text = value;
}

}  // namespace

// Only the score changes here. The flags leave the display to a later UpdateHUD, so several gains
// before that call share one restart of the star bar.
void GameplayController::GiveBubblePoint(int p) {
    CurrentScore = AddToScore(CurrentScore, p);
    needUpdateStar = true;
    needUpdateHUD = true;
}

// The size counts only for a fall. A combo is paid by ComboCount, so SetComboCount has to run
// before this for the new count to be the one rewarded.
void GameplayController::GiveComboReward(bool drop, int size) {
    const long long reward = drop ? play::score::FallReward(size, GlobalData::PointReward)
                                  : play::score::ComboReward(ComboCount, GlobalData::PointReward);
    CurrentScore = AddToScore(CurrentScore, reward);
    needUpdateHUD = true;
    needUpdateStar = true;
}

// The argument replaces the count; it is not added to it. A reward shot changes the bubble already
// in the loaded slot, so with that slot empty nothing is granted.
void GameplayController::SetComboCount(int inc) {
    ComboCount = inc;
    if (play::score::EarnsRewardShot(inc) && _loadedBubble)
        _loadedBubble->SetBubbleColor(
            engine::Random::Range(0, 2) == 1 ? BubbleKind::BOMB : BubbleKind::RAINBOW, false);
}

// The count goes up before the test, so with RequiredSquirrel at 3 the third squirrel already
// clears the board. Endless mode only counts.
void GameplayController::IncreaseSquirrel() {
    ++CurrentSquirrel;
    needUpdateHUD = true;
    if (GlobalData::gameMode == GlobalData::GameMode::PUZZLE_MODE && CurrentSquirrel >= RequiredSquirrel &&
        _bubbleBoard)
        _bubbleBoard->DropEveryThing();
}

// A bubble leaves the field once: one already queued in either list, or already on its way
// out, is not queued again.
void GameplayController::AddBubbleToKillList(engine::Ref<Bubble> b) {
    if (!b || Queued(KillList, b) || Queued(DropList, b) || b->falling || b->markedToKill) return;
    // Once ExecuteBubbleLists has swapped the list out, Queued no longer finds this bubble. The
    // flag set here is what still refuses it then.
    b->falling = true;
    KillList.push_back(b);
}

void GameplayController::AddBubbleToDropList(engine::Ref<Bubble> b) {
    if (!b || Queued(KillList, b) || Queued(DropList, b) || b->falling || b->markedToKill) return;
    b->falling = true;
    DropList.push_back(b);
}

void GameplayController::ExecuteBubbleLists() {
    // Taken out first: a sequence's first step may hand over more bubbles for the next frame.
    std::vector<engine::Ref<Bubble>> bursting;
    bursting.swap(KillList);
    for (const auto& b : bursting)
        if (b) StartSequence(b->kill());
    // One sound per call, however many bubbles burst.
    PlaySfx(Sfx::Touched);

    std::vector<engine::Ref<Bubble>> falling;
    // Swapped only after the burst loop, so a bubble that a burst's first step sends to DropList
    // still falls in this call, while one sent to KillList waits for the next.
    falling.swap(DropList);
    for (const auto& b : falling)
        if (b) StartSequence(b->drop());
}

void GameplayController::UpdateHUD() {
    SetText(txtScore, engine::Num(CurrentScore));
    if (txtRemain) {
        std::string shots = engine::Num(ShotsShown());
        if (txtRemain->text != shots) txtRemain->text = std::move(shots);
    }
    if (needUpdateStar) {
        // The old run must stop first: two runs would both add to fillAmount and move the bar at
        // double speed. The new run goes on from the fill already reached.
        StopSequence(starBarRun);
        starBarRun = StartSequence(StarBarProcess());
        needUpdateStar = false;
    }
}

// With 3 of 5 squirrels freed, puzzle mode shows "3/5"; endless mode has no goal and shows "3".
void GameplayController::CounterPet() {
    if (GlobalData::gameMode == GlobalData::GameMode::PUZZLE_MODE)
        SetText(txtCounter, engine::Num(CurrentSquirrel) + "/" + engine::Num(RequiredSquirrel));
    else
        SetText(txtCounter, engine::Num(CurrentSquirrel));
}

// --- The star bar ----------------------------------------------------------------------------

engine::Sequence GameplayController::StarBarProcess() {
    float target = 0;
    if (GlobalData::gameMode == GlobalData::GameMode::PUZZLE_MODE) {
        const int span = StarBarSpan();
        // A span of 0 or less keeps the target at 0, which avoids the division and leaves the bar
        // where it is.
        if (span > 0) target = static_cast<float>(CurrentScore) / static_cast<float>(span);
    } else {
        // Between a stage won and the next one (whose target is not set yet) the bar stays full.
        const float stage = static_cast<float>(EndlessTargetScore - EndlessLastScore);
        // With EndlessLastScore 200000, EndlessTargetScore 400000 and a score of 250000, this
        // gives 50000 / 200000 = 0.25.
        target = stage > 0 ? static_cast<float>(CurrentScore - EndlessLastScore) / stage : 1.0f;
    }
    // The fill is capped at 1 in the loop below, so a target above 1 would never be reached and
    // the loop would not end.
    target = std::min(target, 1.0f);
    // Endless: each stage fills the bar toward its own target, so a new stage starts it again.
    if (Starbar && GlobalData::gameMode == GlobalData::GameMode::ENDLESS_MODE && Starbar->fillAmount > target)
        Starbar->fillAmount = 0;

    while (Starbar && Starbar->fillAmount < target) {
        Starbar->fillAmount = std::min(1.0f, Starbar->fillAmount + kStarBarStep);
        const float fill = Starbar->fillAmount;
        for (int i = 0; i < 3; ++i) {
            // The fill must pass the rate, not just equal it: a marker at 0.5 stays dark while the
            // fill is exactly 0.5.
            if (fill <= starRate[i]) continue;
            engine::Transform* flag = StarTargetFlags[i] ? &StarTargetFlags[i]->transform() : nullptr;
            // A marker without its lit star cannot light; the next one may.
            if (!flag || flag->childCount() == 0 || flag->GetChild(0)->gameObject().activeSelf()) continue;
            StartSequence(ShowStarBar(i));
            // At most one star starts per step. If a step passes two markers, the second gets its
            // turn in the next step, when the first is already active and skipped.
            break;
        }
        co_await engine::EndOfFrame();
    }
}

engine::Sequence GameplayController::ShowStarBar(int starInd) {
    if (starInd < 0 || starInd > 2 || !StarTargetFlags[starInd]) co_return;
    engine::Transform* lit = StarTargetFlags[starInd]->transform().childCount() > 0
                                 ? StarTargetFlags[starInd]->transform().GetChild(0)
                                 : nullptr;
    if (!lit) co_return;
    // Switched on before the wait, because StarBarProcess reads activeSelf to tell which stars are
    // lit. Done after the wait, the next frames would start this star again.
    lit->gameObject().SetActive(true);
    engine::Tween::Scale(lit->gameObject(), {.to = {1, 1, 1}, .seconds = GlobalData::time_star_scale});
    co_await engine::WaitSeconds(kStarEffectDelay);

    // The marker is tested a second time because it may have gone during the wait.
    if (GlobalData::gameMode == GlobalData::GameMode::PUZZLE_MODE && StarTargetFlags[starInd])
        SpawnStarEffect(StarTargetFlags[starInd]->transform().position());
}

void GameplayController::SpawnStarEffect(engine::Vec3 position) {
    if (!starEff) return;
    engine::Ref<engine::GameObject> effect = scene().Instantiate(starEff);
    if (!effect) return;
    effect->transform().SetPosition(position);
    effect->transform().SetRotation(0);
    // The delayed destroy ends the effect after 0.8 seconds, so the controller keeps no reference
    // to it.
    scene().Destroy(*effect, kStarEffectSeconds);
}
