#include "gameplay/KeyAim.h"

#include <algorithm>
#include <cmath>

#include "platform/input/Input.h"

namespace {
constexpr float kPi = 3.1415927f;
// How the aim limits are searched: every half degree, along the ray in quarter units.
constexpr float kAimSearchStep = 0.5f;
constexpr float kAimSearchReach = 8;
constexpr float kAimSearchPitch = 0.25f;
}  // namespace

// One fine step when a key goes down, nothing for a moment (a tap stays one step), then every
// frame ever faster, or fine steps while Shift is held.
float KeyAim::Turn() {
    using engine::Input;
    using engine::Key;
    const int direction = (Input::GetKey(Key::Left) ? 1 : 0) - (Input::GetKey(Key::Right) ? 1 : 0);
    if (direction == 0) {
        heldFrames = 0;
        return 0;
    }
    if (Input::GetKeyDown(Key::Left) || Input::GetKeyDown(Key::Right)) heldFrames = 0;
    const int held = heldFrames++;
    if (held == 0) return direction * STEP;
    if (held < HOLD_FRAMES) return 0;
    if (Input::GetKey(Key::Shift)) return direction * FINE_STEP;
    const float speed = STEP + SPEEDUP * static_cast<float>(held - HOLD_FRAMES);
    return direction * std::min(speed, FASTEST);
}

void KeyAim::FindLimits(engine::Vec3 origin, const std::function<bool(engine::Vec3)>& inArea) {
    if (limitsFound) return;
    limitsFound = true;
    float lowest = 181, highest = -1;
    for (float a = 0; a <= 180; a += kAimSearchStep) {
        const engine::Vec3 direction{std::cos(a * kPi / 180), std::sin(a * kPi / 180), 0};
        for (float reach = kAimSearchPitch; reach <= kAimSearchReach; reach += kAimSearchPitch) {
            if (!inArea(origin + direction * reach)) continue;
            lowest = std::min(lowest, a);
            highest = std::max(highest, a);
            break;
        }
    }
    if (lowest > highest) return;  // the area is out of reach: keep the default limits
    min = lowest;
    max = highest;
}

float KeyAim::Clamped(float degrees) const {
    return std::clamp(degrees, min, max);
}
