#pragma once
// The bubble-level object templates and the default appearance catalogue. The scene builder
// calls BuildObjectManager once and hands BubblePrefab and SquirrelFacePrefab to the
// controller and the squirrel counter.
#include "platform/core/Object.h"
#include "platform/core/Scene.h"

class Bubble;
class ObjectManager;

/// A bubble: the Bubble component (KillID 0), an inactive trigger circle collider and a
/// kinematic body, which a fall or a launch makes simulated.
engine::Ref<Bubble> BubblePrefab(engine::Scene& scene);

/// A freed squirrel's face, built inactive; the spawner places it, sets its flight target and
/// activates it.
engine::Ref<engine::GameObject> SquirrelFacePrefab(engine::Scene& scene);

/// Creates the scene's ObjectManager with the part templates, the frost overlay, the sprite
/// tables and the four effect templates.
ObjectManager& BuildObjectManager(engine::Scene& scene);
