#pragma once
// A menu text that shows the run's score ("Score: N"), the stored endless record ("Best: N"),
// or the lose menu's title ("Game Over" for an endless run, "Level Failed" for a level). The
// record shows in endless mode only; in puzzle mode that text stays empty.
#include "platform/core/Component.h"
#include "platform/core/Object.h"

namespace engine {
class Text;
}

class EndlessScoreLabel : public engine::Component {
public:
    enum class Shows { Score, Best, LoseTitle };
    Shows shows = Shows::Best;
    engine::Ref<engine::Text> text;

    void OnEnable() override { Refresh(); }
    // Late points (falls still landing) and the record written at a stage's end show at once.
    void Update() override { Refresh(); }

    /// The stored endless record; false (and best untouched) when none exists yet.
    static bool StoredBest(int& best);

private:
    void Refresh();
};
