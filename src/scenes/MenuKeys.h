#pragma once
// Keys for a pop-up or a screen's buttons: Left and Right move a focus along a row of
// buttons, Enter or Space presses the focused one, Escape presses the way back. The focus
// shows (the button grows a little) once the arrows have moved it. Runs while its object is
// active, so a hidden menu hears nothing.
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Object.h"

namespace engine {
class Button;
}

class MenuKeys : public engine::Component {
public:
    std::vector<engine::Ref<engine::Button>> row;
    /// Pressed by Escape; none leaves Escape to others.
    engine::Ref<engine::Button> back;
    /// The focused button of the row; Enter presses the first until the arrows move it.
    int focus = 0;
    static constexpr float FOCUS_SCALE = 1.08f;

    void OnEnable() override;
    void Update() override;

private:
    void ShowFocus();
    bool focusShown_ = false;
};
