#pragma once
// Keys for a screen's or a pop-up's buttons: the engine's focus group (arrows and Tab move the
// focus, Enter or Space presses the focused button), with the focused button grown a little
// once a key has been used, and Escape pressing the way back.
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Object.h"

namespace engine {
class Button;
class FocusGroup;
}  // namespace engine

class KeyFocus : public engine::Component {
public:
    static constexpr float FOCUS_SCALE = 1.08f;

    engine::Ref<engine::FocusGroup> group;
    /// Pressed by Escape while the group reads the keys; none leaves Escape to others.
    engine::Ref<engine::Button> back;

    void Update() override;
    void LateUpdate() override;

    /// Adds a focus group over `buttons` (the first focused) and this look to `holder`.
    static KeyFocus& Add(engine::GameObject& holder, std::vector<engine::Ref<engine::Button>> buttons,
                         engine::Ref<engine::Button> back = {});
};
