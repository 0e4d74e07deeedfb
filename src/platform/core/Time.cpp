/*
 * Static access to the current engine's time state. Nothing is cached: each call looks the context
 * up again, so results follow whichever engine is current.
 */
#include "platform/core/Time.h"

#include <algorithm>

#include "platform/core/EngineContext.h"

namespace engine {

float Time::deltaTime() {
    return EngineContext::Current().time().deltaTime;
}
float Time::unscaledDeltaTime() {
    return EngineContext::Current().time().unscaledDeltaTime;
}
float Time::time() {
    return static_cast<float>(EngineContext::Current().time().time);
}
float Time::timeScale() {
    return EngineContext::Current().time().timeScale;
}
void Time::SetTimeScale(float scale) {
    // Negative scales are stored as zero, so -1 becomes 0 and a paused clock is the lowest
    // setting.
    EngineContext::Current().time().timeScale = std::max(0.0f, scale);
}
std::int64_t Time::frameCount() {
    return EngineContext::Current().time().frameCount;
}
float Time::fixedDeltaTime() {
    return EngineContext::Current().time().fixedDeltaTime;
}

}  // namespace engine
