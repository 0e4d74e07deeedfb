#pragma once
// The play field's bounds and the template types that the bubbles, the board, the aim guide
// and the controller share. Lives below all of them so that none has to include the
// controller for a number or a type.
#include <functional>

#include "platform/core/GameObject.h"
#include "platform/core/Object.h"
#include "platform/core/Scene.h"

class Bubble;

/// Play-field bounds in world units (also reachable as GameplayController::LeftWall and so on).
struct PlayField {
    static constexpr float LeftWall = -2.24f;
    static constexpr float RightWall = 2.2f;
    static constexpr float TopWall = 4;
    static constexpr float BotWall = -4;
    static constexpr float BotLimit = -0.2f;
    static constexpr float TopLimit = 3;
};

/// Object templates are builder functions that make a fresh hierarchy in a scene.
using BubbleTemplate = std::function<engine::Ref<Bubble>(engine::Scene&)>;
using ObjectTemplate = std::function<engine::Ref<engine::GameObject>(engine::Scene&)>;
