#pragma once
// The home screen's controller: menu music, the banner, the game tables, and the way into the
// level map or an endless game. The Quit button asks first; the back key quits at once, or
// answers No while the question shows.
#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/core/Scene.h"

namespace engine {
class Button;
class FocusGroup;
}  // namespace engine

class HomeScene : public engine::Component {
public:
    engine::Ref<engine::Button> btnPuzzle;
    engine::Ref<engine::Button> btnEndless;
    /// "Quit Bubblegrove?" with Yes and No, behind the Quit button.
    engine::Ref<engine::GameObject> quitConfirm;
    /// The home buttons' keys, off while the question shows (its own group takes the keys).
    engine::Ref<engine::FocusGroup> homeKeys;

    void Awake() override;
    void Start() override;
    void Update() override;

    void GotoLevelScene();
    /// Endless mode from stage 1.
    void StartEndlessMode();
    void QuitGame();
    /// Shows (or hides) the quit confirmation.
    void AskToQuit(bool ask);

private:
    engine::Sequence LoadData();
};

/// Builds "HomeScene": background, title, the play and endless buttons and the quit button.
void BuildHomeScene(engine::Scene& scene);
