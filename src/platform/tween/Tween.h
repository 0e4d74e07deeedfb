#pragma once
// Scale and move objects over time with easing curves; delayed calls. A tween whose object
// is destroyed ends quietly (its callback does not run). Advanced after LateUpdate.
//   Tween::Scale(panel, {.to = {1, 1, 1}, .seconds = 0.5f, .ease = Ease::OutBack});
#include <cstdint>
#include <functional>

#include "platform/core/Math.h"

namespace engine {

class GameObject;

enum class Ease { Linear, OutBack, InBack, OutQuad, InQuad, InOutQuad };

struct TweenDef {
    Vec3 to;
    float seconds = 0.5f;
    Ease ease = Ease::Linear;
    float delay = 0;
    bool local = true;           ///< Move: local position (true) or world position
    bool ignoreTimeScale = false;
    std::function<void()> onComplete;
};

class TweenHandle {
public:
    TweenHandle() = default;
    explicit TweenHandle(std::uint64_t id) : id_(id) {}
    std::uint64_t id() const { return id_; }
    bool running() const;
    explicit operator bool() const { return running(); }

private:
    std::uint64_t id_ = 0;
};

class Tween {
public:
    static TweenHandle Scale(GameObject& object, TweenDef def);
    static TweenHandle Move(GameObject& object, TweenDef def);
    /// Calls `action` after `seconds` (scaled unless ignoreTimeScale).
    static TweenHandle DelayedCall(float seconds, std::function<void()> action, bool ignoreTimeScale = false);
    static void Cancel(TweenHandle handle);
    /// Cancels every tween on the object.
    static void CancelAll(GameObject& object);
    /// The eased value of t in [0, 1].
    static float Evaluate(Ease ease, float t);
};

}  // namespace engine
