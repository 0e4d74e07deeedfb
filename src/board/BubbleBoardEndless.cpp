#include "board/BubbleBoardEndless.h"

#include <algorithm>
#include <string>

#include "bubble/Bubble.h"
#include "bubble/BubbleKind.h"
#include "bubble/ObjectManager.h"
#include "platform/anim/Animator.h"
#include "platform/core/GameObject.h"
#include "platform/core/Random.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"

using engine::Ref;
using engine::Vec3;

namespace {
constexpr float R = BoardGeometry::R;
// The touch reaches the bubbles within two links of the shot.
constexpr int TOUCH_REACH = 2;

// The engine's seeded random numbers as the rules' random source.
class EngineRandom final : public play::RandomSource {
public:
    int Range(int low, int high) override { return engine::Random::Range(low, high); }
};

std::string TouchedState(int id) {
    return "Touched-ID-" + std::to_string(id);
}
}  // namespace

// --- Loading ---------------------------------------------------------------------------------

void BubbleBoardEndless::Start() {
    dangerTimer = DANGER_TIME;
    BubbleBoardBase::Start();
}

void BubbleBoardEndless::InitBubbleBoard() {
    didFinishLoading = false;
    mapData = MapData();
    mapData.LoadEndlessMapData();
    const Vec3 at = transform().position();
    // The height is absolute but the x offset is added to the current position, so a second call
    // would shift the field sideways again.
    transform().SetPosition({at.x + GetMapDisplacement(), START_HEIGHT, at.z});
    _currentRowCount = 0;
    currentLoadState = 0;
}

float BubbleBoardEndless::GetMapDisplacement() {
    return R / 2;
}

void BubbleBoardEndless::UpdateLoadingMap() {
    const int s = currentLoadState;
    for (int k = 0; k < loadingRowsPerFrame; ++k) {
        CreateBubbleRow();
        currentLoadState = s + k + 1;
        // With the defaults, one row per frame and ten rows, the tenth call reaches 10 and ends
        // the loading. The flag is set after the last row is built, so that row still gets plain
        // colours.
        if (currentLoadState >= initBubbleRow) {
            didFinishLoading = true;
            return;
        }
    }
}

play::endless::Rates BubbleBoardEndless::Rates() const {
    return {.thunder = THUNDER_RATE,
            .plasma = PLASMA_RATE,
            .changing = CHANGING_RATE,
            .iron = IRON_RATE,
            .squirrel = SQUIRREL_RATE};
}

void BubbleBoardEndless::CreateBubbleRow() {
    // The row rule is the model's (play/Endless.h); the engine's seeded numbers feed it, a
    // cell's colour then its specials, cell by cell as the bubbles are made.
    EngineRandom random;
    const play::endless::Rates rates = Rates();
    for (int x = 0; x < _bubbleEachRow; ++x)
        CreateBubbleAt(x, _currentRowCount,
                       play::endless::DrawCell(random, bubbleTypes, didFinishLoading, rates));
    ++_currentRowCount;
}

void BubbleBoardEndless::increaseBubbleType() {
    bubbleTypes = play::endless::OneColourMore(bubbleTypes);
}

// --- The frame tick --------------------------------------------------------------------------

void BubbleBoardEndless::Update() {
    BoardObserver* ctrl = _gameplayController.Get();
    if (ctrl && ctrl->State().gameStarted && !ctrl->State().gameEnded && !ctrl->State().gamePaused) {
        if (needUpdateBoard) {
            needUpdateBoard = false;
            needUpdateMoving = true;
            UpdateProcessList();
            UpdateWinLose();
        }
        UpdateBoardedBubbles();
        UpdateMoving();
        ctrl->Report(play::event::FieldMoved{});
        if (!ctrl->FlyingBubbles().empty()) UpdateFlyingBubble();
    }
    if (!didFinishLoading) UpdateLoadingMap();
}

void BubbleBoardEndless::UpdateBoardedBubbles() {
    lowestBubblePos = PlayField::TopWall;
    highestBubblePos = PlayField::BotWall;
    for (const Ref<Bubble>& b : _bubbleList) {
        if (!b) continue;
        const float y = b->transform().position().y;
        if (y < lowestBubblePos) {
            lowestBubblePos = y;
            lowestBubbleY = b->_positionY;
        }
        if (y > highestBubblePos) highestBubblePos = y;
    }
    if (BoardObserver* ctrl = _gameplayController.Get())
        ctrl->Report(play::event::LowestBubble{lowestBubblePos});
    // A row is added as soon as the top row has come below the screen's top edge: it starts one
    // pitch higher, wholly above the screen, and slides in with the field.
    if (highestBubblePos < PlayField::TopWall) CreateBubbleRow();
}

void BubbleBoardEndless::MoveBoard(float dy) {
    const Vec3 at = transform().position();
    transform().SetPosition({at.x, at.y + dy, at.z});
}

void BubbleBoardEndless::UpdateMoving() {
    play::drift::State drift{.pullDownTime = pullDownTime,
                             .moveBackTime = moveBackTime,
                             .dangerTimer = dangerTimer,
                             .onWarning = onWarning};
    const play::drift::Frame frame = play::drift::Advance(drift, lowestBubblePos, engine::Time::deltaTime());
    pullDownTime = drift.pullDownTime;
    moveBackTime = drift.moveBackTime;
    dangerTimer = drift.dangerTimer;
    onWarning = drift.onWarning;
    if (frame.rise != 0) MoveBoard(frame.rise);
    if (frame.lost)
        if (BoardObserver* ctrl = _gameplayController.Get()) ctrl->Report(play::event::Lost{});
}

// --- Shots -----------------------------------------------------------------------------------

void BubbleBoardEndless::UpdateFlyingBubble() {
    BoardObserver* ctrl = _gameplayController.Get();
    if (!ctrl) return;
    const play::ContactBounds bounds = FlightBounds();
    const BubbleList flying = ctrl->FlyingBubbles();
    // At most one bubble attaches per frame; the others are tested again next frame.
    for (const Ref<Bubble>& f : flying) {
        if (!f) continue;
        if (play::MeetsField(f->transform().position(), bounds,
                             [this](Vec3 p) { return MeetAnyBubble(p); })) {
            AddFlyingBubble(f);
            return;
        }
    }
}

play::ContactBounds BubbleBoardEndless::FlightBounds() const {
    // A shot that slipped through a gap above the top row would fly on for ever: it sticks in
    // the top row, where it came through. An empty field has no top row to stick in.
    if (_bubbleList.empty()) return {.lowest = lowestBubblePos};
    return {.lowest = lowestBubblePos, .top = highestBubblePos};
}

void BubbleBoardEndless::AddFlyingBubble(Ref<Bubble> b) {
    if (!b) return;
    // A column beyond 9 near the right wall stands. A row above the top row would be built
    // over by the next generated row, so the shot keeps to the rows that exist.
    const std::optional<BoardGeometry::Cell> cell =
        FindFreeCell(*b, {.columns = false, .maxRow = _currentRowCount - 1});
    if (!cell) return;
    TakeOffFlight(*b);
    AttachAt(*b, *cell);
    PlayTouchAnimations(*b);
    RunNeighbourEffects(*b, false);
    needUpdateBoard = true;
    _lastFlyingBubble = b;
}

void BubbleBoardEndless::PlayTouchAnimations(Bubble& b) {
    if (b.ShowingPart)
        if (auto* animator = b.ShowingPart->GetComponent<engine::Animator>()) {
            animator->SetEnabled(true);
            animator->SetTrigger("Touch");
            animator->Play(TouchedState(b.ID));
        }
    BubbleList touched;
    // Once the shot has a neighbour, the fill also returns the shot itself through the link back.
    GetConnectedBubble(b, touched, TOUCH_REACH, 1);
    const ObjectManager* parts = ObjectManager::instance;
    for (const Ref<Bubble>& n : touched) {
        if (!n || !n->ShowingPart) continue;
        auto* animator = n->ShowingPart->GetComponent<engine::Animator>();
        if (!animator) continue;
        animator->SetEnabled(true);
        const std::string& part = n->ShowingPart->name;
        // These three parts share one state name; the others have one for each ID.
        if (parts && (part == parts->TheChangingBubble.name || part == parts->TheRingSquirrel.name ||
                      part == parts->TheBlankBubble.name)) {
            animator->Play("Touched");
        } else {
            animator->Play(TouchedState(n->ID));
            animator->SetTrigger("Touch");
        }
    }
}

void BubbleBoardEndless::ApplyWildcardRainbow(Bubble& shot) {
    SyncField();
    bool joinsPair = false;
    int v = -1;
    if (const int n = NodeOf(shot); n >= 0) {
        v = field_.WildcardColour(n, joinsPair);
        WriteDelays();
    }
    if (joinsPair) {
        // It keeps its look and bursts with the pair as a shot of their colour.
        shot.ID = v;
        UpdateNodeKind(shot);
    } else {
        // No pair to join: it becomes a plain bubble of a neighbour's colour (or the board's).
        int colour = v != -1 ? v : GetRandomColor();
        if (!IsColour(colour)) colour = engine::Random::Range(1, bubbleTypes + 1);
        shot.ID = colour;
        shot.SetBubbleColor(shot.ID, true);
        UpdateNodeKind(shot);
        _lastFlyingBubble = nullptr;
    }
    // With a pair found the shot stays the last shot and bursts with it on the next frame.
    needUpdateBoard = true;
}

void BubbleBoardEndless::UpdateProcessList() {
    if (const Ref<Bubble> shot = _lastFlyingBubble) {
        if (IsColour(shot->ID)) {
            ScoreColourShot(*shot, COMBO_CAP);
            _lastFlyingBubble = nullptr;
        } else if (shot->ID == BubbleKind::RAINBOW) {
            ApplyWildcardRainbow(*shot);
        } else {
            if (shot->ID == BubbleKind::BOMB) ApplyBombShot(*shot);
            _lastFlyingBubble = nullptr;
        }
        // Runs only in passes with a shot, and before the burst step, while the queue still shows
        // which bubbles to leave alone.
        UpdateChangingBubbles();
    }
    // Outside the shot test, so bubbles queued without a shot burst too.
    BurstAndDrop();
}

void BubbleBoardEndless::UpdateWinLose() {
    BoardObserver* ctrl = _gameplayController.Get();
    if (!ctrl) return;
    const play::PlayState state = ctrl->State();
    if (state.CurrentScore >= state.EndlessTargetScore)
        ctrl->Report(play::event::Won{});
    else if (!ctrl->HasAnyChance())
        ctrl->Report(play::event::Lost{});
}
