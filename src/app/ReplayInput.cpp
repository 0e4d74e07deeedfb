/*
 * Plays a list of replay events into the engine's input state. Attach sorts the events and
 * installs a script that calls Apply with the frame number and the current screen size. Apply
 * first releases the taps of its previous call, then plays the events that are due; next_ only
 * moves forward, so a replay runs once.
 */
#include "app/ReplayInput.h"

#include <algorithm>
#include <map>
#include <string>

#include "platform/engine/Engine.h"
#include "platform/input/Input.h"
#include "platform/ui/Canvas.h"

using namespace engine;

Key ReplayKeyNamed(const std::string& name) {
    static const std::map<std::string, Key> keys = {
        {"escape", Key::Escape}, {"left", Key::Left},         {"right", Key::Right}, {"space", Key::Space},
        {"enter", Key::Enter},   {"tab", Key::Tab},           {"up", Key::Up},       {"down", Key::Down},
        {"pageup", Key::PageUp}, {"pagedown", Key::PageDown}, {"f3", Key::F3},       {"shift", Key::Shift},
        {"pause", Key::Pause}};
    auto it = keys.find(name);
    // Key::Other doubles as the not-found mark, which ParseLine tests to reject a name.
    return it == keys.end() ? Key::Other : it->second;
}

namespace {

PadButton PadButtonNamed(const std::string& name) {
    static const std::map<std::string, PadButton> buttons = {
        {"a", PadButton::A}, {"b", PadButton::B},       {"x", PadButton::X},
        {"y", PadButton::Y}, {"back", PadButton::Back}, {"start", PadButton::Start}};
    auto it = buttons.find(name);
    return it == buttons.end() ? PadButton::A : it->second;
}

Vec2 DesignToScreen(float x, float y, Vec2 screen) {
    // Replay y runs down and canvas y runs up, so y is flipped first: 100 from the top of the
    // 800-high design becomes 700.
    return Canvas::CanvasToScreen(Vec2{x, Canvas::kDesignHeight - y}, screen);
}

}  // namespace

void ReplayInput::Attach(Engine& engine) {
    // Apply stops at the first event still to come, so frames must ascend. The stable sort keeps a
    // down and an up of the same frame in file order.
    std::stable_sort(events_.begin(), events_.end(),
                     [](const ReplayEvent& a, const ReplayEvent& b) { return a.frame < b.frame; });
    // The script refers to this object and to the engine, so both must stay alive and in place
    // while it can run.
    engine.SetInputScript([this, &engine](InputState& input, long long frame) {
        Apply(input, frame, engine.backend().ScreenSize());
    });
}

void ReplayInput::Apply(InputState& input, long long frame, Vec2 screenSize) {
    // A replayed key or pad button is a tap: down in its frame, up in the next.
    for (Key key : releaseNext_) input.KeyUp(key);
    releaseNext_.clear();
    for (PadButton button : releasePadNext_) input.PadButtonChanged(button, false);
    releasePadNext_.clear();
    // Events from frames already passed are played as well. The releases above come first, so a
    // key tapped in frames 5 and 6 goes up and then down again in frame 6.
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
            case ReplayEvent::Kind::Pad:
                input.PadButtonChanged(PadButtonNamed(e.key), true);
                releasePadNext_.push_back(PadButtonNamed(e.key));
                break;
            case ReplayEvent::Kind::FocusLost:
                input.FocusLost();
                break;
        }
    }
}
