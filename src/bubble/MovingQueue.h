#pragma once
// Glides its object to a world position over a given time (the game camera's opening scroll,
// the level map's squirrel icon).
#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/Sequence.h"

class MovingQueue : public engine::Component {
public:
    /// Total frame time of every glide step since creation; nothing resets it.
    float TimeMoved = 0;

    /// Stops any glide in progress and starts a new one. `nextAction` is never started.
    void moveTo(engine::Vec3 destination, float duration, engine::Vec3 manipulate = {},
                engine::Sequence nextAction = {});
    engine::Sequence tweenTo(engine::Vec3 destination, float duration, engine::Vec3 manipulate,
                             engine::Sequence nextAction);
};
