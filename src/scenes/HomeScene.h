#pragma once
// The home screen's controller: menu music, the banner, the game tables, and the way into the
// level map or an endless game. The back key quits.
#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/core/Scene.h"

namespace engine {
class Button;
}

class HomeScene : public engine::Component {
public:
    engine::Ref<engine::Button> btnPuzzle;
    engine::Ref<engine::Button> btnEndless;

    void Awake() override;
    void Start() override;
    void Update() override;

    void GotoLevelScene();
    /// Endless mode from stage 1.
    void StartEndlessMode();
    void QuitGame();

private:
    engine::Sequence LoadData();
};

/// Builds "HomeScene": background, title, the play and endless buttons and the quit button.
void BuildHomeScene(engine::Scene& scene);
