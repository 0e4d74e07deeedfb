/*
 * Keeps the tweens in one list and advances them in LateUpdate. Start appends to the list;
 * cancelling and replacing only mark an entry done, and the entries are erased after the loop.
 * This lets callbacks start or cancel tweens while the loop is walking the list by index.
 */
#include "platform/tween/TweenService.h"

#include <algorithm>

#include "platform/core/GameObject.h"
#include "platform/engine/Engine.h"

namespace engine {

TweenService* TweenService::Current() {
    Engine* engine = Engine::CurrentOrNull();
    return engine ? engine->GetService<TweenService>() : nullptr;
}

// Nothing is applied to the object yet; the first step does that. A null or dead object gives an
// empty handle. A replaced tween ends without its callback, and Scale and Move on one object run
// side by side.
TweenHandle TweenService::Start(Kind kind, GameObject* object, TweenDef def) {
    if (kind != Kind::Call) {
        if (!object || !object->IsAlive()) return {};
        for (Running& other : tweens_)
            if (!other.done && other.kind == kind && other.object == object) other.done = true;
    }
    Running tween;
    tween.id = nextId_++;
    tween.kind = kind;
    tween.object = object;
    tween.def = std::move(def);
    tweens_.push_back(std::move(tween));
    return TweenHandle(tweens_.back().id);
}

bool TweenService::IsRunning(std::uint64_t id) const {
    return std::any_of(tweens_.begin(), tweens_.end(), [id](const Running& t) {
        // A tween whose object is gone stops counting at once, even before Step marks it done.
        return t.id == id && !t.done && (t.kind == Kind::Call || t.object);
    });
}

void TweenService::Cancel(std::uint64_t id) {
    for (Running& tween : tweens_)
        if (tween.id == id) tween.done = true;
}

void TweenService::CancelAll(GameObject& object) {
    for (Running& tween : tweens_)
        if (tween.kind != Kind::Call && tween.object == &object) tween.done = true;
}

// Counts entries not marked done, so a tween that has lost its object is included until its next
// step.
int TweenService::runningCount() const {
    return static_cast<int>(
        std::count_if(tweens_.begin(), tweens_.end(), [](const Running& t) { return !t.done; }));
}

void TweenService::LateUpdate(float dt) {
    const float unscaled = Time::unscaledDeltaTime();
    // By index, and only the tweens that ran before this frame's callbacks: an onComplete may
    // start tweens (they begin next frame), cancel some or destroy objects.
    const size_t count = tweens_.size();
    for (size_t i = 0; i < count; ++i) {
        // An earlier callback in this same loop may have cancelled this tween.
        if (tweens_[i].done) continue;
        if (!Step(tweens_[i], tweens_[i].def.ignoreTimeScale ? unscaled : dt)) continue;
        // Moved out before the call because the callback may start a tween, and growing the list
        // would move the function while it runs.
        auto onComplete = std::move(tweens_[i].def.onComplete);
        if (onComplete) onComplete();
    }
    std::erase_if(tweens_, [](const Running& t) { return t.done; });
}

// Returns true just once, in the step that completes the tween; a lost object gives false, so no
// callback follows.
bool TweenService::Step(Running& tween, float dt) {
    if (tween.kind != Kind::Call && !tween.object) {
        tween.done = true;  // its object was destroyed: end quietly
        return false;
    }
    tween.elapsed += dt;
    if (tween.elapsed < tween.def.delay) return false;
    if (!tween.started) {
        tween.started = true;
        // The start value is read after the delay, so changes made to the object while waiting are
        // respected.
        if (tween.kind == Kind::Scale) tween.from = tween.object->transform().localScale;
        if (tween.kind == Kind::Move)
            tween.from = tween.def.local ? tween.object->transform().localPosition
                                         : tween.object->transform().position();
    }
    const float seconds = tween.def.seconds;
    // Elapsed time includes the delay: with delay 1, seconds 2 and elapsed 2, progress is 0.5. A
    // duration of 0 goes straight to the end.
    const float progress = seconds > 0 ? (tween.elapsed - tween.def.delay) / seconds : 1;
    if (progress < 1) {
        Set(tween, Tween::Evaluate(tween.def.ease, progress));
        return false;
    }
    Set(tween, 1);
    tween.done = true;
    return true;
}

// An eased value above 1 overshoots: from 2 to 4 at 1.1 gives 4.2. A Call has no object, so it
// must return before the transform is touched.
void TweenService::Set(Running& tween, float eased) {
    if (tween.kind == Kind::Call) return;
    // The end is set exactly, whatever rounding the curve has at 1.
    Vec3 value = eased == 1 ? tween.def.to : tween.from + (tween.def.to - tween.from) * eased;
    Transform& transform = tween.object->transform();
    if (tween.kind == Kind::Scale)
        transform.localScale = value;
    else if (tween.def.local)
        transform.localPosition = value;
    else
        transform.SetPosition(value);
}

}  // namespace engine
