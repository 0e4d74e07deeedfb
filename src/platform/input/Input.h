#pragma once
// Mouse, touches, keys and gamepads as the game reads them, and the per-frame state behind them.
// Screen positions are window pixels with the origin at the top left. A gamepad reads as the
// keys whose roles its buttons have, so every screen that reads keys works with a pad.
#include <vector>

#include "platform/core/Math.h"

namespace engine {

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

struct Touch {
    long long fingerId = 0;
    Vec2 position;  ///< screen pixels
    TouchPhase phase = TouchPhase::Began;
};

/// Pause is the gamepad's Start button; Shift either shift key (fine aim).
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
    Pause,
    Other
};

enum class PadButton { A, B, X, Y, Back, Start, DPadUp, DPadDown, DPadLeft, DPadRight };
enum class PadAxis { LeftX, LeftY };

/// The key a gamepad button stands for: A is Enter (press, throw), X and Y are Tab (swap),
/// B and Back are Escape (back), Start is Pause, the d-pad is the arrows.
Key KeyOfPadButton(PadButton button);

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
    /// A gamepad button went down or up: its key (KeyOfPadButton) goes down or up.
    void PadButtonChanged(PadButton button, bool down);
    /// The left stick moved (-1 left or up … 1 right or down): past kStickPress it holds the
    /// arrow of its direction, back inside kStickRelease it lets go.
    void PadAxisMoved(PadAxis axis, float value);
    /// The window lost the focus or was minimised: the game goes to the background.
    void FocusLost() { lostFocus = true; }
    /// The pad went away: what it held is let go.
    void PadRemoved();

    static constexpr float kStickPress = 0.5f;
    static constexpr float kStickRelease = 0.3f;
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
    /// The window went to the background in this frame.
    bool lostFocus = false;

private:
    // Who holds a key: the keyboard, a pad button or the stick. A key is up once none does.
    enum Holder : unsigned { kKeyboard = 1, kPadButton = 2, kStick = 4 };
    void Hold(Key key, Holder holder, bool down);
    Touch* FindTouch(long long id);
    std::vector<std::pair<Key, unsigned>> holders_;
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
    /// Held now, or pressed in this frame (also when let go again before it).
    static bool GetKey(Key key);
    /// Any key (or pad button) went down in this frame.
    static bool AnyKeyDown();
    /// The window went to the background (lost the focus, minimised) in this frame.
    static bool LostFocus();
    /// Wheel notches turned this frame (positive away from the user).
    static float mouseScrollDelta();
};

}  // namespace engine
