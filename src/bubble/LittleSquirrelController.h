#pragma once
// A rescued squirrel figure: it drops to the bottom of the screen and lands there; in endless
// mode the figures line up in six slots and a seventh sends the oldest of its slot away.
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/Object.h"
#include "platform/core/Sequence.h"

class LittleSquirrelController : public engine::Component {
public:
    /// The figures that lined up in the endless level, oldest first; the gameplay controller
    /// clears it when an endless level starts.
    static inline std::vector<engine::Ref<LittleSquirrelController>> publicList;

    void Start() override;
    engine::Sequence moveTo(engine::Vec3 destination, float duration);

private:
    void PlayClip(const char* name);
};
