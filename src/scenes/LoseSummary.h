#pragma once
// The lose menu's words: a line that fits how the level went, and the squirrels freed
// ("2 of 3 squirrels") in puzzle mode. Filled in each time the menu opens.
#include <string>

#include "platform/core/Component.h"
#include "platform/core/Object.h"

namespace engine {
class Text;
}  // namespace engine

class GameplayController;

class LoseSummary : public engine::Component {
public:
    engine::Ref<GameplayController> controller;
    engine::Ref<engine::Text> txtHint;
    engine::Ref<engine::Text> txtSquirrels;

    void OnEnable() override;

    /// The line over the score: none freed, all but one freed, some freed, or an endless run.
    static std::string HintText(int freed, int required, bool endless);
    /// "2 of 3 squirrels"; empty in an endless run.
    static std::string SquirrelsText(int freed, int required, bool endless);
};
