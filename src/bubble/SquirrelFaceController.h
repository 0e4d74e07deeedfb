#pragma once
// The face of a freed squirrel: a short local hop when it appears, then its end animation,
// and it goes after five seconds at the latest.
#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/Sequence.h"

class SquirrelFaceController : public engine::Component {
public:
    /// The local position the face moves to (scene value).
    engine::Vec3 targetPosition;

    void OnEnable() override;
    engine::Sequence Finish();
    void moveToLocal(engine::Vec3 destination, float duration, engine::Vec3 manipulate,
                     engine::Sequence nextAction);
    /// The local move; it always takes one second, `speed` and `manipulate` are not used.
    engine::Sequence tweenToLocal(engine::Vec3 destination, float speed, engine::Vec3 manipulate,
                                  engine::Sequence nextAction);
};
