#pragma once
// The pop of the game screen's small notices: in with a slight overshoot, out with a slight
// pull back, then hidden. Drawing only: nothing in play waits for it.
#include "platform/core/GameObject.h"

namespace PopUp {

inline constexpr float IN_SECONDS = 0.35f;
inline constexpr float OUT_SECONDS = 0.25f;

/// Shows the object and scales it up from nothing.
void In(engine::GameObject& object);
/// Scales the object down to nothing and hides it.
void Out(engine::GameObject& object);

}  // namespace PopUp
