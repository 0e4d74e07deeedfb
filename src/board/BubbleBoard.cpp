#include "board/BubbleBoard.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>

#include "bubble/Bubble.h"
#include "bubble/BubbleKind.h"
#include "level/GlobalData.h"
#include "level/MadeLevel.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/core/Transform.h"
#include "platform/render/Camera.h"

using engine::Ref;
using engine::Vec3;

namespace {
constexpr float R = BoardGeometry::R;
constexpr int RANDOM_COLOUR_CELL = BubbleKind::RANDOM_COLOUR;
// The camera starts this far above the board's top limit for the intro scroll.
constexpr float CAMERA_LEAD = 1.5f;
}  // namespace

void BubbleBoard::InitBubbleBoard() {
    didFinishLoading = false;
    mapData = MapData();
    if (MadeLevel::playing)
        mapData.LoadGrid(MadeLevel::playing->grid);
    else
        mapData.LoadData(GlobalData::GetCurrentLevel());

    // The lowest row sits on the bottom limit; a short level hangs from the top limit.
    float height = R * static_cast<float>(mapData.MapSizeY - 1) + PlayField::BotLimit;
    if (height < PlayField::TopLimit) height = PlayField::TopLimit;
    const Vec3 at = transform().position();
    transform().SetPosition({at.x + GetMapDisplacement(), height, at.z});

    if (engine::Camera* camera = engine::Camera::main()) {
        engine::Transform& cam = camera->transform();
        const Vec3 c = cam.position();
        cam.SetPosition({c.x, std::max(height + PlayField::TopLimit + CAMERA_LEAD, 0.0f), c.z});
    }

    currentLoadState = 0;
    UpdateLoadingMap();
}

float BubbleBoard::GetMapDisplacement() {
    return BoardGeometry::PuzzleDisplacement(mapData);
}

bool BubbleBoard::HasPlainColourEntry() const {
    return std::any_of(mapData.BubbleData.begin(), mapData.BubbleData.end(),
                       [](const MapData::Entry& e) { return IsColour(e.kind); });
}

int BubbleBoard::DrawRandomCellColour() const {
    // Favours the colours the level uses most; only called when the level has one.
    const int n = static_cast<int>(mapData.BubbleData.size());
    int v = RANDOM_COLOUR_CELL;
    while (!IsColour(v)) v = mapData.BubbleData[engine::Random::Range(0, n)].kind;
    return v;
}

void BubbleBoard::UpdateLoadingMap() {
    const int n = static_cast<int>(mapData.BubbleData.size());
    const int s = currentLoadState;
    const int level = GlobalData::GetCurrentLevel();
    if (s >= n) {
        if (n == 0) engine::Log::Write("Level " + std::to_string(level) + " has no bubble");
        FinishLoading();
        return;
    }
    const bool canDrawColour = HasPlainColourEntry();
    bool reportedNoColour = false;
    // Each bad kind code logs its lines; a damaged level must not flood the log.
    engine::LogLimit limit("Level " + std::to_string(level));
    for (int i = 0; i < bubbleCreatePerFrame; ++i) {
        const MapData::Entry& e = mapData.BubbleData[s + i];
        int v = e.kind;
        if (v == RANDOM_COLOUR_CELL && !canDrawColour) {
            if (!reportedNoColour)
                engine::Log::Write(
                    "Level " + std::to_string(level) +
                    " has random colour cells but no plain colour to draw from; they stay empty");
            reportedNoColour = true;
        } else {
            if (v == RANDOM_COLOUR_CELL) v = DrawRandomCellColour();
            if (const Ref<Bubble> bubble = CreateBubbleAt(e.x, e.y, v)) bubble->counterID = s + i;
        }
        currentLoadState = s + i + 1;
        if (s + i + 1 >= n) {
            FinishLoading();
            return;
        }
    }
}

// A level without bubbles is bad data: an empty field would be won at once, so the game
// screen reports the level missing instead of starting play on it.
void BubbleBoard::FinishLoading() {
    didFinishLoading = true;
    levelMissing = _bubbleList.empty();
}

void BubbleBoard::Update() {
    // A level of more entries than one loading call creates goes on loading, a call a frame,
    // before play can begin.
    if (!didFinishLoading) {
        UpdateLoadingMap();
        return;
    }
    BoardObserver* ctrl = _gameplayController.Get();
    // The pause menu does not stop the board: a moving field finishes its glide.
    if (!ctrl || !ctrl->State().gameStarted || ctrl->State().gameEnded) return;

    if (needUpdateBoard) {
        needUpdateBoard = false;
        needUpdateMoving = true;
        UpdateProcessList();
        UpdateWinLose();
    }
    if (!ctrl->FlyingBubbles().empty() || needUpdateMoving) {
        UpdateBoardedBubbles();
        if (needUpdateMoving) {
            UpdateMoving();
            ctrl->Report(play::event::FieldMoved{});
        }
    }
    if (!ctrl->FlyingBubbles().empty()) {
        // The field may have moved above.
        UpdateBoardedBubbles();
        UpdateFlyingBubble();
    }
}

void BubbleBoard::UpdateBoardedBubbles() {
    lowestBubblePos = transform().position().y;
    lowestBubbleY = 0;
    for (const Ref<Bubble>& b : _bubbleList) {
        if (!b) continue;
        const float y = b->transform().position().y;
        if (y < lowestBubblePos) {
            lowestBubblePos = y;
            lowestBubbleY = static_cast<float>(b->_positionY);
        }
    }
    if (BoardObserver* ctrl = _gameplayController.Get())
        ctrl->Report(play::event::LowestBubble{lowestBubblePos});
}

void BubbleBoard::UpdateFlyingBubble() {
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

play::ContactBounds BubbleBoard::FlightBounds() const {
    // A shot above the board's own top row attaches there at once.
    return {.lowest = lowestBubblePos, .top = transform().position().y};
}

void BubbleBoard::AddFlyingBubble(Ref<Bubble> b) {
    if (!b) return;
    const std::optional<BoardGeometry::Cell> cell = FindFreeCell(*b, {.columns = true, .maxRow = 0});
    if (!cell) return;
    TakeOffFlight(*b);
    AttachAt(*b, *cell);
    b->PlayHitAnim(b->transform().position());
    RunNeighbourEffects(*b, true);
    needUpdateBoard = true;
    _lastFlyingBubble = b;
}

void BubbleBoard::ProcessLastShot(Bubble& shot) {
    if (IsColour(shot.ID))
        ScoreColourShot(shot, std::numeric_limits<int>::max());
    else if (shot.ID == BubbleKind::RAINBOW)
        ApplyRainbowShot(shot);
    else if (shot.ID == BubbleKind::BOMB)
        ApplyBombShot(shot);
}

void BubbleBoard::UpdateProcessList() {
    if (const Ref<Bubble> shot = _lastFlyingBubble) {
        ProcessLastShot(*shot);
        _lastFlyingBubble = nullptr;
        UpdateChangingBubbles();
    }
    BurstAndDrop();
}

void BubbleBoard::UpdateMoving() {
    using PF = PlayField;
    const float depth = -R * lowestBubbleY;
    const float target =
        PF::TopLimit - PF::BotLimit <= depth ? PF::BotLimit - R * lowestBubbleY : PF::TopLimit;
    const Vec3 at = transform().position();
    const float d = at.y - target;
    if (std::fabs(d) <= movingspeed) {
        transform().SetPosition({at.x, target, at.z});
        needUpdateMoving = false;
    } else {
        transform().SetPosition({at.x, at.y + (d > 0 ? -movingspeed : movingspeed), at.z});
    }
}

void BubbleBoard::UpdateWinLose() {
    BoardObserver* ctrl = _gameplayController.Get();
    if (!ctrl) return;
    if (!HasLiveBubble())
        ctrl->Report(play::event::Won{});
    else if (!ctrl->HasAnyChance())
        ctrl->Report(play::event::Lost{});
}
