/*
 * Works out a button's scale and colour from its interactable, pressed and hovered state, and runs
 * its listeners on a click.
 */
#include "platform/ui/Button.h"

#include "platform/core/GameObject.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/UiLayout.h"

namespace engine {

void Button::Click() {
    // A copy: a listener may clear the listeners or destroy this button.
    std::vector<std::function<void()>> listeners = onClick_;
    for (auto& listener : listeners) listener();
}

Graphic* Button::TargetGraphic() const {
    if (Graphic* target = targetGraphic.Get()) return target;
    return UiComponent<Graphic>(gameObject());
}

float Button::LookScale() const {
    if (!usable()) return 1;
    if (pressed_) return pressedScale;
    return hovered_ ? hoveredScale : 1.0f;
}

Color Button::LookColor() const {
    // Tests interactable rather than usable(), so a disabled component that is still interactable
    // is not dimmed.
    if (!interactable) return disabledColor;
    return pressed_ ? pressedColor : normalColor;
}

}  // namespace engine
