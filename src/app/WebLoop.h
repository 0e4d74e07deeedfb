#pragma once
// The browser build's frame loop: the browser calls for every frame (requestAnimationFrame) and
// each call runs one engine step; main() returns at once while the game lives on. The page
// reaches the game through a few exported calls (the state as --state-out writes it, a hidden
// page), see web/README.md.
#include <memory>

class ReplayInput;
namespace engine {
class Engine;
}  // namespace engine

/// Hands the engine (and the replay feeding it, if any) to the browser's frame callback and
/// returns. After `frames` steps (-1: none) or a quit the game saves and stops stepping; its
/// state stays readable.
void RunInBrowser(std::unique_ptr<engine::Engine> engine, std::unique_ptr<ReplayInput> replay,
                  long long frames);
