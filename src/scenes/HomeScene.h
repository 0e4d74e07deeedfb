#pragma once
// The home screen's controller: menu music, the banner, the game tables, and the way into the
// level map. The back key quits.
#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/core/Scene.h"

namespace engine {
class Button;
}

class HomeScene : public engine::Component {
public:
    engine::Ref<engine::Button> btnPuzzle;

    void Awake() override;
    void Start() override;
    void Update() override;

    void GotoLevelScene();
    void QuitGame();

private:
    engine::Sequence LoadData();
};

/// Builds "HomeScene": background, title, and the play and quit buttons.
void BuildHomeScene(engine::Scene& scene);
