/*
 * Gathers backend and scripted events into one frame's input state and answers the game's queries
 * from it. BeginFrame opens each frame by clearing the one-frame flags and ageing the touches,
 * while held buttons and keys last until they are released. Keyboard, pad buttons and stick all go
 * through Hold, so a query cannot tell which device pressed a key. The static Input functions read
 * the state of the current engine context.
 */
#include "platform/input/Input.h"

#include <algorithm>

#include "platform/core/EngineContext.h"

namespace engine {

void InputState::BeginFrame() {
    for (int b = 0; b < 3; ++b) mouseDown[b] = mouseUp[b] = false;
    keysDown.clear();
    lostFocus = false;
    mouseWheel = 0;
    // Has to run before the loop below: a touch that turns Ended there must stay in the list for
    // this frame so the game can read it.
    std::erase_if(touches, [](const Touch& t) {
        return t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled;
    });
    for (Touch& t : touches) {
        bool ends = std::find(endNextFrame_.begin(), endNextFrame_.end(), t.fingerId) != endNextFrame_.end();
        t.phase = ends ? TouchPhase::Ended : TouchPhase::Stationary;
    }
    endNextFrame_.clear();
}

void InputState::MouseMove(Vec2 position) {
    mousePosition = position;
}

void InputState::MouseButton(int button, bool down) {
    if (button < 0 || button >= 3) return;
    // Flags are set only on a real change, so a repeated down event is not a second press. A press
    // and release within one frame leave both flags set and the button not held.
    if (down && !mouseHeld[button]) mouseDown[button] = true;
    if (!down && mouseHeld[button]) mouseUp[button] = true;
    mouseHeld[button] = down;
}

// Finished touches are skipped, so an id that comes back in the frame its touch ended starts a new
// entry.
Touch* InputState::FindTouch(long long id) {
    for (Touch& t : touches)
        if (t.fingerId == id && t.phase != TouchPhase::Ended && t.phase != TouchPhase::Canceled) return &t;
    return nullptr;
}

void InputState::FingerDown(long long id, Vec2 position) {
    if (Touch* existing = FindTouch(id)) {
        existing->position = position;
        return;
    }
    touches.push_back({id, position, TouchPhase::Began});
}

void InputState::FingerMove(long long id, Vec2 position) {
    if (Touch* t = FindTouch(id)) {
        t->position = position;
        // A touch that began in this frame stays Began even when it moves, so its start is not
        // hidden; the new position is still taken.
        if (t->phase != TouchPhase::Began) t->phase = TouchPhase::Moved;
    }
}

void InputState::FingerUp(long long id, Vec2 position) {
    Touch* t = FindTouch(id);
    if (!t) return;
    t->position = position;
    if (t->phase == TouchPhase::Began)
        endNextFrame_.push_back(id);  // the game sees it begin first
    else
        t->phase = TouchPhase::Ended;
}

void InputState::FingerCancel(long long id) {
    if (Touch* t = FindTouch(id)) t->phase = TouchPhase::Canceled;
}

// Each key has a bit mask of its holders, and only changes between zero and non-zero count. If the
// keyboard (1) holds Enter and pad button A (2) joins, the mask goes from 1 to 3 with no second
// press. Letting the keyboard go leaves 2, still held; letting A go gives 0 and the key is up.
void InputState::Hold(Key key, Holder holder, bool down) {
    auto it = std::find_if(holders_.begin(), holders_.end(), [key](const auto& h) { return h.first == key; });
    const unsigned before = it == holders_.end() ? 0 : it->second;
    const unsigned after = down ? before | holder : before & ~holder;
    if (it == holders_.end())
        holders_.emplace_back(key, after);
    else
        it->second = after;
    if (!before && after) {
        keysHeld.push_back(key);
        keysDown.push_back(key);
    } else if (before && !after) {
        // keysDown is left alone, so a key released in the frame it was pressed still reports its
        // press.
        std::erase(keysHeld, key);
    }
}

void InputState::KeyDown(Key key) {
    Hold(key, kKeyboard, true);
}

void InputState::KeyUp(Key key) {
    Hold(key, kKeyboard, false);
}

Key KeyOfPadButton(PadButton button) {
    switch (button) {
        case PadButton::A:
            return Key::Enter;
        case PadButton::B:
        case PadButton::Back:
            return Key::Escape;
        case PadButton::X:
        case PadButton::Y:
            return Key::Tab;
        case PadButton::Start:
            return Key::Pause;
        case PadButton::DPadUp:
            return Key::Up;
        case PadButton::DPadDown:
            return Key::Down;
        case PadButton::DPadLeft:
            return Key::Left;
        case PadButton::DPadRight:
            return Key::Right;
    }
    // Reached only by a value outside the enumerators, as the switch covers each of them.
    return Key::Other;
}

void InputState::PadButtonChanged(PadButton button, bool down) {
    Hold(KeyOfPadButton(button), kPadButton, down);
}

void InputState::PadAxisMoved(PadAxis axis, float value) {
    const Key low = axis == PadAxis::LeftX ? Key::Left : Key::Up;
    const Key high = axis == PadAxis::LeftX ? Key::Right : Key::Down;
    auto heldByStick = [this](Key key) {
        for (const auto& [k, by] : holders_)
            if (k == key) return (by & kStick) != 0;
        return false;
    };
    // Between the release and the press thresholds the stick keeps what it holds, so a thumb
    // resting near the edge does not flicker the key.
    for (Key key : {low, high}) {
        // Flipping the sign for the low key lets both directions share the thresholds. At -0.6 on
        // LeftX, Left sees 0.6 and is pressed; at -0.4 it stays held; at -0.2 it is released. In a
        // jump to 0.6, Left is released before Right is pressed.
        const float along = key == low ? -value : value;
        if (along >= kStickPress)
            Hold(key, kStick, true);
        else if (along < kStickRelease && heldByStick(key))
            Hold(key, kStick, false);
    }
}

void InputState::PadRemoved() {
    // Walks a copy because Hold writes to holders_ meanwhile. The keyboard bit is untouched: a
    // mask of 3 drops to 1 and the key stays held.
    for (auto [key, by] : std::vector(holders_)) {
        if (by & kPadButton) Hold(key, kPadButton, false);
        if (by & kStick) Hold(key, kStick, false);
    }
}

void InputState::MouseWheel(float notches) {
    // Adds up, so several wheel events in one frame all count: 1 and 0.5 read as 1.5.
    mouseWheel += notches;
}

static const InputState& State() {
    return EngineContext::Current().input();
}

bool Input::GetMouseButtonDown(int b) {
    return b >= 0 && b < 3 && State().mouseDown[b];
}
bool Input::GetMouseButton(int b) {
    return b >= 0 && b < 3 && State().mouseHeld[b];
}
bool Input::GetMouseButtonUp(int b) {
    return b >= 0 && b < 3 && State().mouseUp[b];
}
Vec2 Input::mousePosition() {
    return State().mousePosition;
}
int Input::touchCount() {
    return static_cast<int>(State().touches.size());
}
Touch Input::GetTouch(int index) {
    const auto& touches = State().touches;
    // An index out of range gives a default Touch with finger 0 and phase Began, which looks like
    // a real one, so callers need to check touchCount first.
    return index >= 0 && index < static_cast<int>(touches.size()) ? touches[index] : Touch{};
}
bool Input::GetKeyDown(Key key) {
    const auto& keys = State().keysDown;
    return std::find(keys.begin(), keys.end(), key) != keys.end();
}
bool Input::LostFocus() {
    return State().lostFocus;
}
float Input::mouseScrollDelta() {
    return State().mouseWheel;
}
bool Input::AnyKeyDown() {
    // Stick and pad presses count too, since Hold adds their keys here; mouse buttons and touches
    // do not.
    return !State().keysDown.empty();
}

bool Input::GetKey(Key key) {
    // A key pressed and let go between two frames (a quick Shift of Shift+Tab) was held in
    // this frame too: it counts for the frame it went down in.
    const auto& held = State().keysHeld;
    const auto& down = State().keysDown;
    return std::find(held.begin(), held.end(), key) != held.end() ||
           std::find(down.begin(), down.end(), key) != down.end();
}

}  // namespace engine
