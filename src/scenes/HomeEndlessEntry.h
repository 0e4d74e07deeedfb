#pragma once
// The home screen's way into endless mode, built apart from the rest of the home screen so
// that any layout of it can place it: the "Endless" button and, once an endless record
// exists, "Best: N" under it.
#include <functional>

#include "platform/core/GameObject.h"
#include "platform/core/Math.h"
#include "platform/core/Scene.h"

namespace engine {
class Button;
}

struct EndlessEntryLayout {
    engine::Vec2 position{0, 0};  ///< the button's centre, design pixels from the parent's centre
    engine::Vec2 size{200, 72};
    /// The record's text sits this far below the button's centre.
    float bestOffset = 58;
    int bestFontSize = 22;
};

engine::Button& BuildEndlessEntry(engine::Scene& scene, engine::GameObject& parent,
                                  const EndlessEntryLayout& layout, std::function<void()> onPress);
