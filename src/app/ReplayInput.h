#pragma once
// Feeds a parsed replay into the engine's input, frame by frame. Replay points are design
// pixels of the 480 x 800 screen; they are mapped onto the window the way the canvas is.
#include <string>
#include <vector>

#include "app/Replay.h"
#include "platform/core/Math.h"
#include "platform/input/Input.h"

namespace engine {
class Engine;
}  // namespace engine

/// The key a replay line names ("escape", "pageup", ...), Key::Other for an unknown name.
engine::Key ReplayKeyNamed(const std::string& name);

class ReplayInput {
public:
    explicit ReplayInput(std::vector<ReplayEvent> events) : events_(std::move(events)) {}
    /// Installs itself as the engine's input script.
    void Attach(engine::Engine& engine);
    void Apply(engine::InputState& input, long long frame, engine::Vec2 screenSize);

private:
    std::vector<ReplayEvent> events_;
    size_t next_ = 0;
    std::vector<engine::Key> releaseNext_;           // keys tapped in the previous frame
    std::vector<engine::PadButton> releasePadNext_;  // pad buttons tapped in the previous frame
};
