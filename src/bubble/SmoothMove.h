#pragma once
// The curved flight of a freed squirrel's face to the squirrel counter: a dip of one unit
// below the start, then up to the target, flat at both ends.
#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/Sequence.h"

class SmoothMove : public engine::Component {
public:
    /// World position to fly to; the spawner sets it on each clone.
    engine::Vec3 targetPos;

    void Start() override;
    engine::Sequence StartMove();
};
