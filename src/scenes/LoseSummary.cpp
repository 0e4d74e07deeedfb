/*
 * Turns a lost level into the two texts of the lose menu. OnEnable reads the counts and the mode,
 * then hands them to two static functions that work from their arguments alone.
 */
#include "scenes/LoseSummary.h"

#include <algorithm>

#include "gameplay/GameplayController.h"
#include "level/GlobalData.h"
#include "platform/resources/Translation.h"
#include "platform/ui/Text.h"

std::string LoseSummary::HintText(int freed, int required, bool endless) {
    if (endless) return engine::Tr("The field came down! Try again?");
    if (freed <= 0) return engine::Tr("Out of shots! Try again?");
    // With 3 required, 2 freed matches. The zero test must stay above: 0 freed of 1 would match
    // here too.
    if (freed + 1 >= required) return engine::Tr("So close! Try again?");
    return engine::Tr("Nice try! Have another go?");
}

std::string LoseSummary::SquirrelsText(int freed, int required, bool endless) {
    if (endless) return {};
    // std::clamp needs ordered bounds, hence the max for a negative count; 4 freed of 3 shows 3.
    const int shown = std::clamp(freed, 0, std::max(required, 0));
    return engine::TrN("%1$s of %2$s squirrel", "%1$s of %2$s squirrels", required,
                       {engine::Num(shown), engine::Num(required)});
}

void LoseSummary::OnEnable() {
    const GameplayController* game = controller.Get();
    if (!game) return;
    const bool endless = GlobalData::gameMode == GlobalData::GameMode::ENDLESS_MODE;
    if (txtHint) txtHint->text = HintText(game->CurrentSquirrel, game->RequiredSquirrel, endless);
    if (txtSquirrels)
        txtSquirrels->text = SquirrelsText(game->CurrentSquirrel, game->RequiredSquirrel, endless);
}
