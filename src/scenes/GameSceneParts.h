#pragma once
// The game scene's builder in three areas; GameScene.cpp calls them in this order.
#include "platform/core/Scene.h"

class GameplayController;
class GameSceneController;

/// Camera, backdrop, cat, queue slots, touch areas, shots plaque, aim guide, templates.
void BuildPlayField(engine::Scene& scene, GameplayController& controller);
/// The HUD canvas: level caption, score, star bar, squirrel counter, pause button. Also the
/// effect canvas and the star burst template that lives on it.
void BuildHud(engine::Scene& scene, GameplayController& controller, GameSceneController& menus);
/// The menus canvas: pause, settings, win, endless stage and lose menus.
void BuildMenus(engine::Scene& scene, GameplayController& controller, GameSceneController& menus);
