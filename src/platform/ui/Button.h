#pragma once
// A pressable UI element: on release over it, calls its listeners. Looks pressed while held
// and dimmed while not interactable. A disabled Button component does nothing.
#include <functional>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Math.h"

namespace engine {

class Graphic;

class Button : public Component {
public:
    bool interactable = true;
    /// The graphic that shows the pressed and disabled looks (the object's own by default).
    Graphic* targetGraphic = nullptr;
    Color normalColor = Color::White();
    Color pressedColor{0.78f, 0.78f, 0.78f, 1};
    Color disabledColor{0.6f, 0.6f, 0.6f, 0.6f};
    float pressedScale = 0.94f;

    void AddListener(std::function<void()> listener) { onClick_.push_back(std::move(listener)); }
    void RemoveAllListeners() { onClick_.clear(); }
    /// Calls every listener, as a completed press does.
    void Click();

    bool pressed() const { return pressed_; }

    // Called by the UI service.
    void SetPressed(bool pressed) { pressed_ = pressed; }

private:
    std::vector<std::function<void()>> onClick_;
    bool pressed_ = false;
};

}  // namespace engine
