/*
 * Stands in for a window by feeding scripted input to the engine and handing each presented
 * display list to a callback. Script queues events in frame order, and PollEvents plays those that
 * are due, moving next_ forward past each one. Played events stay in the list before next_.
 */
#include "platform/backend/headless/HeadlessBackend.h"

#include <algorithm>

namespace engine {

// Without graphics passed in, a NullGraphics takes their place, so graphics_ is never null.
HeadlessBackend::HeadlessBackend(Vec2 screenSize, std::unique_ptr<Graphics> graphics)
    : screenSize_(screenSize), graphics_(graphics ? std::move(graphics) : std::make_unique<NullGraphics>()) {}

void HeadlessBackend::Script(std::vector<ScriptedEvent> events) {
    script_.insert(script_.end(), events.begin(), events.end());
    // Only the unplayed part is sorted, so played events can't come up again. The stable sort
    // keeps events of one frame in the order given, such as a press before its release.
    std::stable_sort(script_.begin() + static_cast<long>(next_), script_.end(),
                     [](const ScriptedEvent& a, const ScriptedEvent& b) { return a.frame < b.frame; });
}

void HeadlessBackend::PollEvents(InputState& input, long long frame) {
    // Late events are still delivered: one scripted for frame 3 and added at frame 5 plays at the
    // next poll.
    while (next_ < script_.size() && script_[next_].frame <= frame) {
        const ScriptedEvent& e = script_[next_++];
        using K = ScriptedEvent::Kind;
        switch (e.kind) {
            case K::MouseDown:
                // The pointer moves first, so the press is registered at the event's position and
                // not at the previous one.
                input.MouseMove(e.position);
                input.MouseButton(0, true);
                break;
            case K::MouseMove:
                input.MouseMove(e.position);
                break;
            case K::MouseUp:
                input.MouseMove(e.position);
                input.MouseButton(0, false);
                break;
            case K::KeyDown:
                input.KeyDown(e.key);
                break;
            case K::KeyUp:
                input.KeyUp(e.key);
                break;
            case K::FingerDown:
                input.FingerDown(e.finger, e.position);
                break;
            case K::FingerMove:
                input.FingerMove(e.finger, e.position);
                break;
            case K::FingerUp:
                input.FingerUp(e.finger, e.position);
                break;
            case K::PadButtonDown:
            case K::PadButtonUp:
                input.PadButtonChanged(e.button, e.kind == K::PadButtonDown);
                break;
            case K::PadAxis:
                input.PadAxisMoved(e.axis, e.value);
                break;
            case K::PadRemoved:
                input.PadRemoved();
                break;
            case K::FocusLost:
                input.FocusLost();
                break;
            case K::Wheel:
                input.MouseMove(e.position);
                input.MouseWheel(e.wheel);
                break;
        }
    }
}

void HeadlessBackend::Present(const DisplayList& list) {
    if (onPresent) onPresent(list);
}

}  // namespace engine
