/*
 * Moves the object along a straight path plus an optional lift, one step per frame, and ends
 * exactly on the destination.
 */
#include "bubble/MovingQueue.h"

#include "bubble/GlideMath.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"

void MovingQueue::moveTo(engine::Vec3 destination, float duration, engine::Vec3 manipulate,
                         engine::Sequence nextAction) {
    // Two running glides would both write the position each frame.
    StopAllSequences();
    StartSequence(tweenTo(destination, duration, manipulate, std::move(nextAction)));
}

engine::Sequence MovingQueue::tweenTo(engine::Vec3 destination, float duration, engine::Vec3 manipulate,
                                      engine::Sequence /*nextAction*/) {
    float elapsed = 0;
    const engine::Vec3 start = transform().position();
    // The time limit also makes a zero duration skip the loop, so At never divides by zero.
    while (engine::Vec3::Distance(transform().position(), destination) >= glide::kSnapDistance &&
           elapsed < duration) {
        const float dt = engine::Time::deltaTime();
        elapsed += dt;
        TimeMoved += dt;
        transform().SetPosition(glide::At(start, destination, manipulate, elapsed, duration));
        co_await engine::NextFrame();
    }
    transform().SetPosition(destination);
}
