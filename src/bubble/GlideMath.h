#pragma once
// The arithmetic shared by the glides of bubbles and of the glide mover: a straight path plus
// a lift that rises and falls once over the glide.
#include <cmath>

#include "platform/core/Math.h"

namespace glide {

/// Snap distance: a glide closer than this to its destination ends there.
inline constexpr float kSnapDistance = 0.05f;

/// Rises linearly from 0 to `length` and falls back, period 2 × `length`.
inline float PingPong(float t, float length) {
    if (length <= 0) return 0;
    float cycle = std::fmod(std::fabs(t), length * 2);
    return length - std::fabs(cycle - length);
}

/// The position after `elapsed` seconds of a glide from `start` to `destination`.
inline engine::Vec3 At(engine::Vec3 start, engine::Vec3 destination, engine::Vec3 manipulate, float elapsed,
                       float duration) {
    engine::Vec3 base = engine::Vec3::Lerp(start, destination, engine::Clamp01(elapsed / duration));
    return base + manipulate * engine::Clamp01(PingPong(elapsed, duration * 0.5f));
}

}  // namespace glide
