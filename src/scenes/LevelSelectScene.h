#pragma once
// The level map scene "LevelSelect": a scrolling grid of the level buttons and a play dialog.
#include "platform/core/Scene.h"

void BuildLevelSelectScene(engine::Scene& scene);
