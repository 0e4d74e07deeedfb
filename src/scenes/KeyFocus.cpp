/*
 * Adds a back key and a visible focus to a menu's buttons. Add puts the FocusGroup and this
 * component on one holder; Update then clicks the back button on Escape, and LateUpdate enlarges
 * the focused button, both only while the group is on top.
 */
#include "scenes/KeyFocus.h"

#include <utility>

#include "platform/input/Input.h"
#include "platform/ui/Button.h"
#include "platform/ui/FocusGroup.h"

void KeyFocus::Update() {
    // A press may switch scenes or hide this menu: nothing is read after it.
    if (back && back->usable() && group && group->IsTop() && engine::Input::GetKeyDown(engine::Key::Escape))
        back->Click();
}

void KeyFocus::LateUpdate() {
    if (!group) return;
    const engine::Button* focused = group->ringShown() && group->IsTop() ? group->Focused() : nullptr;
    for (const engine::Ref<engine::Button>& button : group->buttons) {
        if (!button) continue;
        const float s = button.Get() == focused ? FOCUS_SCALE : 1.0f;
        // Buttons without focus are set back to 1, so another scale given to a listed button does
        // not last.
        if (button->transform().localScale.x != s) button->transform().localScale = {s, s, 1};
    }
}

KeyFocus& KeyFocus::Add(engine::GameObject& holder, std::vector<engine::Ref<engine::Button>> buttons,
                        engine::Ref<engine::Button> back) {
    auto& group = holder.AddComponent<engine::FocusGroup>();
    group.buttons = std::move(buttons);
    auto& look = holder.AddComponent<KeyFocus>();
    look.group = &group;
    look.back = back;
    return look;
}
