// The flight step of a thrown bubble and the glide of a queued one.
#include "bubble/Bubble.h"
#include "bubble/GlideMath.h"
#include "bubble/PlayField.h"
#include "platform/core/Time.h"
#include "play/Flight.h"

// Velocity is the distance moved per call, not per second. The step is split into x and then y,
// with a motion check after each, so a side wall turns the bubble before it climbs.
void Bubble::UpdateMove() {
    if (!isMoving) return;
    engine::Transform& t = transform();

    engine::Vec3 p = t.position();
    p.x += velocity.x;
    t.SetPosition(p);
    if (motionDelegate) {
        // The overshoot past the margin is dropped, not mirrored.
        const int where = motionDelegate(p, *this);
        if ((where == PAST_RIGHT_WALL || where == PAST_LEFT_WALL) && play::flight::Bounce(p.x, velocity.x))
            t.SetPosition(p);
    }

    // Read again because the motion check receives the bubble and may have moved it.
    p = t.position();
    p.y += velocity.y;
    t.SetPosition(p);
    if (motionDelegate && motionDelegate(p, *this) == BELOW_BOTTOM_WALL) StartExitSequence(kill());
}

// Stopping the running sequences first keeps two glides from both setting the position.
void Bubble::moveTo(engine::Vec3 destination, float duration, engine::Vec3 manipulate) {
    StopAllSequences();
    StartSequence(tweenTo(destination, duration, manipulate));
}

engine::Sequence Bubble::tweenTo(engine::Vec3 destination, float duration, engine::Vec3 manipulate) {
    isMoving = true;
    float elapsed = 0;
    const engine::Vec3 start = transform().position();
    while (engine::Vec3::Distance(transform().position(), destination) >= glide::kSnapDistance &&
           elapsed < duration) {
        elapsed += engine::Time::deltaTime();
        transform().SetPosition(glide::At(start, destination, manipulate, elapsed, duration));
        co_await engine::NextFrame();
    }
    // The snap makes the landing exact. With duration 0.1 and frames of 0.016 s, the seventh step
    // reaches 0.112, past the end; with duration 0 the loop is skipped altogether.
    transform().SetPosition(destination);
    isMoving = false;
}
