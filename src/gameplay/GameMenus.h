#pragma once
// What the gameplay controller asks of the game screen's menus: pausing, the pause button, the
// menus that end a level, and the level map's queued work after a victory. The scene's menu
// controller (scenes/GameSceneController) implements it, so gameplay never includes a scene.
#include <string>

#include "platform/core/Component.h"

namespace engine {
class GameObject;
}

class GameMenus : public engine::Component {
public:
    /// The menus that end a level, and the one shown instead of play for a missing level.
    enum class EndMenu { Win, EndlessWin, Lose, MissingLevel };

    /// Opens the pause menu, or closes it when it is open (or closing).
    virtual void PauseGame() = 0;
    virtual void SetPauseButtonInteractable(bool interactable) = 0;
    /// The menu object that opens at the end of a level; nullptr when the scene has none.
    virtual engine::GameObject* EndMenuObject(EndMenu menu) = 0;
    /// A victory unlocked `level`: the level map shows the icon's walk there when it opens next.
    virtual void QueueUnlockedLevel(int level) = 0;
    /// A level starts: nothing is queued for the map.
    virtual void ClearUnlockedLevel() = 0;
    /// The text of the missing level's menu.
    virtual void SetMissingLevelMessage(const std::string& message) = 0;
    /// Leaves the level: for the level map in puzzle mode, for the home screen in endless mode.
    virtual void GoToHomeScene() = 0;
};
