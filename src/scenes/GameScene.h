#pragma once
// The game screen "GameScene": the play field, the HUD and the menus, with the gameplay and the
// menus controllers and every value they are given.
#include "platform/core/Scene.h"

void BuildGameScene(engine::Scene& scene);
