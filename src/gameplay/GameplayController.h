#pragma once
// The game scene's controller: level set-up, the start sequence, the frame tick, the shot
// queue and throwing, scoring and combos, and the end of a level.
#include <array>
#include <functional>
#include <string>
#include <vector>

#include "board/BoardObserver.h"
#include "board/IBubbleBoard.h"
#include "bubble/PlayField.h"
#include "gameplay/GameMenus.h"
#include "gameplay/KeyAim.h"
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Math.h"
#include "platform/core/Object.h"
#include "platform/core/Scene.h"
#include "platform/core/Sequence.h"
#include "play/Events.h"
#include "play/Outcome.h"

namespace engine {
class Text;
class TextMesh;
class Image;
class RectTransform;
class Collider2D;
class SkeletonAnimation;
}  // namespace engine

class Bubble;
class ArrowController;

/// The board's observer (BoardObserver) and the bubbles' host (BubbleHost): the board reads the
/// play state through it and reports what its step did, as events and bubbles handed over, which
/// the controller applies at once. The fields below are the game's named ones, plus the key aim
/// (a view object), the level's outcome (the model's) and the running star bar fill.
class GameplayController : public BoardObserver {
public:
    static GameplayController* instance;

    // Play-field bounds in world units (PlayField's, under the controller's names).
    static constexpr float LeftWall = PlayField::LeftWall;
    static constexpr float RightWall = PlayField::RightWall;
    static constexpr float TopWall = PlayField::TopWall;
    static constexpr float BotWall = PlayField::BotWall;
    static constexpr float BotLimit = PlayField::BotLimit;
    static constexpr float TopLimit = PlayField::TopLimit;

    /// Width of the star bar in design pixels; the star markers sit at starRate × this width.
    static constexpr float STAR_BAR_WIDTH = 270;

    // Scene values (set by the scene builder, never by code).
    int FlyingSpeedDiv = 8;
    std::array<engine::Ref<engine::GameObject>, 3> StarTargetFlags;
    std::array<engine::Ref<engine::GameObject>, 3> StarDisplay;
    BubbleTemplate BubblePrefab;
    engine::Ref<engine::GameObject> LoadedPosition;
    engine::Ref<engine::GameObject> WaitingPosition;
    BoardTemplate ModePuzzlePrefab;
    BoardTemplate ModeEndlessPrefab;
    engine::Ref<engine::Collider2D> touchableArea;
    engine::Ref<engine::Collider2D> swapBubbleArea;
    engine::Ref<engine::GameObject> SplitBar;
    engine::Ref<ArrowController> _shootArrow;
    engine::Ref<engine::GameObject> BubbleRemainBoard;
    engine::Ref<engine::GameObject> SquirrelCounter;
    engine::Ref<engine::RectTransform> RECT_ProgressBar;
    engine::Ref<engine::RectTransform> RECT_ScoreBoard;
    engine::Ref<engine::Text> txtCounter;
    engine::Ref<engine::Text> txtScore;
    engine::Ref<engine::Text> txtWinScore;
    engine::Ref<engine::Text> txtWinHighScore;
    engine::Ref<engine::Text> txtEndlessWinScore;
    std::vector<engine::Ref<engine::Text>> txtLevelLabels;
    engine::Ref<engine::TextMesh> txtRemain;
    engine::Ref<engine::SkeletonAnimation> cat;
    ObjectTemplate starEff;
    engine::Ref<engine::Image> Starbar;
    engine::Ref<engine::GameObject> subTextRoot;
    ObjectTemplate subBubbleTextPrefab;

    // State.
    /// The score of the level; in endless mode of the whole run.
    int CurrentScore = 0;
    int EndlessLastScore = 0;
    /// Endless: the score that completes the current stage.
    int EndlessTargetScore = 0;
    int CurrentSquirrel = 0;
    int ComboCount = 0;
    int RequiredSquirrel = 1;
    int RemainBubbleShoot = 69;
    std::array<int, 3> StarTargets{};
    std::array<float, 3> starRate{};
    /// World y of the lowest attached bubble, as the board last reported it.
    float LowestBubblePos = 0;
    engine::Ref<Bubble> _loadedBubble;
    engine::Ref<Bubble> _waitingBubble;
    engine::Ref<IBubbleBoard> _bubbleBoard;
    bool _usingArrow = false;
    bool _displayingArrow = false;
    bool needUpdateArrowPosition = true;
    /// Thrown bubbles still in flight.
    std::vector<engine::Ref<Bubble>> _flyingBubbles;
    engine::Vec3 MouseLastPosition;
    bool gameStarted = false;
    bool gameEnded = false;
    /// The pause menu is open, or an endless stage has been completed.
    bool gamePaused = false;
    bool allLoadingDone = false;
    bool needUpdateStar = true;
    bool needUpdateBullet = false;
    bool needUpdateHUD = true;
    engine::Ref<GameMenus> gameSceneController;  ///< the scene's menus
    bool startGamePhase1Ended = false;
    float camMoveTime = 0;
    int reduceShoot = 0;
    std::vector<engine::Ref<Bubble>> KillList;
    std::vector<engine::Ref<Bubble>> DropList;

    /// The desktop keys' aim (its angle follows an aiming touch too).
    KeyAim keyAim;

    // Engine hooks.
    void Awake() override;
    void Start() override;   // the level set-up
    void Update() override;  // the frame tick
    void OnDestroy() override;
    /// A won puzzle level whose records are not written yet writes them now.
    void OnApplicationQuit() override;
    void ForgetAttachedBubble(Bubble& bubble) override;

    // What the board reads and reports (BoardObserver).
    play::PlayState State() const override;
    const std::vector<engine::Ref<Bubble>>& FlyingBubbles() const override { return _flyingBubbles; }
    void Report(const play::Event& event) override;
    void HandOver(const BubbleHandoff& handoff) override;

    // Start and frame loop.
    engine::Sequence StartTheGamePhase1();
    engine::Sequence StartTheGamePhase2();
    void SetState(const std::string& name, bool isLoop);
    /// Whether a screen point, turned into a world point, hits the area's own collider.
    bool HitsArea(engine::Vec3 screenPoint, const engine::Ref<engine::Collider2D>& area) const;
    /// Whether a world point hits the area's own collider (no other collider lies over it).
    bool HitsWorldArea(engine::Vec3 worldPoint, const engine::Ref<engine::Collider2D>& area) const;
    /// The world point under a screen point (the main camera's view; unchanged without a camera).
    static engine::Vec3 ScreenToWorld(engine::Vec3 screenPoint);

    // Shot queue, swapping and shooting.
    void InitBubbles();
    void CreateBubbleBullet(int id);
    void LoadBubbleBullet();
    void UpdateBulletBubbles();
    void UpdateFlyingBubbles();
    void UpdateTouchInput();
    void TouchBegan(engine::Vec3 point);
    void TouchMoved(engine::Vec3 point);
    void TouchEnded(engine::Vec3 point);
    void TouchCanceled(engine::Vec3 point);
    engine::Sequence ThrowBubble(engine::Vec3 point);
    void ShootBubble(engine::Vec3 point);
    void UpdateArrow();
    int onBubbleMove(engine::Vec3 point, Bubble& b);
    void ReduceShootTrigger(engine::Vec3 point) override;
    bool HasAnyChance() const override;
    /// The desktop keys: arrows turn the aim, space or enter throws, tab swaps.
    void UpdateKeyInput();
    /// Swaps the two queued bubbles when both exist and neither is moving.
    void SwapBubbles();

    // Scoring, combos, squirrels and stars.
    void GiveBubblePoint(int p) override;
    void GiveComboReward(bool drop, int size);
    void SetComboCount(int inc);
    void IncreaseSquirrel();
    void AddBubbleToKillList(engine::Ref<Bubble> b);
    void AddBubbleToDropList(engine::Ref<Bubble> b);
    void ExecuteBubbleLists();
    void UpdateHUD();
    void CounterPet() override;
    engine::Sequence StarBarProcess();
    engine::Sequence ShowStarBar(int starInd);
    /// The star bar's span: the three-star score plus 15 percent (integer arithmetic).
    int StarBarSpan() const;

    // Victory, defeat and endless continuation.
    void AnnounceVictory();
    void AnnounceDefeated();
    engine::Sequence StartVictorySequence();
    engine::Sequence ShowStar(int star);
    engine::Sequence StartEndlessVictorySequence();
    engine::Sequence StartDefeatSequence();
    void ContinuePlayEndless();
    /// Stars for a score against this level's thresholds: 1 to 3.
    int StarsForScore(int score) const;

    // Read-only summaries (state files, tests).
    /// "playing", "won" or "lost".
    std::string ResultText() const { return std::string(outcome.ResultText()); }
    /// The stars a puzzle victory earned once its records were written, else 0.
    int StarsEarned() const { return outcome.starsEarned; }
    /// The number the shots text shows: the stock plus the queued bubbles.
    int ShotsShown() const;
    /// The puzzle level has no file or no bubble: it is reported, and play never begins.
    bool LevelMissing() const { return outcome.levelMissing; }

    /// "Level : N" on the HUD and the pause panel, in the language in use.
    void SetLevelLabels();

private:
    // Set-up steps.
    void FindSceneControllers();
    void CreateBoard(const BoardTemplate& board, const std::string& mode);
    void StartGameMusic();
    void SetUpPuzzleLevel(int level);
    void SetUpEndlessLevel();
    void ReportMissingLevel(int level);

    // Start sequence helpers.
    void RunSkipTest();
    void CutIntroShort();
    void MoveCameraToPlayHeight(float seconds);

    // Shooting helpers.
    bool AcceptsAimingTouch() const;
    void AimAt(engine::Vec3 point);
    void SetArrowRotation(float degrees);
    engine::Vec3 LoadedSlotPosition() const;
    void TakeQueuedBubbleForDeduction();
    void FinishShotDeduction();
    void KeyboardThrow();
    void FindKeyAimLimits();

    // Ending helpers.
    void SetPauseButtonInteractable(bool interactable);
    engine::GameObject* EndMenu(GameMenus::EndMenu menu);
    void OpenMenu(engine::GameObject* menu, std::function<void()> onOpened = {});
    void HideIntoStock(engine::Ref<Bubble>& bubble);
    void WritePuzzleRecords(int level, int stars, int& highScore);
    long long PointsStillOwed();
    void SpawnStarEffect(engine::Vec3 position);
    engine::Ref<Bubble> LaunchBonusBubble(engine::Vec3 position, float rotation, int points);

    // Sound: the catalogue's one-shot effects.
    enum class Sfx { Swap, Throw, Touched, Victory, Failed };
    static void PlaySfx(Sfx which);

    /// How the level stands at its end.
    play::Outcome outcome;
    /// The star bar's running fill (StarBarProcess), stopped when a new one starts.
    engine::SequenceHandle starBarRun;
};
