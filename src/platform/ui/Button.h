#pragma once
// A pressable UI element: on release over it, calls its listeners. Grows a little and lights up
// while the mouse is over it, looks pressed while held and dimmed while not interactable. A disabled Button
// component does nothing (and looks normal); presses then go to the next button up the hierarchy, if any.
#include <functional>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/Object.h"

namespace engine {

class Graphic;

class Button : public Component {
public:
    bool interactable = true;
    /// The graphic that shows the pressed and disabled looks (the object's own by default).
    Ref<Graphic> targetGraphic;
    Color normalColor = Color::White();
    Color pressedColor{0.78f, 0.78f, 0.78f, 1};
    Color disabledColor{0.6f, 0.6f, 0.6f, 0.6f};
    /// The object (and its children) shrink to this about the pivot while pressed.
    float pressedScale = 0.94f;
    /// The object (and its children) grow to this while the mouse hovers over it.
    float hoveredScale = 1.05f;
    /// While the mouse hovers (and it is not pressed), this share of the look is added on top.
    float hoveredLight = 0.18f;

    void AddListener(std::function<void()> listener) { onClick_.push_back(std::move(listener)); }
    /// Calls every listener, as a completed press does. A listener may destroy the button,
    /// change its listeners or switch scenes.
    void Click();

    bool pressed() const { return pressed_; }
    bool hovered() const { return hovered_; }
    /// The scale of the current look: pressed, hovered or neither (1); 1 when not usable.
    float LookScale() const;
    /// Enabled, active and interactable: presses on it count.
    bool usable() const { return isActiveAndEnabled() && interactable; }
    /// targetGraphic, else the object's own Graphic (nullptr when it has none).
    Graphic* TargetGraphic() const;
    /// The colour multiplied into the target graphic for the current state.
    Color LookColor() const;
    /// The hover light of the current look (0 when not hovered, pressed or not usable).
    float LookLight() const { return usable() && hovered_ && !pressed_ ? hoveredLight : 0; }

    // Called by the UI service.
    void SetPressed(bool pressed) { pressed_ = pressed; }
    void SetHovered(bool hovered) { hovered_ = hovered; }
    void OnDisable() override {
        pressed_ = false;
        hovered_ = false;
    }

private:
    std::vector<std::function<void()>> onClick_;
    bool pressed_ = false;
    bool hovered_ = false;
};

}  // namespace engine
