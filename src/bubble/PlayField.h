#pragma once
// The play field's bounds and the template types that the bubbles, the board, the aim guide
// and the controller share. Lives below all of them so that none has to include the
// controller for a number or a type.
#include <functional>

#include "platform/core/GameObject.h"
#include "platform/core/Object.h"
#include "platform/core/Scene.h"
#include "play/Flight.h"

class Bubble;

/// Play-field bounds in world units (play::Walls; also reachable as GameplayController::LeftWall
/// and so on).
struct PlayField : play::Walls {};

/// Object templates are builder functions that make a fresh hierarchy in a scene.
using BubbleTemplate = std::function<engine::Ref<Bubble>(engine::Scene&)>;
using ObjectTemplate = std::function<engine::Ref<engine::GameObject>(engine::Scene&)>;
