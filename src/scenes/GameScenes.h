#pragma once
// Registers every scene of the game with the engine.
namespace engine {
class Engine;
}

void RegisterGameScenes(engine::Engine& engine);
