/*
 * Stores a two-way state, shows the matching group and then notifies the listeners.
 */
#include "decor/CustomToggle.h"

void CustomToggle::Toggle() {
    toggleState = !toggleState;
    Apply();
}

// Listeners are called even when the state does not change.
void CustomToggle::SetToggle(bool enable) {
    toggleState = enable;
    Apply();
}

void CustomToggle::Apply() {
    if (OnGroup) OnGroup->SetActive(toggleState);
    if (OffGroup) OffGroup->SetActive(!toggleState);
    // A copy: a listener may change the listeners.
    std::vector<std::function<void(bool)>> listeners = toggleDelegate;
    for (auto& listener : listeners) listener(toggleState);
}
