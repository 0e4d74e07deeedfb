// Level set-up, the start sequence and the frame tick.
#include "gameplay/GameplayController.h"

#include <algorithm>
#include <variant>

#include "ads/ThirdPartyLibs.h"
#include "audio/AudioHelper.h"
#include "audio/BaseManager.h"
#include "board/IBubbleBoard.h"
#include "bubble/Bubble.h"
#include "bubble/LittleSquirrelController.h"
#include "bubble/MovingQueue.h"
#include "gameplay/ArrowController.h"
#include "level/GlobalData.h"
#include "level/MadeLevel.h"
#include "platform/core/Log.h"
#include "platform/input/Input.h"
#include "platform/physics/Collider2D.h"
#include "platform/render/Camera.h"
#include "platform/resources/Translation.h"
#include "platform/skeleton/SkeletonAnimation.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "play/Endless.h"
#include "play/Game.h"

GameplayController* GameplayController::instance = nullptr;

namespace {

// Seconds of intro scroll per row of the level map.
constexpr float kScrollSecondsPerRow = 0.15f;
// The fast scroll plays the rest of the intro this many times as fast.
constexpr float kFastScrollFactor = 2.5f;
constexpr float kIntroDelay = 0.5f;

// Null when there is no main camera or it carries no MovingQueue; callers must allow for both.
MovingQueue* CameraMover() {
    engine::Camera* camera = engine::Camera::main();
    return camera ? camera->gameObject().GetComponent<MovingQueue>() : nullptr;
}

// Accepts an unset reference, so a scene may leave out HUD objects that the set-up switches.
void SetActive(const engine::Ref<engine::GameObject>& object, bool active) {
    if (object) object->SetActive(active);
}

}  // namespace

void GameplayController::Awake() {
    instance = this;
}

void GameplayController::OnDestroy() {
    // Clears the pointer only if it is still this one, so a controller that woke later stays
    // registered.
    if (instance == this) instance = nullptr;
}

// Takes the bubble out of the board's list; the bubble itself is not destroyed here.
void GameplayController::ForgetAttachedBubble(Bubble& bubble) {
    if (!_bubbleBoard) return;
    if (auto* list = _bubbleBoard->getBubbleList()) std::erase(*list, engine::Ref<Bubble>(&bubble));
}

// --- What the board reads and reports --------------------------------------------------------

play::PlayState GameplayController::State() const {
    // A copy of the values at this moment; a caller that needs later ones must ask again.
    return {.gameStarted = gameStarted,
            .gameEnded = gameEnded,
            .gamePaused = gamePaused,
            .CurrentScore = CurrentScore,
            .EndlessTargetScore = EndlessTargetScore,
            .ComboCount = ComboCount};
}

namespace {
// Joins several lambdas into one callable, so that std::visit picks the handler by the event's
// type. An event type that no handler accepts fails to compile.
template <class... Handlers>
struct Overloaded : Handlers... {
    using Handlers::operator()...;
};
template <class... Handlers>
Overloaded(Handlers...) -> Overloaded<Handlers...>;
}  // namespace

// Turns the board's events into controller state. A queue recheck and a field move only raise
// flags here; the recheck is done by the next Update that reaches it during play, so several
// reports in one frame cost one recheck.
void GameplayController::Report(const play::Event& event) {
    namespace ev = play::event;
    std::visit(Overloaded{
                   [this](const ev::ComboSet& e) { SetComboCount(e.count); },
                   [this](ev::ComboBroken) { ComboCount = 0; },
                   [this](const ev::Reward& e) { GiveComboReward(e.drop, e.size); },
                   [this](ev::SquirrelFreed) { IncreaseSquirrel(); },
                   [this](const ev::LowestBubble& e) { LowestBubblePos = e.y; },
                   [this](ev::QueueToRecheck) { needUpdateBullet = true; },
                   [this](ev::FieldMoved) { needUpdateArrowPosition = true; },
                   [this](ev::Won) { AnnounceVictory(); },
                   [this](ev::Lost) { AnnounceDefeated(); },
               },
               event);
}

// Moves a bubble between the controller's lists according to what became of it. An attached one
// leaves the flying list; burst and falling ones are queued, and Update runs ExecuteBubbleLists
// while either queue has entries.
void GameplayController::HandOver(const BubbleHandoff& handoff) {
    switch (handoff.kind) {
        case BubbleHandoff::Kind::Attached:
            std::erase(_flyingBubbles, handoff.bubble);
            break;
        case BubbleHandoff::Kind::Burst:
            AddBubbleToKillList(handoff.bubble);
            break;
        case BubbleHandoff::Kind::Fall:
            AddBubbleToDropList(handoff.bubble);
            break;
    }
}

namespace {
// Poses of the throw prepared at load: twice a frame's rate, so that the poses of throws that
// start at any moment of a frame are among them.
constexpr float kThrowPrepareStep = 1.0f / 120;
}  // namespace

// The order matters: the menus are found first because both level set-up and the missing-level
// report use them, the level data is loaded before the set-up reads its tables, and the set-up
// creates the board that is initialised further down. The intro does not start here; Update starts
// it once the board reports that loading is done.
void GameplayController::Start() {
    FindSceneControllers();
    // The effect position comes from the third child, so the count is checked before GetChild(2).
    if (SquirrelCounter && SquirrelCounter->transform().childCount() > 2)
        GlobalData::POSITION_STAR_EFFECT = SquirrelCounter->transform().GetChild(2)->position();
    StartGameMusic();
    GlobalData::LoadLevelData();

    if (GlobalData::gameMode == GlobalData::GameMode::PUZZLE_MODE)
        SetUpPuzzleLevel(GlobalData::GetCurrentLevel());
    else
        SetUpEndlessLevel();

    if (ThirdPartyLibs::instance) ThirdPartyLibs::instance->showBanner();
    SetLevelLabels();
    UpdateHUD();
    CounterPet();
    // With this flag clear, Update keeps polling the board and then starts the intro.
    allLoadingDone = false;
    gameStarted = false;
    gameEnded = false;

    // The throw's turned parts are made now rather than on the cat's first throws.
    if (cat) cat->Prepare(std::string(GlobalData::STATE_CAT_THROW), kThrowPrepareStep);
    if (_bubbleBoard) _bubbleBoard->InitBubbleBoard();
    // Asked only after InitBubbleBoard, directly above, has run.
    if (_bubbleBoard && _bubbleBoard->isLevelMissing()) ReportMissingLevel(GlobalData::GetCurrentLevel());
    _usingArrow = false;
    if (_shootArrow) {
        // UpdateArrow goes through the dots that CreateDots makes, so it comes second.
        _shootArrow->CreateDots();
        _shootArrow->UpdateArrow();
    }
}

void GameplayController::FindSceneControllers() {
    gameSceneController = scene().FindObjectOfType<GameMenus>(true);
}

void GameplayController::StartGameMusic() {
    AudioHelper::ChangeMusic(BaseManager::globalMenuMusic, BaseManager::globalGameMusic,
                             BaseManager::GetInstance()->gameMusic, "Audio-GameMusic");
}

// Makes the board from its template and logs which step failed, a missing template or one that
// built nothing. Either way _bubbleBoard stays unset, and Update then never starts the intro.
void GameplayController::CreateBoard(const BoardTemplate& board, const std::string& mode) {
    if (board) _bubbleBoard = scene().Instantiate(board);
    if (!board)
        engine::Log::Write("GameplayController: the scene has no " + mode +
                           " board template; play cannot begin");
    else if (!_bubbleBoard)
        engine::Log::Write("GameplayController: the " + mode +
                           " board template made no board; play cannot begin");
    // Fills in the link only when the template did not set one itself.
    if (_bubbleBoard && !_bubbleBoard->_gameplayController) _bubbleBoard->_gameplayController = this;
}

// Sets the squirrel quota, the shots and the star scores, either from the made level being played
// or from the tables by level number. A missing table row is logged and leaves the present values
// standing.
void GameplayController::SetUpPuzzleLevel(int level) {
    CreateBoard(ModePuzzlePrefab, "puzzle");

    if (const std::optional<MadeLevel>& made = MadeLevel::playing) {
        // A made level brings its own table rows, and its stock is as they say.
        RequiredSquirrel = made->requiredSquirrels;
        RemainBubbleShoot = made->shots;
        for (int i = 0; i < 3; ++i) StarTargets[i] = made->starScores[i];
    } else {
        if (auto require = GlobalData::LevelRequire.find(level); require != GlobalData::LevelRequire.end())
            RequiredSquirrel = require->second;
        else
            engine::Log::Write("GameplayController: no squirrel requirement for level " +
                               std::to_string(level));

        if (auto target = GlobalData::StarTarget.find(level); target != GlobalData::StarTarget.end()) {
            // Column 0 of the row is the input for the shot count; columns 1 to 3 are the star
            // scores, hence the i + 1 below.
            RemainBubbleShoot = play::LevelShots(level, target->second[0]);
            for (int i = 0; i < 3; ++i) StarTargets[i] = target->second[i + 1];
        } else {
            engine::Log::Write("GameplayController: no shots and star targets for level " +
                               std::to_string(level));
        }
    }

    const int span = StarBarSpan();
    for (int i = 0; i < 3; ++i) {
        // With star scores 1000, 2000 and 3000 the span is 3450, which puts the flags at about
        // 0.29, 0.58 and 0.87 of the bar. A zero span gives 0 instead of a division by zero. The
        // rate is stored before the flag is checked, so it holds even without a flag object.
        starRate[i] = span > 0 ? static_cast<float>(StarTargets[i]) / static_cast<float>(span) : 0.0f;
        if (!StarTargetFlags[i]) continue;
        if (auto* rect = StarTargetFlags[i]->GetComponent<engine::RectTransform>())
            rect->anchoredPosition = {starRate[i] * STAR_BAR_WIDTH, rect->anchoredPosition.y};
    }
    if (gameSceneController) gameSceneController->ClearUnlockedLevel();
}

void GameplayController::SetUpEndlessLevel() {
    // The list is static and outlives the scene, so figures from an earlier endless level would
    // still count as lined up.
    LittleSquirrelController::publicList.clear();
    CreateBoard(ModeEndlessPrefab, "endless");

    // Neither number comes from a table in this mode; both hold -1, and the objects for remaining
    // bubbles and squirrels are hidden below.
    RequiredSquirrel = -1;
    RemainBubbleShoot = -1;
    SetActive(BubbleRemainBoard, false);
    SetActive(SquirrelCounter, false);
    SetActive(SplitBar, true);
    if (RECT_ScoreBoard) RECT_ScoreBoard->anchoredPosition = {101, -40};
    if (RECT_ProgressBar) RECT_ProgressBar->anchoredPosition = {-80, -40};
    for (const auto& flag : StarTargetFlags) SetActive(flag, false);
    EndlessLastScore = 0;
    // The first goal is stage 0's target, set here so that State() reports it from the beginning.
    EndlessTargetScore = play::endless::StageTarget(0);
}

// A made level shows its own name as it stands; other levels put their number into the translated
// pattern.
void GameplayController::SetLevelLabels() {
    const std::string label =
        MadeLevel::playing
            ? MadeLevel::playingName
            : engine::Fill(engine::Tr("Level : %s"), {std::to_string(GlobalData::GetCurrentLevel())});
    for (const auto& text : txtLevelLabels)
        if (text) text->text = label;
}

void GameplayController::ReportMissingLevel(int level) {
    // This flag keeps Update from starting the intro and makes the back key leave the level
    // instead of pausing.
    outcome.levelMissing = true;
    // A made level is there, only empty: the editor's rules said so already.
    const std::string message = MadeLevel::playing
                                    ? MadeLevel::playingName + " has no bubble to play"
                                    : "Level " + std::to_string(level) + " is missing from this installation";
    engine::Log::Write(message);
    SetPauseButtonInteractable(false);
    // The log line stays untranslated; only the menu's text for a numbered level goes through
    // translation. It is set before the menu opens.
    if (gameSceneController)
        gameSceneController->SetMissingLevelMessage(
            MadeLevel::playing ? message
                               : engine::Fill(engine::Tr("Level %s is missing\nfrom this installation"),
                                              {std::to_string(level)}));
    OpenMenu(EndMenu(GameMenus::EndMenu::MissingLevel));
}

// The bar's full length in points: the third star's score plus 15 percent, so that star sits short
// of the end. Integer division drops the fraction: 3333 gives 3333 + 499 = 3832.
int GameplayController::StarBarSpan() const {
    return StarTargets[2] + StarTargets[2] * 15 / 100;
}

// --- The start sequence ----------------------------------------------------------------------

engine::Sequence GameplayController::StartTheGamePhase1() {
    // Set before the first wait, because Update starts this sequence whenever it finds the flag
    // clear. From here on Update tests for a tap that skips the intro.
    allLoadingDone = true;
    co_await engine::WaitSeconds(kIntroDelay);

    MapData* map = _bubbleBoard ? _bubbleBoard->getMapData() : nullptr;
    // A map of 40 rows scrolls for 6 seconds; without a map the scroll takes no time.
    camMoveTime = map ? static_cast<float>(map->MapSizeY) * kScrollSecondsPerRow : 0.0f;
    MoveCameraToPlayHeight(camMoveTime);
    co_await engine::WaitSeconds(camMoveTime);

    // Ends the skip test, so a late tap cannot start the second phase again.
    startGamePhase1Ended = true;
    StartSequence(StartTheGamePhase2());
}

// Finishes the scroll at the faster rate and then opens play. It is reached from the end of phase
// 1, with little or nothing left to scroll, or from CutIntroShort at any point before that.
engine::Sequence GameplayController::StartTheGamePhase2() {
    MovingQueue* mover = CameraMover();
    // The running glide is stopped before TimeMoved is read, and a new one covers the rest.
    if (mover) mover->StopAllSequences();
    const float moved = mover ? mover->TimeMoved : camMoveTime;
    // For a 6 second scroll cut after 1 second, (6 - 1) / 2.5 leaves 2 seconds. Frame times can
    // add up to slightly more than the planned time, so the result is held at zero or above.
    // Without a mover nothing is left and play opens at once.
    const float rest = std::max(0.0f, (camMoveTime - moved) / kFastScrollFactor);
    MoveCameraToPlayHeight(rest);
    co_await engine::WaitSeconds(rest);

    // Lets Update take its playing branch and makes pausing possible.
    gameStarted = true;
    CreateBubbleBullet(0);
}

// Glides only the height, to y 0, and keeps the camera's x and z. Does nothing without a camera or
// a mover, though the callers still wait out the time.
void GameplayController::MoveCameraToPlayHeight(float seconds) {
    engine::Camera* camera = engine::Camera::main();
    MovingQueue* mover = CameraMover();
    if (!camera || !mover) return;
    const engine::Vec3 at = camera->transform().position();
    mover->moveTo({at.x, 0, at.z}, seconds, {0, 0, 0});
}

// A tap in the aiming area during the intro scroll cuts it short; the first touch that
// began this frame decides, and the mouse counts as well.
void GameplayController::RunSkipTest() {
    if (startGamePhase1Ended) return;
    const bool mouseHit = engine::Input::GetMouseButtonDown(0) &&
                          HitsArea(engine::Vec3(engine::Input::mousePosition()), touchableArea);
    bool cut = mouseHit;
    for (int i = 0; i < engine::Input::touchCount(); ++i) {
        const engine::Touch touch = engine::Input::GetTouch(i);
        if (touch.phase != engine::TouchPhase::Began) continue;
        // A mouse hit is kept, so a touch outside the area does not cancel it.
        cut = mouseHit || HitsArea(engine::Vec3(touch.position), touchableArea);
        break;
    }
    if (cut) CutIntroShort();
}

void GameplayController::CutIntroShort() {
    startGamePhase1Ended = true;
    // Phase 1 may still be waiting; left running, it would start phase 2 a second time. This has
    // to come before the new sequence starts, or it would be stopped too.
    StopAllSequences();
    StartSequence(StartTheGamePhase2());
}

// --- The frame tick --------------------------------------------------------------------------

void GameplayController::Update() {
    // Ended and paused levels also fall into the branch below, where the skip test returns at once
    // because the intro is over.
    const bool playing = gameStarted && !gameEnded && !gamePaused;
    if (!playing) {
        if (!allLoadingDone && !outcome.levelMissing && _bubbleBoard && _bubbleBoard->isDoneLoading())
            StartSequence(StartTheGamePhase1());
        else if (allLoadingDone)
            RunSkipTest();
    } else {
        if (!_waitingBubble) CreateBubbleBullet(0);
        // Loading needs a waiting bubble that has come to rest; one still moving is left for a
        // later frame.
        if (!_loadedBubble && _waitingBubble && !_waitingBubble->isMoving) LoadBubbleBullet();
        UpdateFlyingBubbles();
        // Comes after the flights, so a recheck requested while they are stepped is served in the
        // same frame.
        if (needUpdateBullet) UpdateBulletBubbles();
        UpdateTouchInput();
        UpdateKeyInput();
        // Comes after both inputs, so the guide can follow an aim changed in this frame.
        UpdateArrow();
    }
    // Stands outside the playing branch, so queued bursts and falls are still carried out after
    // the level has ended or while it is paused.
    if (!KillList.empty() || !DropList.empty()) ExecuteBubbleLists();
    UpdateHUD();
    // Without a board play never begins; the back key still opens the pause menu, the way out.
    // A missing level's way out is its message's button, and the back key does the same.
    // Escape and the pad's Start open and close the pause menu; a window that goes to the
    // background opens it (a phone game pauses when it leaves the screen) but never closes it.
    using engine::Input;
    using engine::Key;
    const bool back = Input::GetKeyDown(Key::Escape) && gameSceneController;
    const bool toggle =
        (Input::GetKeyDown(Key::Escape) || Input::GetKeyDown(Key::Pause)) && gameSceneController;
    // PauseGame closes a menu that is open, so losing focus counts only while the game is not
    // paused.
    const bool toBackground = Input::LostFocus() && !gamePaused && gameSceneController;
    // During the intro a board exists but play has not started, so neither the keys nor a lost
    // focus open the menu.
    const bool pausable = (gameStarted || !_bubbleBoard) && !gameEnded;
    if (back && outcome.levelMissing)
        gameSceneController->GoToHomeScene();
    else if (pausable && !outcome.levelMissing && (toggle || toBackground))
        gameSceneController->PauseGame();
}

void GameplayController::SetState(const std::string& name, bool isLoop) {
    if (cat) cat->AnimationState().SetAnimation(0, name, isLoop);
}

// --- Screen points and areas -----------------------------------------------------------------

engine::Vec3 GameplayController::ScreenToWorld(engine::Vec3 screenPoint) {
    engine::Camera* camera = engine::Camera::main();
    // Without a main camera the screen point is returned unchanged.
    return camera ? camera->ScreenToWorldPoint(screenPoint) : screenPoint;
}

bool GameplayController::HitsArea(engine::Vec3 screenPoint,
                                  const engine::Ref<engine::Collider2D>& area) const {
    return HitsWorldArea(ScreenToWorld(screenPoint), area);
}

// A point hits the area only when the physics query returns that very collider; if it returns
// another one at the same point, this is a miss.
bool GameplayController::HitsWorldArea(engine::Vec3 worldPoint,
                                       const engine::Ref<engine::Collider2D>& area) const {
    // An unset area must be refused here, or it would compare equal to a query that found nothing.
    if (!area) return false;
    return engine::Physics2D::OverlapPoint(worldPoint.xy()) == area.Get();
}

// --- Summaries -------------------------------------------------------------------------------

int GameplayController::ShotsShown() const {
    // Bubbles already waiting or loaded are added to the stock: 5 in stock with both places filled
    // shows 7.
    return RemainBubbleShoot + (_waitingBubble ? 1 : 0) + (_loadedBubble ? 1 : 0);
}
