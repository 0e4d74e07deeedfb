/*
 * Turns raw 32-bit draws from a generator into integers and floats; the static forms use the
 * current engine's generator, so their callers share one sequence. An empty integer range takes no
 * draw.
 */
#include "platform/core/Random.h"

#include "platform/core/EngineContext.h"

namespace engine {

int RandomState::Range(int min, int max) {
    if (max <= min) return min;
    // Widened first, because max - min can overflow an int. With min 10, max 14 and a draw of
    // 0x80000000, span is 4, pick is 2 and the result 12.
    auto span = static_cast<std::uint64_t>(static_cast<std::int64_t>(max) - min);
    // A multiply-shift maps 32 random bits onto the span without the bias of a modulo.
    std::uint64_t pick = (static_cast<std::uint64_t>(generator_()) * span) >> 32;
    return static_cast<int>(min + static_cast<std::int64_t>(pick));
}

float RandomState::Value() {
    return static_cast<float>(generator_()) / static_cast<float>(0xFFFFFFFFu);
}

float RandomState::Range(float min, float max) {
    return min + (max - min) * Value();
}

int Random::Range(int min, int max) {
    return EngineContext::Current().random().Range(min, max);
}
float Random::Range(float min, float max) {
    return EngineContext::Current().random().Range(min, max);
}
float Random::value() {
    return EngineContext::Current().random().Value();
}

}  // namespace engine
