#pragma once
// Mouse, touches and keys as the game reads them, and the per-frame state behind them.
// Screen positions are window pixels with the origin at the top left.
#include <vector>

#include "platform/core/Math.h"

namespace engine {

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

struct Touch {
    long long fingerId = 0;
    Vec2 position;  ///< screen pixels
    TouchPhase phase = TouchPhase::Began;
};

enum class Key {
    Escape,
    Left,
    Right,
    Up,
    Down,
    Space,
    Enter,
    Tab,
    Backspace,
    F1,
    F2,
    F3,
    PageUp,
    PageDown,
    Shift,
    Other
};

/// The input of one frame. Backends and scripted input feed events in; the game reads it
/// through the Input facade.
class InputState {
public:
    /// Ends the previous frame: clears the went-down/went-up flags, drops ended touches and
    /// turns new and moved touches stationary. A touch that began and ended within one frame
    /// reads as Began in that frame and as Ended in the next, so every touch shows its start.
    void BeginFrame();

    void MouseMove(Vec2 position);
    void MouseButton(int button, bool down);
    void FingerDown(long long id, Vec2 position);
    void FingerMove(long long id, Vec2 position);
    void FingerUp(long long id, Vec2 position);
    void FingerCancel(long long id);
    void KeyDown(Key key);
    void KeyUp(Key key);
    /// Wheel notches of this frame, positive away from the user (scrolls content down to show more above).
    void MouseWheel(float notches);

    Vec2 mousePosition;
    bool mouseHeld[3] = {};
    bool mouseDown[3] = {};
    bool mouseUp[3] = {};
    float mouseWheel = 0;  ///< notches turned this frame, positive away from the user
    std::vector<Touch> touches;
    std::vector<Key> keysDown;
    std::vector<Key> keysHeld;

private:
    Touch* FindTouch(long long id);
    std::vector<long long> endNextFrame_;  ///< touches lifted in the frame they began
};

/// Read-only view of the current engine's input.
class Input {
public:
    static bool GetMouseButtonDown(int button);
    static bool GetMouseButton(int button);
    static bool GetMouseButtonUp(int button);
    static Vec2 mousePosition();
    static int touchCount();
    static Touch GetTouch(int index);
    static bool GetKeyDown(Key key);
    static bool GetKey(Key key);
    /// Wheel notches turned this frame (positive away from the user).
    static float mouseScrollDelta();
};

}  // namespace engine
