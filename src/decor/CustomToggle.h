#pragma once
// A two-state switch: shows OnGroup or OffGroup and tells its listeners the new state.
#include <functional>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Object.h"

class CustomToggle : public engine::Component {
public:
    /// Listeners of the state (set in the scene).
    std::vector<std::function<void(bool)>> toggleDelegate;
    bool toggleState = false;
    engine::Ref<engine::GameObject> OnGroup;
    engine::Ref<engine::GameObject> OffGroup;

    /// Flips the state (bound to the toggle's button).
    void Toggle();
    void SetToggle(bool enable);

private:
    void Apply();
};
