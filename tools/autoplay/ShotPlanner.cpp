#include "ShotPlanner.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <utility>

#include "board/BoardGeometry.h"
#include "board/BubbleBoardBase.h"
#include "board/BubbleBoardEndless.h"
#include "bubble/Bubble.h"
#include "gameplay/GameplayController.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/render/Camera.h"
#include "play/Bot.h"
#include "play/Drift.h"
#include "play/Flight.h"

namespace {
using GC = GameplayController;
using engine::Vec3;

constexpr float R = BoardGeometry::R;
// The aim directions swept, as the aiming area is searched.
constexpr float PI = 3.1415927f;
constexpr int MAX_FLIGHT_FRAMES = 2000;
constexpr int MAX_STEPS_BACK = 20000;
constexpr float MIN_STEP_BACK_Y = 0.001f;  // the board's own guard
constexpr float AIM_REACH = 9;
constexpr float AIM_PITCH = 0.05f;
// Frames from the planning to the bubble's first flight step: the press, the release and the
// throw's 0.1 s wait. The endless field comes down meanwhile.
constexpr int THROW_DELAY_FRAMES = 9;

Vec3 SlotPosition(const GameplayController& ctrl) {
    return ctrl.LoadedPosition ? ctrl.LoadedPosition->transform().position() : Vec3{};
}
}  // namespace

ShotPlanner::ShotPlanner(GameplayController& controller, float stepDegrees)
    : ctrl_(controller),
      board_(dynamic_cast<BubbleBoardBase*>(controller._bubbleBoard.Get())),
      endless_(dynamic_cast<BubbleBoardEndless*>(controller._bubbleBoard.Get())),
      step_(stepDegrees) {
    FindAims();
}

// The point the mouse is put at goes to the screen and back; the throw uses what comes back.
bool ShotPlanner::AimAt(float angle, Aim& aim) const {
    const Vec3 slot = SlotPosition(ctrl_);
    const Vec3 direction{std::cos(angle * PI / 180), std::sin(angle * PI / 180), 0};
    float first = -1, last = -1;
    for (float t = AIM_PITCH; t <= AIM_REACH; t += AIM_PITCH) {
        if (!ctrl_.HitsWorldArea(slot + direction * t, ctrl_.touchableArea)) continue;
        if (first < 0) first = t;
        last = t;
    }
    if (first < 0) return false;
    Vec3 point = slot + direction * ((first + last) / 2);
    if (const engine::Camera* camera = engine::Camera::main())
        point = camera->ScreenToWorldPoint(camera->WorldToScreenPoint(point));
    if (!ctrl_.HitsWorldArea(point, ctrl_.touchableArea)) return false;
    aim.point = point;
    aim.angle = play::flight::AimAngle(slot, point);
    return true;
}

void ShotPlanner::FindAims() {
    for (float angle = 0; angle <= 180; angle += step_) {
        Aim aim;
        if (AimAt(angle, aim)) aims_.push_back(aim);
    }
}

float ShotPlanner::DriftPerFrame() const {
    if (!endless_) return 0;
    return play::drift::DownPerFrame(
        {.pullDownTime = endless_->pullDownTime, .moveBackTime = endless_->moveBackTime},
        endless_->lowestBubblePos);
}

play::ContactField ShotPlanner::Snapshot() const {
    play::ContactField field;
    if (!board_) return field;
    for (const engine::Ref<Bubble>& b : board_->_bubbleList)
        if (b) field.Add(b->transform().position(), b->_positionX, b->_positionY, b->linkedBubbles.size());
    field.Seal();
    return field;
}

ShotPlanner::Landing ShotPlanner::Fly(const Aim& aim) const {
    return FlyOn(aim, Snapshot());
}

ShotPlanner::Landing ShotPlanner::FlyOn(const Aim& aim, const play::ContactField& field) const {
    Landing landing;
    if (!board_) return landing;
    Vec3 v = play::flight::Velocity(aim.angle, ctrl_.FlyingSpeedDiv);
    Vec3 pos = ctrl_._loadedBubble ? ctrl_._loadedBubble->transform().position() : SlotPosition(ctrl_);
    const engine::Transform& boardTransform = board_->transform();
    const float top = boardTransform.position().y;
    const float lowest = board_->lowestBubblePos;
    const float drift = DriftPerFrame();

    for (int frame = 1; frame <= MAX_FLIGHT_FRAMES; ++frame) {
        if (!play::flight::Step(pos, v)) return landing;
        // The board's contact test, against the field as it will stand then: an endless field
        // has come down meanwhile, so the bubble meets it higher up by the drift so far.
        const Vec3 seen = pos + Vec3{0, drift * static_cast<float>(THROW_DELAY_FRAMES + frame), 0};
        if (seen.y < lowest - R) continue;
        const bool aboveTop = endless_ ? seen.y > endless_->highestBubblePos : seen.y > top;
        if (!(aboveTop || field.Meets(seen))) continue;

        // The board's search for a free cell, stepping back along the path.
        const bool leftStart = board_->mapData.isStartWithLeft;
        Vec3 back{v.x / 10, v.y / 10, 0};
        if (!(back.y >= MIN_STEP_BACK_Y)) back.y = R / 10;
        pos = seen;
        for (int i = 0; i < MAX_STEPS_BACK; ++i) {
            const Vec3 local = boardTransform.InverseTransformPoint(pos);
            int y = BoardGeometry::RowOf(local.y);
            const float p = local.x - BoardGeometry::RowShift(y, leftStart);
            int x = BoardGeometry::RoundToEven(p / R);
            if (!endless_) x = std::clamp(x, 0, 9);
            y = std::min(y, endless_ ? endless_->_currentRowCount - 1 : 0);
            if (!field.Taken(x, y)) return {.attached = true, .x = x, .y = y, .frames = frame};
            pos = pos - back;
            play::flight::Bounce(pos.x, back.x);
        }
        return landing;
    }
    return landing;
}

std::vector<ShotPlanner::Move> ShotPlanner::Rank(int shotId) {
    std::vector<Move> moves;
    if (!board_ || !ctrl_._bubbleBoard) return moves;
    const BoardModel model = FieldFromBoard(*ctrl_._bubbleBoard);
    // Endless squirrels never win anything.
    const int squirrelsLeft =
        endless_ ? 1 << 30 : std::max(1, ctrl_.RequiredSquirrel - ctrl_.CurrentSquirrel);

    std::vector<Landing> landings;
    const play::ContactField field = Snapshot();
    for (const Aim& aim : aims_) landings.push_back(FlyOn(aim, field));
    const play::bot::AimRuns runs = play::bot::RunsOf(landings);
    for (const auto& [cell, run] : runs.longest) {
        Move move;
        const int middle = run.first + run.second / 2;
        move.aim = aims_[middle];
        move.landing = landings[middle];
        move.outcome = model.Land(cell.first, cell.second, shotId, ctrl_.ComboCount, squirrelsLeft);
        move.aimsToCell = runs.aims.at(cell);
        move.value = play::bot::Value(move.outcome, cell.second) + play::bot::RunBonus(run.second);
        moves.push_back(move);
    }
    std::stable_sort(moves.begin(), moves.end(),
                     [](const Move& a, const Move& b) { return a.value > b.value; });
    return moves;
}
