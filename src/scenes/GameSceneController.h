#pragma once
// The game screen's menus: pause and resume, the settings panel, and the ways out of a level
// (restart, next level or stage, home), with an interstitial ad in every second game.
#include "gameplay/GameMenus.h"
#include "platform/core/GameObject.h"
#include "platform/core/Object.h"

namespace engine {
class Button;
class Text;
}  // namespace engine

class GameplayController;

class GameSceneController : public GameMenus {
public:
    engine::Ref<GameplayController> gamePlayController;

    // Scene values.
    engine::Ref<engine::GameObject> PauseMenu;
    engine::Ref<engine::GameObject> WinMenu;
    engine::Ref<engine::GameObject> EndlessWinMenu;
    engine::Ref<engine::GameObject> LoseMenu;
    engine::Ref<engine::GameObject> OptionMenu;
    engine::Ref<engine::Button> PauseButton;
    /// Shown instead of play when the level's file is missing or holds no bubble.
    engine::Ref<engine::GameObject> MissingLevelMenu;
    engine::Ref<engine::Text> txtMissingLevel;

    void Start() override;

    // The menus as the gameplay controller sees them.
    void PauseGame() override;
    void SetPauseButtonInteractable(bool interactable) override;
    engine::GameObject* EndMenuObject(EndMenu menu) override;
    void QueueUnlockedLevel(int level) override;
    void ClearUnlockedLevel() override;
    void SetMissingLevelMessage(const std::string& message) override;
    void GoToHomeScene() override;

    void OpenSetting();
    void CloseSetting();
    void RestartLevel();
    void NextLevel();

private:
    /// Every second game scene (counted since the application started) offers an interstitial.
    static bool InterstitialGame();
    static void OfferInterstitial();
    bool GameEnded() const;
    bool GamePaused() const;
    void SetGamePaused(bool paused);
    void ClosePauseMenu();
};
