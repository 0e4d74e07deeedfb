#include "platform/input/Input.h"

#include <algorithm>

#include "platform/core/Engine.h"

namespace engine {

void InputState::BeginFrame() {
    for (int b = 0; b < 3; ++b) mouseDown[b] = mouseUp[b] = false;
    keysDown.clear();
    mouseWheel = 0;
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
    if (down && !mouseHeld[button]) mouseDown[button] = true;
    if (!down && mouseHeld[button]) mouseUp[button] = true;
    mouseHeld[button] = down;
}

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

void InputState::KeyDown(Key key) {
    if (std::find(keysHeld.begin(), keysHeld.end(), key) == keysHeld.end()) {
        keysHeld.push_back(key);
        keysDown.push_back(key);
    }
}

void InputState::KeyUp(Key key) {
    std::erase(keysHeld, key);
}

void InputState::MouseWheel(float notches) {
    mouseWheel += notches;
}

static const InputState& State() {
    return Engine::Current().input();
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
    return index >= 0 && index < static_cast<int>(touches.size()) ? touches[index] : Touch{};
}
bool Input::GetKeyDown(Key key) {
    const auto& keys = State().keysDown;
    return std::find(keys.begin(), keys.end(), key) != keys.end();
}
float Input::mouseScrollDelta() {
    return State().mouseWheel;
}
bool Input::GetKey(Key key) {
    const auto& keys = State().keysHeld;
    return std::find(keys.begin(), keys.end(), key) != keys.end();
}

}  // namespace engine
