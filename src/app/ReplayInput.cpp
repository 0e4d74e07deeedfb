#include "app/ReplayInput.h"

#include <algorithm>
#include <map>
#include <string>

#include "platform/core/Engine.h"
#include "platform/input/Input.h"
#include "platform/ui/Canvas.h"

using namespace engine;

Key ReplayKeyNamed(const std::string& name) {
    static const std::map<std::string, Key> keys = {
        {"escape", Key::Escape}, {"left", Key::Left},         {"right", Key::Right}, {"space", Key::Space},
        {"enter", Key::Enter},   {"tab", Key::Tab},           {"up", Key::Up},       {"down", Key::Down},
        {"pageup", Key::PageUp}, {"pagedown", Key::PageDown}, {"f3", Key::F3}};
    auto it = keys.find(name);
    return it == keys.end() ? Key::Other : it->second;
}

namespace {

Vec2 DesignToScreen(float x, float y, Vec2 screen) {
    float scale = screen.y / Canvas::kDesignHeight;
    float left = (screen.x - Canvas::kDesignWidth * scale) / 2;
    return {left + x * scale, y * scale};
}

}  // namespace

void ReplayInput::Attach(Engine& engine) {
    std::stable_sort(events_.begin(), events_.end(),
                     [](const ReplayEvent& a, const ReplayEvent& b) { return a.frame < b.frame; });
    engine.SetInputScript([this, &engine](InputState& input, long long frame) {
        Apply(input, frame, engine.backend().ScreenSize());
    });
}

void ReplayInput::Apply(InputState& input, long long frame, Vec2 screenSize) {
    // A replayed key is a tap: down in its frame, up in the next.
    for (Key key : releaseNext_) input.KeyUp(key);
    releaseNext_.clear();
    while (next_ < events_.size() && events_[next_].frame <= frame) {
        const ReplayEvent& e = events_[next_++];
        Vec2 point = DesignToScreen(e.x, e.y, screenSize);
        switch (e.kind) {
            case ReplayEvent::Kind::Down:
                input.MouseMove(point);
                input.MouseButton(0, true);
                break;
            case ReplayEvent::Kind::Move:
                input.MouseMove(point);
                break;
            case ReplayEvent::Kind::Up:
                input.MouseMove(point);
                input.MouseButton(0, false);
                break;
            case ReplayEvent::Kind::Key:
                input.KeyDown(ReplayKeyNamed(e.key));
                releaseNext_.push_back(ReplayKeyNamed(e.key));
                break;
        }
    }
}
