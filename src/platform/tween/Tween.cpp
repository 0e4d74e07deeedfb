/*
 * Passes tween requests to the current engine's TweenService and maps each ease to a tweeny curve.
 * The service is looked up anew on every call, and a handle carries just an id, so a handle kept
 * too long holds no stale pointer. Without a service, starting logs and returns an empty handle,
 * while cancelling does nothing. Evaluate needs no service.
 */
#include "platform/tween/Tween.h"

#include <tweeny/tweeny.h>

#include "platform/core/Log.h"
#include "platform/tween/TweenService.h"

namespace engine {

namespace {

TweenService* ServiceOrLog() {
    TweenService* service = TweenService::Current();
    if (!service) Log::Write("Tween: the engine has no TweenService; the tween is ignored");
    return service;
}

}  // namespace

bool TweenHandle::running() const {
    TweenService* service = TweenService::Current();
    // Id 0 marks an empty handle, which never counts as running.
    return id_ != 0 && service && service->IsRunning(id_);
}

TweenHandle Tween::Scale(GameObject& object, TweenDef def) {
    TweenService* service = ServiceOrLog();
    return service ? service->Start(TweenService::Kind::Scale, &object, std::move(def)) : TweenHandle{};
}

TweenHandle Tween::Move(GameObject& object, TweenDef def) {
    TweenService* service = ServiceOrLog();
    return service ? service->Start(TweenService::Kind::Move, &object, std::move(def)) : TweenHandle{};
}

TweenHandle Tween::DelayedCall(float seconds, std::function<void()> action, bool ignoreTimeScale) {
    TweenService* service = ServiceOrLog();
    if (!service) return {};
    // The wait is carried by `delay`. With 0 seconds of tweening after it, the call completes in
    // the first step that reaches the delay.
    return service->Start(TweenService::Kind::Call, nullptr,
                          {.seconds = 0,
                           .delay = seconds,
                           .ignoreTimeScale = ignoreTimeScale,
                           .onComplete = std::move(action)});
}

void Tween::Cancel(TweenHandle handle) {
    if (TweenService* service = TweenService::Current()) service->Cancel(handle.id());
}

void Tween::CancelAll(GameObject& object) {
    if (TweenService* service = TweenService::Current()) service->CancelAll(object);
}

float Tween::Evaluate(Ease ease, float t) {
    // Only the input is clamped: 1.2 gives the value at 1, while the back curves may still leave
    // the range 0 to 1.
    t = Clamp01(t);
    using tweeny::easing;
    switch (ease) {
        case Ease::Linear:
            return easing::linear.run(t, 0.0f, 1.0f);
        case Ease::OutBack:
            return easing::backOut.run(t, 0.0f, 1.0f);
        case Ease::InBack:
            return easing::backIn.run(t, 0.0f, 1.0f);
        case Ease::OutQuad:
            return easing::quadraticOut.run(t, 0.0f, 1.0f);
        case Ease::InQuad:
            return easing::quadraticIn.run(t, 0.0f, 1.0f);
        case Ease::InOutQuad:
            return easing::quadraticInOut.run(t, 0.0f, 1.0f);
    }
    // Reached only for a value outside the listed eases, which then acts as linear.
    return t;
}

}  // namespace engine
