#pragma once
// The game's state at the end of a run as one JSON object (--state-out), for end-to-end tests.
#include <string>

namespace engine {
class Engine;
}

std::string GameStateJson(engine::Engine& engine);
