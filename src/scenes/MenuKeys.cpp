/*
 * Polls the keyboard each frame, moves an index along the row and clicks through the button's own
 * handler.
 */
#include "scenes/MenuKeys.h"

#include <algorithm>

#include "platform/core/GameObject.h"
#include "platform/input/Input.h"
#include "platform/ui/Button.h"

using engine::Input;
using engine::Key;

namespace {
void Press(const engine::Ref<engine::Button>& button) {
    // An empty reference or a button that is not usable ignores the key.
    if (button && button->usable()) button->Click();
}
}  // namespace

void MenuKeys::OnEnable() {
    // Only the highlight is reset; the index keeps its value.
    focusShown_ = false;
    ShowFocus();
}

void MenuKeys::Update() {
    const int count = static_cast<int>(row.size());
    if (count > 0 && (Input::GetKeyDown(Key::Left) || Input::GetKeyDown(Key::Right))) {
        // The ends do not wrap: Left at 0 stays at 0. With both arrows down in one frame, Right
        // wins.
        focus = std::clamp(focus + (Input::GetKeyDown(Key::Right) ? 1 : -1), 0, count - 1);
        focusShown_ = true;
        ShowFocus();
    }
    // A press may switch scenes or hide this menu: nothing is read after it.
    if (count > 0 && (Input::GetKeyDown(Key::Enter) || Input::GetKeyDown(Key::Space))) {
        Press(row[std::clamp(focus, 0, count - 1)]);
        return;
    }
    if (Input::GetKeyDown(Key::Escape)) Press(back);
}

void MenuKeys::ShowFocus() {
    for (int i = 0; i < static_cast<int>(row.size()); ++i) {
        if (!row[i]) continue;
        // Every other button goes back to scale 1, which also clears the previous focus.
        const float s = focusShown_ && i == focus ? FOCUS_SCALE : 1.0f;
        row[i]->transform().localScale = {s, s, 1};
    }
}
