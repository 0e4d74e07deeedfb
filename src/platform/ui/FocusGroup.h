#pragma once
// Keyboard focus over a list of buttons, for screens that must work without a pointer.
//
// Tab moves the focus to the next usable button and Shift+Tab to the previous one; the keys
// in nextKeys and previousKeys do the same (arrows by default). Enter or Space presses the
// focused button, as a click does. Buttons that are not usable (inactive, disabled, not
// interactable) are skipped.
//
// Of the enabled groups, only the one with the highest priority reads the keys (the latest
// enabled among equals), so a pop-up's group takes them from the screen under it while it is
// open. A group ignores the keys of the frame it was enabled in: the Enter that opened a
// pop-up does not also press the pop-up's first button.
//
// The ring, when set, is a UI element that the group lays over the focused button (it moves
// under the button's parent, drawn after its siblings, so it scrolls and clips with it). It
// shows once a key has been used (also the key that opened the group, so a pop-up opened from
// the keyboard shows its focus at once, or from the start with showFocusAtStart) and hides
// again when the mouse or a finger goes down. By default the first key only shows where the
// focus is (firstKeyShowsFocus).
#include <functional>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/Object.h"
#include "platform/input/Input.h"

namespace engine {

class Button;
class GameObject;

class FocusGroup : public Component {
public:
    std::vector<Ref<Button>> buttons;
    /// The focus look, laid over the focused button; optional.
    Ref<GameObject> ring;
    /// The ring is this much larger than the button on each side (design pixels).
    float ringMargin = 8;
    int priority = 0;
    /// Moving past the last button comes back to the first (and the other way).
    bool wrap = true;
    std::vector<Key> nextKeys{Key::Right, Key::Down};
    std::vector<Key> previousKeys{Key::Left, Key::Up};
    /// The first key of a group whose focus is not shown yet only shows it (where a screen
    /// opens with its focus somewhere the player cannot guess); false: it moves at once.
    bool firstKeyShowsFocus = true;
    /// The ring shows from the start, before any key (a screen whose Enter presses a button).
    bool showFocusAtStart = false;
    /// Called when the focus moves to another button (by a key or by Focus).
    std::function<void(Button&)> onFocusChanged;

    /// The focused button, or nullptr when none of the buttons is usable. When the focused
    /// button stopped being usable, the focus moves on to the next usable one.
    Button* Focused();
    int focusedIndex() const { return focused_; }
    /// Focuses this button of the list (nothing happens for one not in it); onFocusChanged
    /// hears of it when `notify`.
    void Focus(const Button& button, bool notify = true);
    /// Moves the focus by `step` usable buttons (+1 next, -1 previous). False when it could
    /// not move (no usable button, or the end of the list without wrap).
    bool MoveFocus(int step);
    /// Presses the focused button as a click does; false when there is none.
    bool PressFocused();
    /// This group reads the keys this frame.
    bool IsTop() const;
    /// The ring is shown (a key was used since the last pointer press).
    bool ringShown() const { return keyboardUsed_; }

    ~FocusGroup() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    void Update() override;
    void LateUpdate() override;

private:
    bool Usable(int index) const;
    int NextUsable(int from, int step) const;
    void SetFocus(int index, bool notify);
    void PlaceRing();

    int focused_ = -1;
    long long enabledFrame_ = -1;
    unsigned long long enableOrder_ = 0;
    bool keyboardUsed_ = false;
};

}  // namespace engine
