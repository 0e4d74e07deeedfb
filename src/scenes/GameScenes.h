#pragma once
// Registers every scene of the game with the engine: "Loading" (the first), "HomeScene",
// "LevelSelect" and "GameScene".
namespace engine {
class Engine;
}

void RegisterGameScenes(engine::Engine& engine);
