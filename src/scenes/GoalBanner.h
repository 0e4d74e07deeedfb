#pragma once
// The goal banner of a puzzle level: "Level N", the squirrels to free and the shots, shown
// during the intro scroll and gone by the first throw (or soon after play begins). A chapter's
// first level also names the chapter's world over the title.
#include <string>

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Object.h"

namespace engine {
class Text;
}  // namespace engine

class GameplayController;

class GoalBanner : public engine::Component {
public:
    engine::Ref<GameplayController> controller;
    engine::Ref<engine::GameObject> banner;
    engine::Ref<engine::Text> txtChapter;
    engine::Ref<engine::Text> txtTitle;
    engine::Ref<engine::Text> txtGoal;
    engine::Ref<engine::Text> txtShots;
    /// Seconds the banner stays once play has begun, unless the player aims or throws first.
    float lingerSeconds = 2;

    void Update() override;

    /// Whether the banner is up (shown and not on its way out).
    bool showing() const { return phase_ == Phase::Shown; }

    static std::string TitleText(int level);
    /// The chapter's name ("Forest") on a chapter's first level, else "".
    static std::string ChapterText(int level);
    /// What the chapter line says while the banner is up ("" when it names no chapter).
    const std::string& chapter() const { return chapter_; }
    /// "Free 1 squirrel", "Free 3 squirrels".
    static std::string GoalText(int squirrels);
    /// "1 shot", "25 shots".
    static std::string ShotsText(int shots);

private:
    enum class Phase { Waiting, Shown, Gone };
    void Show(const GameplayController& game);
    bool TimeToGo(const GameplayController& game);

    Phase phase_ = Phase::Waiting;
    float playingFor_ = 0;
    std::string chapter_;
};
