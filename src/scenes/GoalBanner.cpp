/*
 * Announces a puzzle level's goal once and takes it away for good. Update moves phase_ from
 * Waiting to Shown to Gone, or straight to Gone when there is nothing to announce, and no path
 * leads back from Gone.
 */
#include "scenes/GoalBanner.h"

#include "gameplay/GameplayController.h"
#include "level/GlobalData.h"
#include "platform/core/Time.h"
#include "platform/resources/Translation.h"
#include "platform/ui/Text.h"
#include "scenes/LevelMapLayout.h"
#include "scenes/PopUp.h"

namespace {

void SetText(const engine::Ref<engine::Text>& text, std::string value) {
    if (text && text->text != value) text->text = std::move(value);
}

}  // namespace

std::string GoalBanner::TitleText(int level) {
    return engine::Fill(engine::Tr("Level %s"), {std::to_string(level)});
}

std::string GoalBanner::ChapterText(int level) {
    // The remainder is 0 for level 1 and for the first level after each full chapter; with 20
    // levels to a chapter that would be 1, 21 and 41.
    if (level < 1 || (level - 1) % level_map::kLevelsPerScene != 0) return "";
    return engine::Tr(level_map::SceneTitle(level_map::SceneOf(level)));
}

std::string GoalBanner::GoalText(int squirrels) {
    return engine::TrN("Free %s squirrel", "Free %s squirrels", squirrels);
}

std::string GoalBanner::ShotsText(int shots) {
    return engine::TrN("%s shot", "%s shots", shots);
}

void GoalBanner::Update() {
    const GameplayController* game = controller.Get();
    if (!game || phase_ == Phase::Gone) return;
    if (phase_ == Phase::Waiting) {
        // The controller has set the level up before this first frame.
        const bool puzzle = GlobalData::gameMode == GlobalData::GameMode::PUZZLE_MODE;
        // Going straight to Gone skips PopUp::In, so no PopUp::Out is due later.
        if (!puzzle || game->LevelMissing() || game->gameEnded) {
            phase_ = Phase::Gone;
            return;
        }
        Show(*game);
        return;
    }
    if (TimeToGo(*game)) {
        phase_ = Phase::Gone;
        if (banner) PopUp::Out(*banner);
    }
}

void GoalBanner::Show(const GameplayController& game) {
    const int level = GlobalData::GetCurrentLevel();
    chapter_ = ChapterText(level);
    SetText(txtChapter, chapter_);
    SetText(txtTitle, TitleText(level));
    SetText(txtGoal, GoalText(game.RequiredSquirrel));
    SetText(txtShots, ShotsText(game.RemainBubbleShoot));
    if (banner) PopUp::In(*banner);
    phase_ = Phase::Shown;
}

bool GoalBanner::TimeToGo(const GameplayController& game) {
    if (game.gameEnded || game.gamePaused || game._displayingArrow || !game._flyingBubbles.empty())
        return true;
    // Time adds up only once the game has started, so the intro scroll uses up none of
    // lingerSeconds.
    if (!game.gameStarted) return false;
    playingFor_ += engine::Time::deltaTime();
    return playingFor_ >= lingerSeconds;
}
