#pragma once
// Scale and move objects over time with easing curves (tweeny's); delayed calls. A tween whose
// object is destroyed ends quietly (its callback does not run). A new Scale tween on an object
// replaces the one running on it (Move likewise). Run by the TweenService after LateUpdate.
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
    float delay = 0;    ///< seconds before it starts; it starts from where the object is then
    bool local = true;  ///< Move: local position (true) or world position
    bool ignoreTimeScale = false;
    std::function<void()> onComplete;  ///< once, when the tween ends (not when cancelled)
};

class TweenHandle {
public:
    TweenHandle() = default;
    explicit TweenHandle(std::uint64_t id) : id_(id) {}
    std::uint64_t id() const { return id_; }
    /// True until the tween ends, is cancelled, replaced or loses its object.
    bool running() const;
    explicit operator bool() const { return running(); }

private:
    std::uint64_t id_ = 0;
};

class Tween {
public:
    /// Tweens the local scale to def.to. Without a TweenService in the engine: logs, does nothing.
    static TweenHandle Scale(GameObject& object, TweenDef def);
    /// Tweens the local (or, with local false, the world) position to def.to.
    static TweenHandle Move(GameObject& object, TweenDef def);
    /// Calls `action` after `seconds` (scaled unless ignoreTimeScale). It outlives scene changes,
    /// so an action that touches objects should hold them by Ref.
    static TweenHandle DelayedCall(float seconds, std::function<void()> action, bool ignoreTimeScale = false);
    /// Ends a tween without its onComplete.
    static void Cancel(TweenHandle handle);
    /// Cancels every tween on the object.
    static void CancelAll(GameObject& object);
    /// The eased value of t in [0, 1] (OutBack rises above 1 on the way, InBack dips below 0).
    static float Evaluate(Ease ease, float t);
};

}  // namespace engine
