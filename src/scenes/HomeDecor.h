#pragma once
// The home screen's decoration: a background picked at random, drifting clouds and falling
// leaves, falling stars, the idle cat with its call, and the title's intro.
#include "platform/core/Scene.h"
#include "scenes/UiFactory.h"

/// The background, in the world behind the cat, widened on wide windows.
void BuildHomeBackground(engine::Scene& scene);
void BuildDrifters(engine::Scene& scene, engine::GameObject& canvas);
void BuildFallingStars(engine::Scene& scene, engine::GameObject& canvas);
void BuildIdleCat(engine::Scene& scene);
void AddTitleIntro(engine::Scene& scene, engine::GameObject& title);
