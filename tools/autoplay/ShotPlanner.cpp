#include "ShotPlanner.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <utility>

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
#include "play/Game.h"

namespace {
using GC = GameplayController;
using engine::Vec3;

// The aim directions swept, as the aiming area is searched.
constexpr float PI = 3.1415927f;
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
    return FlyOn(aim, View());
}

play::FieldView ShotPlanner::View() const {
    // The scene's board as the model's flight meets it (play::Fly): an endless field comes down
    // over the throw's delay and the flight, keeps no column limit, takes rows up to its newest
    // and meets a bubble above its highest one.
    play::FieldView view;
    view.contact = Snapshot();
    if (!board_) return view;
    view.origin = board_->transform().position();
    const play::ContactBounds bounds = board_->FlightBounds();
    view.lowest = bounds.lowest;
    view.top = bounds.top;
    view.isStartWithLeft = board_->mapData.isStartWithLeft;
    view.limitColumns = !endless_;
    view.maxRow = endless_ ? endless_->_currentRowCount - 1 : 0;
    view.downPerFrame = DriftPerFrame();
    view.delayFrames = THROW_DELAY_FRAMES;
    return view;
}

ShotPlanner::Landing ShotPlanner::FlyOn(const Aim& aim, const play::FieldView& view) const {
    if (!board_) return {};
    const Vec3 from = ctrl_._loadedBubble ? ctrl_._loadedBubble->transform().position() : SlotPosition(ctrl_);
    return play::Fly(view, from, play::flight::Velocity(aim.angle, ctrl_.FlyingSpeedDiv));
}

std::vector<ShotPlanner::Move> ShotPlanner::Rank(int shotId) {
    std::vector<Move> moves;
    if (!board_ || !ctrl_._bubbleBoard) return moves;
    const BoardModel model = FieldFromBoard(*ctrl_._bubbleBoard);
    const int squirrelsLeft =
        play::SquirrelsToFree(endless_ != nullptr, ctrl_.RequiredSquirrel, ctrl_.CurrentSquirrel);

    std::vector<Landing> landings;
    const play::FieldView view = View();
    for (const Aim& aim : aims_) landings.push_back(FlyOn(aim, view));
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
