#pragma once
// The game scene's controller: level set-up, the start sequence, the frame tick, the shot
// queue and throwing, scoring and combos, and the end of a level.
#include <array>
#include <functional>
#include <string>
#include <vector>

#include "board/BoardHost.h"
#include "board/IBubbleBoard.h"
#include "bubble/PlayField.h"
#include "gameplay/GameMenus.h"
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Math.h"
#include "platform/core/Object.h"
#include "platform/core/Scene.h"
#include "platform/core/Sequence.h"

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

/// The controller is the board's and the bubbles' host (BoardHost, BubbleHost): the play state
/// the board shares (gameStarted, gameEnded, ComboCount, LowestBubblePos,
/// needUpdateArrowPosition, needUpdateBullet, _flyingBubbles, KillList, DropList) is declared
/// there, under these names.
class GameplayController : public BoardHost {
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

    /// Key aiming, in degrees: a tap of an arrow turns the aim one fine step; held past
    /// KEY_AIM_HOLD_FRAMES it turns every frame, from the fine step speeding up by
    /// KEY_AIM_SPEEDUP a frame to KEY_AIM_FASTEST. With Shift held it keeps to fine steps.
    static constexpr float KEY_AIM_STEP = 0.25f;
    static constexpr int KEY_AIM_HOLD_FRAMES = 8;
    static constexpr float KEY_AIM_SPEEDUP = 0.06f;
    static constexpr float KEY_AIM_FASTEST = 2.0f;
    static constexpr float KEY_AIM_FINE_STEP = 0.1f;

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
    int EndlessLastScore = 0;
    int CurrentSquirrel = 0;
    int RequiredSquirrel = 1;
    int RemainBubbleShoot = 69;
    std::array<int, 3> StarTargets{};
    std::array<float, 3> starRate{};
    engine::Ref<Bubble> _loadedBubble;
    engine::Ref<Bubble> _waitingBubble;
    engine::Ref<IBubbleBoard> _bubbleBoard;
    bool _usingArrow = false;
    bool _displayingArrow = false;
    engine::Vec3 MouseLastPosition;
    bool allLoadingDone = false;
    bool needUpdateStar = true;
    bool needUpdateHUD = true;
    engine::Ref<GameMenus> gameSceneController;  ///< the scene's menus
    bool startGamePhase1Ended = false;
    float camMoveTime = 0;
    int reduceShoot = 0;

    /// The aim of the arrow keys in degrees (90 is straight up); a touch that aims moves it too.
    float keyAimAngle = 90;

    // Engine hooks.
    void Awake() override;
    void Start() override;   // the level set-up
    void Update() override;  // the frame tick
    void OnDestroy() override;
    /// A won puzzle level whose records are not written yet writes them now.
    void OnApplicationQuit() override;
    void ForgetAttachedBubble(Bubble& bubble) override;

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
    void GiveComboReward(bool drop, int size) override;
    void SetComboCount(int inc) override;
    void IncreaseSquirrel() override;
    void AddBubbleToKillList(engine::Ref<Bubble> b) override;
    void AddBubbleToDropList(engine::Ref<Bubble> b) override;
    void ExecuteBubbleLists();
    void UpdateHUD();
    void CounterPet() override;
    engine::Sequence StarBarProcess();
    engine::Sequence ShowStarBar(int starInd);
    /// The star bar's span: the three-star score plus 15 percent (integer arithmetic).
    int StarBarSpan() const;

    // Victory, defeat and endless continuation.
    void AnnounceVictory() override;
    void AnnounceDefeated() override;
    engine::Sequence StartVictorySequence();
    engine::Sequence ShowStar(int star);
    engine::Sequence StartEndlessVictorySequence();
    engine::Sequence StartDefeatSequence();
    void ContinuePlayEndless();
    /// Stars for a score against this level's thresholds: 1 to 3.
    int StarsForScore(int score) const;

    // Read-only summaries (state files, tests).
    /// "playing", "won" or "lost".
    std::string ResultText() const;
    /// The stars a puzzle victory earned once its records were written, else 0.
    int StarsEarned() const { return starsEarned; }
    /// The number the shots text shows: the stock plus the queued bubbles.
    int ShotsShown() const;
    /// The puzzle level has no file or no bubble: it is reported, and play never begins.
    bool LevelMissing() const { return levelMissing; }

    /// "Level : N" on the HUD and the pause panel, in the language in use.
    void SetLevelLabels();

private:
    enum class Result { Playing, Won, Lost };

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

    Result result = Result::Playing;
    bool levelMissing = false;
    int starsEarned = 0;
    // A puzzle victory's records: written at the end of its sequence, or at a quit before that.
    bool recordsWritten = false;
    int victoryBonusEach = 0;
    engine::SequenceHandle starBarRun;
    /// Frames the current aiming key has been held (0: none held).
    int keyAimHeldFrames = 0;
    float KeyAimTurn();
    bool keyAimLimitsFound = false;
    float keyAimMin = 10;
    float keyAimMax = 170;
};
