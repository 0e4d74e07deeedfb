#include "scenes/EndlessScoreLabel.h"

#include <string>

#include "gameplay/GameplayController.h"
#include "level/GlobalData.h"
#include "persistence/PlayerPrefs.h"
#include "persistence/ProgressKeys.h"
#include "platform/resources/Translation.h"
#include "platform/ui/Text.h"

bool EndlessScoreLabel::StoredBest(int& best) {
    using Utilities::PlayerPrefs;
    // A plain read: showing the record must not create it.
    if (!PlayerPrefs::HasKey(ProgressKeys::ENDLESS_HIGH_SCORE)) return false;
    best = ProgressKeys::SaneScore(ProgressKeys::ENDLESS_HIGH_SCORE,
                                   PlayerPrefs::GetInt(ProgressKeys::ENDLESS_HIGH_SCORE));
    return true;
}

void EndlessScoreLabel::Refresh() {
    if (!text) return;
    std::string shown;
    const bool endless = GlobalData::gameMode == GlobalData::GameMode::ENDLESS_MODE;
    if (shows == Shows::LoseTitle) {
        shown = endless ? engine::Tr("Game Over") : engine::Tr("Level Failed");
    } else if (shows == Shows::Score) {
        if (const GameplayController* game = GameplayController::instance)
            shown = engine::Fill(engine::Tr("Score: %s"), {engine::Num(game->CurrentScore)});
    } else if (endless) {
        // No record yet (none is written before a stage is won): no line rather than "Best: 0".
        if (int best = 0; StoredBest(best)) shown = engine::Fill(engine::Tr("Best: %s"), {engine::Num(best)});
    }
    if (text->text != shown) text->text = shown;
}
