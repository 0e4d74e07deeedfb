#pragma once
// Runs the tweens and delayed calls that Tween starts, after the components' LateUpdate.
// Starting a scale (or move) tween on an object replaces the one that runs on it, so a menu
// that opens while it is still closing simply turns around.
#include <cstdint>
#include <vector>

#include "platform/core/Object.h"
#include "platform/core/Service.h"
#include "platform/tween/Tween.h"

namespace engine {

class GameObject;

class TweenService : public Service {
public:
    enum class Kind { Scale, Move, Call };

    /// Starts a tween of `object` (Scale, Move) or, with no object, a call after def.delay (Call).
    TweenHandle Start(Kind kind, GameObject* object, TweenDef def);
    bool IsRunning(std::uint64_t id) const;
    /// Ends a tween without calling its onComplete.
    void Cancel(std::uint64_t id);
    void CancelAll(GameObject& object);
    int runningCount() const;

    void LateUpdate(float dt) override;

    /// The engine's tween service, or nullptr when it has none.
    static TweenService* Current();

private:
    struct Running {
        std::uint64_t id = 0;
        Kind kind = Kind::Call;
        Ref<GameObject> object;
        TweenDef def;
        Vec3 from;
        float elapsed = 0;  ///< includes the delay
        bool started = false;
        bool done = false;
    };
    /// Moves one tween on; true when it has just ended normally (its onComplete is due).
    bool Step(Running& tween, float dt);
    void Set(Running& tween, float eased);

    std::vector<Running> tweens_;
    std::uint64_t nextId_ = 1;
};

}  // namespace engine
