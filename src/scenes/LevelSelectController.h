#pragma once
// The level map's controller. Its static part outlives scenes: other scenes queue work for the
// next opening of the map (the play dialog of a level, the level a victory unlocked).
#include <array>
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Object.h"

namespace engine {
class Button;
class ScrollView;
class Text;
}  // namespace engine

class SelectLevel;

class LevelSelectController : public engine::Component {
public:
    // Queued across scenes.
    static inline bool FinishedSetup = false;
    static inline int QueuedLevel = 0;
    static inline int QueuedStar = 0;
    static inline int QueuedHighScore = 0;
    static inline bool needShowPlayDialog = false;
    /// The level unlocked by the last victory, −1 for none.
    static inline int NewUnlockedLevel = -1;
    /// The walk to the new level is still to be shown.
    static inline bool needUpdateMoveSquirrelIcon = false;
    static inline int LastVisit = -1;

    // Scene values: the play dialog.
    engine::Ref<engine::GameObject> ConfirmPlayMenu;
    engine::Ref<engine::GameObject> ConfirmPlayPopup;
    engine::Ref<engine::Text> LevelText;
    engine::Ref<engine::Text> HighScoreText;
    std::array<engine::Ref<engine::GameObject>, 3> HighestStars;
    engine::Ref<engine::Button> PlayButton;
    // Scene values: the grid of level buttons, in level order.
    engine::Ref<engine::ScrollView> mapView;
    std::vector<engine::Ref<SelectLevel>> levelButtons;
    int columns = 1;

    /// Queues the play dialog of `level` (at most the last level) for this or the next map.
    static void ShowPlayDialog(int level);
    /// Puts every static back to its start value. For tests, which share one process.
    static void ResetForTests();

    void Awake() override;
    /// Scrolls the grid so that the highest playable level is in view.
    void Start() override;
    void Update() override;

    void PlayGame();
    void ClosePlayDialog();
    void BackToHomeScene();
    /// Starts level `level` at once (a level button of the map).
    static void StartLevel(int level);

private:
    void OpenPlayDialog();
};
