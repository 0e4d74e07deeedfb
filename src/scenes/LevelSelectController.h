#pragma once
// The level map's controller: the loading cover, the squirrel icon above the level the player
// is at (and its walk to a newly unlocked level), the focus of the map on the icon, and the
// play dialog. Its static part outlives scenes: other scenes queue work for the next opening
// of the map (the play dialog of a level, the level a victory unlocked).
//
// Positions on the map ("world positions" of its buttons and icon) are the objects' transform
// positions, kept in the map content's frame: one unit is 100 design pixels from the content's
// bottom centre (MapMarker keeps each element's rectangle on it). They stay valid while the
// player scrolls.
#include <array>
#include <string>

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Math.h"
#include "platform/core/Object.h"

namespace engine {
class Button;
class FocusGroup;
class Image;
class RectTransform;
class ScrollView;
class Text;
}  // namespace engine

class BranchPairSetup;
class MovingQueue;

class LevelSelectController : public engine::Component {
public:
    static constexpr float ICON_OFFSET = 0.25f;

    // Queued across scenes.
    static inline bool FinishedSetup = false;
    static inline int QueuedLevel = 0;
    static inline int QueuedStar = 0;
    static inline int QueuedHighScore = 0;
    static inline bool needShowPlayDialog = false;
    static inline engine::Ref<engine::GameObject> NewButton;
    static inline engine::Ref<engine::GameObject> LastButton;
    static inline engine::Ref<engine::GameObject> HighestButton;
    /// The level unlocked by the last victory, −1 for none.
    static inline int NewUnlockedLevel = -1;
    /// The walk to the new level is still to be shown.
    static inline bool needUpdateMoveSquirrelIcon = false;
    static inline int LastVisit = -1;
    static inline engine::Vec3 LastVisitLoc;

    // Scene values.
    engine::Ref<engine::RectTransform> rt;
    engine::Ref<BranchPairSetup> mapLoader;
    engine::Ref<engine::GameObject> ConfirmPlayMenu;
    engine::Ref<engine::GameObject> ConfirmPlayPopup;
    engine::Ref<engine::Text> LevelText;
    engine::Ref<engine::Text> HighScoreText;
    std::array<engine::Ref<engine::GameObject>, 3> HighestStars;
    engine::Ref<engine::GameObject> SquirrelIcon;
    engine::Ref<engine::GameObject> LoadingCanvas;
    engine::Ref<engine::Button> PlayButton;
    // Scene values of this game beyond the map's own: the scroll view around rt, the loading
    // bar, the top bar's caption (the scene in view), and the keyboard focus of the map.
    engine::Ref<engine::ScrollView> mapView;
    engine::Ref<engine::Image> LoadingBar;
    engine::Ref<engine::Text> SceneCaption;
    engine::Ref<engine::FocusGroup> mapFocus;
    engine::Ref<engine::FocusGroup> dialogFocus;
    /// How far Page Up and Page Down scroll (design pixels).
    float pageStep = 600;

    bool FinishedMoveSquirrelIcon = true;
    float timeLoading = 0;
    bool FinishedPositioning = false;

    /// Queues the play dialog of `level` (at most the last level) for this or the next map.
    static void ShowPlayDialog(int level);
    /// Puts every static back to its start value. For tests, which share one process.
    static void ResetForTests();

    void Awake() override;
    void Update() override;

    void PlayGame();
    void ClosePlayDialog();
    void BackToHomeScene();
    /// Moves the content vertically to bring anchored height posY (the icon's) into view.
    void focusViewToCurrentObject(float posY);
    /// The dialog is shown.
    bool dialogShown() const;
    /// Keeps a button of the map in view (the keyboard focus moved to it).
    void ScrollToShow(const engine::Button& button);

private:
    engine::Sequence MovingIcon();
    engine::Sequence HidePlayDialog();
    void PlaceIcon();
    void OpenPlayDialog();
    void PutIconAt(engine::Vec3 position);
    void ShowSceneInView();
};
