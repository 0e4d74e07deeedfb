/*
 * Derives the scale from the clock alone: the cosine swings it between 1 and 1 + growth, here
 * 1.05.
 */
#include "scenes/ButtonPulse.h"

#include <cmath>
#include <numbers>

#include "platform/core/GameObject.h"
#include "platform/core/Time.h"

void ButtonPulse::Update() {
    const float phase = engine::Time::time() * rate * 2 * std::numbers::pi_v<float>;
    const float scale = 1 + growth * 0.5f * (1 - std::cos(phase));
    transform().localScale = {scale, scale, 1};
}
