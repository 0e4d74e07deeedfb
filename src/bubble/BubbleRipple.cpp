// The hit ripple: the bubbles around a newly attached shot give way briefly and come back.
#include <algorithm>
#include <cmath>
#include <deque>

#include "bubble/Bubble.h"
#include "platform/core/Time.h"

namespace {
constexpr float kBaseForce = 0.15f;
constexpr float kDistanceDivisor = 20;
constexpr float kSpeedFactor = 5;
constexpr std::size_t kMaxRipples = 30;

bool Contains(const std::vector<engine::Ref<Bubble>>& list, const engine::Ref<Bubble>& b) {
    return std::find(list.begin(), list.end(), b) != list.end();
}
}  // namespace

// The starting bubble is in visited from the outset, so it never ripples itself. Once animTable
// holds kMaxRipples bubbles nothing more is queued, and the walk runs out.
void Bubble::PlayHitAnim(engine::Vec3 newBallPos) {
    engine::Ref<Bubble> self(this);
    std::deque<engine::Ref<Bubble>> queue{self};
    std::vector<engine::Ref<Bubble>> visited{self};
    std::vector<engine::Ref<Bubble>> animTable;

    // Breadth-first from the shot, so the ripple spreads ring by ring.
    while (!queue.empty()) {
        engine::Ref<Bubble> current = queue.front();
        queue.pop_front();
        if (!current) continue;
        // A copy: starting a ripple never changes links, but the walk must not depend on it.
        const std::vector<engine::Ref<Bubble>> neighbours = current->linkedBubbles;
        for (const auto& neighbour : neighbours) {
            // animStarted here belongs to the starting bubble. A neighbour that is already
            // rippling is refused by PlayHitAnimCorStart instead, yet still joins the queue, so
            // the walk continues through it.
            if (!neighbour || Contains(visited, neighbour) || Contains(animTable, neighbour) ||
                animTable.size() >= kMaxRipples || animStarted)
                continue;
            neighbour->PlayHitAnimCorStart(newBallPos, kBaseForce, animTable);
            queue.push_back(neighbour);
            visited.push_back(neighbour);
        }
    }
}

void Bubble::PlayHitAnimCorStart(engine::Vec3 newBallPos, float force,
                                 std::vector<engine::Ref<Bubble>>& animTable) {
    if (!animStarted) StartSequence(PlayHitAnimCor(newBallPos, force, &animTable));
}

engine::Sequence Bubble::PlayHitAnimCor(engine::Vec3 newBallPos, float force,
                                        std::vector<engine::Ref<Bubble>>* animTable) {
    engine::Ref<Bubble> self(this);
    // Set before the first wait, so a second hit in the meantime cannot start another ripple on
    // this bubble.
    animStarted = true;
    animTable->push_back(self);
    co_await engine::NextPhysicsStep();
    if (!self || markedToKill) co_return;

    const engine::Vec3 world = transform().position();
    // Nearer bubbles are pushed further and faster. At distance 0.425 the force is 0.15 + 2.35 =
    // 2.50, which gives a shift of about 0.125 and a speed of 12.5, or 0.08 seconds each way. At
    // distance 0 the force is infinite, and multiplied by the zero direction it yields the NaN
    // tested below.
    force += 1.0f / engine::Vec3::Distance(world, newBallPos);
    engine::Transform* parent = transform().parent();
    if (!parent) {
        animStarted = false;
        co_return;
    }
    // The push direction, in the parent's frame.
    const engine::Vec3 away = world - newBallPos;
    // The movement is written to localPosition, so a world direction would point the wrong way
    // under a rotated parent.
    const engine::Vec2 turned = engine::Rotate(away.xy(), -parent->rotation());
    engine::Vec3 direction{turned.x, turned.y, away.z};
    const float length = direction.Length();
    direction = length > 1e-5f ? direction / length : engine::Vec3{};

    const engine::Vec3 start = transform().localPosition;
    const engine::Vec3 target = start + direction * force / kDistanceDivisor;
    const float speed = force * kSpeedFactor;

    // A bubble exactly at the shot gets an undefined push and stays where it is.
    if (!std::isnan(target.x)) {
        float startTime = engine::Time::time();
        float covered = 0;
        while (covered < 1) {
            // Can pass 1 on a slow frame; the clamp in the Lerp then places the bubble exactly on
            // the target before the loop ends.
            covered = (engine::Time::time() - startTime) * speed;
            // A falling bubble is left where it is, since further writes to localPosition would
            // pull it out of its fall.
            if (falling) co_return;
            transform().localPosition = engine::Vec3::Lerp(start, target, engine::Clamp01(covered));
            co_await engine::EndOfFrame();
            if (!self) co_return;
        }
        const engine::Vec3 turnBack = transform().localPosition;
        startTime = engine::Time::time();
        covered = 0;
        while (covered < 1) {
            covered = (engine::Time::time() - startTime) * speed;
            if (falling) co_return;
            transform().localPosition = engine::Vec3::Lerp(turnBack, start, engine::Clamp01(covered));
            co_await engine::EndOfFrame();
            if (!self) co_return;
        }
    }
    // Restoring the exact start keeps repeated ripples from adding up to a drift.
    transform().localPosition = start;
    animStarted = false;
}
