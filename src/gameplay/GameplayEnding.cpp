// The end of a level: the puzzle victory with its bonus bubbles and records, the defeat, and
// the endless stages.
#include <algorithm>
#include <limits>

#include "board/IBubbleBoard.h"
#include "bubble/Bubble.h"
#include "gameplay/GameplayController.h"
#include "level/GlobalData.h"
#include "level/MadeLevel.h"
#include "persistence/PlayerPrefs.h"
#include "persistence/ProgressKeys.h"
#include "platform/core/Random.h"
#include "platform/resources/Translation.h"
#include "platform/tween/Tween.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "play/Endless.h"
#include "play/Score.h"

namespace {

// The pauses are in seconds and add up. An endless victory launches 10 bubbles 0.1 apart, about 1
// second, then waits 2 more, so its menu opens roughly 3 seconds after the sequence starts.
constexpr float kTakeBackPause = 1;
constexpr float kBonusInterval = 0.1f;
constexpr float kVictoryPause = 2;
constexpr float kDefeatFallPause = 1;
constexpr float kDefeatPause = 0.5f;
constexpr float kStageMenuPause = 0.1f;
constexpr int kEndlessBonusBubbles = 10;

void SetText(const engine::Ref<engine::Text>& text, const std::string& value) {
    if (text) text->text = value;
}

}  // namespace

// --- Announcing ------------------------------------------------------------------------------

void GameplayController::AnnounceVictory() {
    // The level ends once; a second announcement would pay the bonus and write twice.
    if (gameEnded) return;
    // Set before any sequence starts. AnnounceDefeated tests the same flag, so whichever ending is
    // announced first stands and the result cannot flip afterwards.
    gameEnded = true;
    outcome.result = play::Outcome::Result::Won;
    SetPauseButtonInteractable(false);
    if (GlobalData::gameMode == GlobalData::GameMode::PUZZLE_MODE) {
        StartSequence(StartVictorySequence());
    } else {
        // Only the endless branch raises this flag. ContinuePlayEndless lowers it again together
        // with gameEnded when the next stage begins.
        gamePaused = true;
        StartSequence(StartEndlessVictorySequence());
    }
}

void GameplayController::AnnounceDefeated() {
    if (gameEnded) return;
    gameEnded = true;
    outcome.result = play::Outcome::Result::Lost;
    SetPauseButtonInteractable(false);
    StartSequence(StartDefeatSequence());
}

void GameplayController::SetPauseButtonInteractable(bool interactable) {
    if (gameSceneController) gameSceneController->SetPauseButtonInteractable(interactable);
}

engine::GameObject* GameplayController::EndMenu(GameMenus::EndMenu menu) {
    return gameSceneController ? gameSceneController->EndMenuObject(menu) : nullptr;
}

// Grows the menu from nothing to full size and then runs the callback. A null menu still runs the
// callback, so whatever the caller chained to the opening is not lost.
void GameplayController::OpenMenu(engine::GameObject* menu, std::function<void()> onOpened) {
    if (!menu) {
        if (onOpened) onOpened();
        return;
    }
    // Shrunk before it is activated, otherwise the menu could show at full size before the tween
    // takes over.
    menu->transform().localScale = {0, 0, 0};
    menu->SetActive(true);
    // The callback is copied into the tween, not moved, because the fallback below may still have
    // to call it.
    const engine::TweenHandle opening = engine::Tween::Scale(*menu, {.to = {1, 1, 1},
                                                                     .seconds = GlobalData::timescale,
                                                                     .ease = engine::Ease::OutBack,
                                                                     .onComplete = onOpened});
    // Without tweens the menu simply appears.
    if (!opening.running()) {
        menu->transform().localScale = {1, 1, 1};
        if (onOpened) onOpened();
    }
}

// --- Puzzle victory --------------------------------------------------------------------------

void GameplayController::HideIntoStock(engine::Ref<Bubble>& bubble) {
    // An empty slot adds nothing, so the stock grows only by bubbles that existed. The reference
    // parameter lets the caller's own field be cleared here.
    if (!bubble) return;
    bubble->gameObject().SetActive(false);
    bubble = nullptr;
    ++RemainBubbleShoot;
}

// Returns null when there is no template or no instance. Both victory sequences ignore the result,
// so their loops keep their count and timing either way.
engine::Ref<Bubble> GameplayController::LaunchBonusBubble(engine::Vec3 position, float rotation, int points) {
    if (!BubblePrefab) return nullptr;
    engine::Ref<Bubble> bubble = scene().Instantiate(BubblePrefab);
    if (!bubble) return nullptr;
    bubble->transform().SetPosition(position);
    bubble->transform().SetRotation(rotation);
    bubble->SetBubbleColor(engine::Random::Range(1, 10), false);
    StartSequence(bubble->shootUp(points));
    return bubble;
}

// Takes every unused bubble back into the stock, then pays the stock out as bonus shots. With 5 in
// stock, 1 in flight and 2 queued, the stock becomes 8 and the loop launches 8 bubbles over about
// 0.8 seconds.
engine::Sequence GameplayController::StartVictorySequence() {
    for (auto& flying : _flyingBubbles) HideIntoStock(flying);
    _flyingBubbles.clear();
    HideIntoStock(_loadedBubble);
    HideIntoStock(_waitingBubble);
    if (needUpdateHUD) {
        UpdateHUD();
        needUpdateHUD = false;
    }
    // Worked out once from the full stock, after the bubbles above were taken back and before the
    // loop counts it down, so each bonus bubble is worth the same. It is kept in the outcome so
    // that PointsStillOwed can price the shots not launched yet.
    const int pointEachBubble = play::score::VictoryBonusEach(RemainBubbleShoot, GlobalData::PointReward);
    outcome.victoryBonusEach = pointEachBubble;
    co_await engine::WaitSeconds(kTakeBackPause);

    SetState(std::string(GlobalData::STATE_CAT_WIN), true);
    while (RemainBubbleShoot > 0) {
        const engine::Vec3 slot = WaitingPosition ? WaitingPosition->transform().position() : engine::Vec3{};
        const float turn = WaitingPosition ? WaitingPosition->transform().rotation() : 0.0f;
        LaunchBonusBubble(slot, turn, pointEachBubble);
        // Launch and decrement have no wait between them, so at each suspension the stock counts
        // just the shots still to be launched. PointsStillOwed relies on that to avoid counting a
        // bonus twice.
        --RemainBubbleShoot;
        co_await engine::WaitSeconds(kBonusInterval);
    }

    PlaySfx(Sfx::Victory);
    co_await engine::WaitSeconds(kVictoryPause);

    const int level = GlobalData::GetCurrentLevel();
    // The score is read after the pause, so points credited while the last bubbles finish still
    // count towards the stars and the record.
    const int star = StarsForScore(CurrentScore);
    int highScore = 0;
    if (!outcome.recordsWritten) WritePuzzleRecords(level, star, highScore);
    outcome.starsEarned = star;

    SetText(txtWinScore, engine::Fill(engine::Tr("Score: %s"), {engine::Num(CurrentScore)}));
    SetText(txtWinHighScore, engine::Fill(engine::Tr("Highscore: %s"), {engine::Num(highScore)}));
    // The callback runs once the menu has opened, possibly much later, so it holds a ref and tests
    // it before starting the stars.
    engine::Ref<GameplayController> self(this);
    OpenMenu(EndMenu(GameMenus::EndMenu::Win), [self, star]() {
        if (self) self->StartSequence(self->ShowStar(star));
    });
}

// StarTargets[0] plays no part: a won level earns at least one star, and only the second and third
// thresholds are compared.
int GameplayController::StarsForScore(int score) const {
    return play::score::StarsFor(score, StarTargets[1], StarTargets[2]);
}

// The bonus of the shots still in stock, and the points of every bubble still on its way out
// (bursting, falling, or a bonus bubble in the air).
long long GameplayController::PointsStillOwed() {
    // Widened before multiplying so that a large stock cannot overflow an int. With 3 shots left
    // at 500 each and two bubbles owing 500 and 20, the total is 1500 + 520 = 2020.
    long long owed = static_cast<long long>(std::max(RemainBubbleShoot, 0)) * outcome.victoryBonusEach;
    for (const Bubble* bubble : scene().FindObjectsOfType<Bubble>(true))
        owed += std::max(bubble->pointsOwed, 0);
    return owed;
}

void GameplayController::OnApplicationQuit() {
    // Endless mode is left out because its record is written as soon as a stage is completed.
    if (outcome.result != play::Outcome::Result::Won || outcome.recordsWritten ||
        GlobalData::gameMode != GlobalData::GameMode::PUZZLE_MODE)
        return;
    // The score the sequence would have reached: a quit does not cost the player the bonus.
    const long long finalScore = static_cast<long long>(CurrentScore) + PointsStillOwed();
    // Capped at the largest int and stored back into the field, because WritePuzzleRecords reads
    // CurrentScore itself.
    CurrentScore = static_cast<int>(std::min<long long>(finalScore, std::numeric_limits<int>::max()));
    int highScore = 0;
    WritePuzzleRecords(GlobalData::GetCurrentLevel(), StarsForScore(CurrentScore), highScore);
}

// Passes the best score, this run included, back through highScore. The flag is set first, so the
// victory sequence and the quit hook cannot both write.
void GameplayController::WritePuzzleRecords(int level, int stars, int& highScore) {
    using Utilities::PlayerPrefs;
    outcome.recordsWritten = true;
    const std::optional<MadeLevel>& made = MadeLevel::playing;
    const std::string name = made ? made->Fingerprint() : std::string();
    // A made level is keyed by its fingerprint and a numbered one by its number, so their records
    // stay apart.
    const std::string scoreKey =
        made ? ProgressKeys::MadeLevelHighScoreKey(name) : ProgressKeys::LevelHighScoreKey(level);
    const std::string starKey =
        made ? ProgressKeys::MadeLevelStarKey(name) : ProgressKeys::LevelStarKey(level);
    highScore = std::max(ProgressKeys::SaneScore(
                             scoreKey, PlayerPrefs::GetInt(scoreKey, ProgressKeys::LEVEL_HIGH_SCORE_DEFAULT)),
                         CurrentScore);
    // Stars and score are kept as separate bests. A replay with 2 stars after an earlier 3 leaves
    // 3 stored, even if it raises the high score.
    const int bestStars = std::max(PlayerPrefs::GetInt(starKey, ProgressKeys::LEVEL_STAR_DEFAULT), stars);
    PlayerPrefs::SetInt(scoreKey, highScore);
    PlayerPrefs::SetInt(starKey, bestStars);
    // A made level unlocks nothing, and the last level has no successor to unlock.
    if (!made && level + 1 <= ProgressKeys::LAST_LEVEL) {
        PlayerPrefs::SetBool(ProgressKeys::LevelUnlockedKey(level + 1), true);
        if (gameSceneController) gameSceneController->QueueUnlockedLevel(level + 1);
    }
    PlayerPrefs::Flush();
}

engine::Sequence GameplayController::ShowStar(int star) {
    // Clamped because the count indexes StarDisplay, which has three entries.
    const int count = std::clamp(star, 0, static_cast<int>(StarDisplay.size()));
    for (int i = 0; i < count; ++i) {
        engine::Ref<engine::GameObject> shown = StarDisplay[i];
        if (!shown) continue;
        shown->transform().localScale = {0, 0, 0};
        shown->SetActive(true);
        engine::Tween::Scale(*shown, {.to = {1, 1, 1}, .seconds = GlobalData::time_star_scale});
        co_await engine::WaitSeconds(GlobalData::time_star_scale);
        // Tested again because the star may have been destroyed during the wait.
        if (shown) SpawnStarEffect(shown->transform().position());
    }
}

// --- Endless stages and defeat ---------------------------------------------------------------

engine::Sequence GameplayController::StartEndlessVictorySequence() {
    using Utilities::PlayerPrefs;
    SetState(std::string(GlobalData::STATE_CAT_WIN), true);
    // Kept for ContinuePlayEndless, which derives the next stage's target from it.
    EndlessLastScore = CurrentScore;
    const std::string key(ProgressKeys::ENDLESS_HIGH_SCORE);
    PlayerPrefs::SetInt(key,
                        std::max(ProgressKeys::SaneScore(
                                     key, PlayerPrefs::GetInt(key, ProgressKeys::ENDLESS_HIGH_SCORE_DEFAULT)),
                                 CurrentScore));
    // Written to disk at once: quitting before any later save point must not lose the record.
    PlayerPrefs::Flush();
    SetText(txtEndlessWinScore, engine::Num(CurrentScore));

    for (int i = 0; i < kEndlessBonusBubbles; ++i) {
        const engine::Vec3 slot = LoadedSlotPosition();
        const float turn = LoadedPosition ? LoadedPosition->transform().rotation() : 0.0f;
        // Launched with 0 points, since the score has already been recorded and shown. The stock
        // is not touched either, unlike in the puzzle victory.
        LaunchBonusBubble(slot, turn, 0);
        co_await engine::WaitSeconds(kBonusInterval);
    }
    PlaySfx(Sfx::Victory);
    co_await engine::WaitSeconds(kVictoryPause);

    OpenMenu(EndMenu(GameMenus::EndMenu::EndlessWin));
    co_await engine::WaitSeconds(kStageMenuPause);
}

// Endless mode first drops the whole board and gives it a second to fall, so its menu opens after
// about 1.5 seconds against 0.5 in a puzzle.
engine::Sequence GameplayController::StartDefeatSequence() {
    if (GlobalData::gameMode == GlobalData::GameMode::ENDLESS_MODE) {
        if (_bubbleBoard) _bubbleBoard->DropEveryThing();
        co_await engine::WaitSeconds(kDefeatFallPause);
    }
    SetState(std::string(GlobalData::STATE_CAT_LOSE), false);
    UpdateHUD();
    PlaySfx(Sfx::Failed);
    co_await engine::WaitSeconds(kDefeatPause);
    OpenMenu(EndMenu(GameMenus::EndMenu::Lose));
}

// Undoes what AnnounceVictory set for an endless stage. While gameEnded stayed true, neither the
// next victory nor a defeat could be announced.
void GameplayController::ContinuePlayEndless() {
    gameEnded = false;
    gamePaused = false;
    outcome.result = play::Outcome::Result::Playing;
    SetPauseButtonInteractable(true);
    EndlessTargetScore = play::endless::StageTarget(EndlessLastScore);

    // In endless mode the current level number serves as the stage counter. It is advanced before
    // the labels and the colour check, so both use the new stage.
    const int stage = GlobalData::GetCurrentLevel() + 1;
    GlobalData::SetCurrentLevel(stage);
    SetLevelLabels();
    if (play::endless::StageAddsColour(stage, GlobalData::LEVELUP_RATE) && _bubbleBoard)
        _bubbleBoard->increaseBubbleType();
}
