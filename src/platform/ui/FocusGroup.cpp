/*
 * Moves a keyboard focus through a list of buttons, presses the focused one and lays a ring around
 * it. Enabled groups register in a shared list, from which IsTop picks the one group that may read
 * keys and show its ring. Update turns keys into focus moves or a click, and LateUpdate places the
 * ring from the result. The focus index is checked lazily: Focused moves it off a button that
 * can't be used, so callers go through it before relying on focused_. keyboardUsed_ decides
 * whether the ring shows; a pointer press clears it.
 */
#include "platform/ui/FocusGroup.h"

#include <algorithm>

#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/ui/Button.h"
#include "platform/ui/RectTransform.h"

namespace engine {

namespace {

// Enabled groups, for the question of which one reads the keys.
std::vector<const FocusGroup*> g_enabled;
// Incremented before use, so the first group gets 1 and an enableOrder_ of 0 means never enabled.
unsigned long long g_nextEnableOrder = 0;

bool AnyKeyDown(const std::vector<Key>& keys) {
    return std::any_of(keys.begin(), keys.end(), [](Key k) { return Input::GetKeyDown(k); });
}

bool PointerWentDown() {
    if (Input::GetMouseButtonDown(0)) return true;
    for (int i = 0; i < Input::touchCount(); ++i)
        if (Input::GetTouch(i).phase == TouchPhase::Began) return true;
    return false;
}

}  // namespace

FocusGroup::~FocusGroup() {
    std::erase(g_enabled, this);  // however it went, no pointer to it stays behind
}

void FocusGroup::OnEnable() {
    // Opened by a key (Enter on a button, Escape): the keyboard is in use, the focus shows.
    if ((showFocusAtStart && enableOrder_ == 0) || Input::AnyKeyDown()) keyboardUsed_ = true;
    // Update skips this frame, so the key press that opened the group doesn't also act inside it.
    enabledFrame_ = Time::frameCount();
    enableOrder_ = ++g_nextEnableOrder;
    if (std::find(g_enabled.begin(), g_enabled.end(), this) == g_enabled.end()) g_enabled.push_back(this);
}

void FocusGroup::OnDisable() {
    std::erase(g_enabled, this);
    // PlaceRing may have moved the ring under a button's parent, so it is hidden here explicitly.
    if (GameObject* look = ring.Get()) look->SetActive(false);
}

void FocusGroup::OnDestroy() {
    std::erase(g_enabled, this);
}

// Higher priority wins, then the later enabled. Of two groups with equal priority and orders 1 and
// 2, the second reads the keys, and the first does again once the second is disabled.
bool FocusGroup::IsTop() const {
    for (const FocusGroup* other : g_enabled) {
        if (other == this || !other->isActiveAndEnabled()) continue;
        if (other->priority > priority) return false;
        if (other->priority == priority && other->enableOrder_ > enableOrder_) return false;
    }
    return isActiveAndEnabled();
}

bool FocusGroup::Usable(int index) const {
    if (index < 0 || index >= static_cast<int>(buttons.size())) return false;
    const Button* button = buttons[index].Get();
    return button && button->usable();
}

// Starts one step past `from`, so -1 with step 1 begins at button 0. With wrap the last try lands
// on `from` itself, which can therefore be the result.
int FocusGroup::NextUsable(int from, int step) const {
    const int count = static_cast<int>(buttons.size());
    int index = from;
    for (int tries = 0; tries < count; ++tries) {
        index += step;
        if (index < 0 || index >= count) {
            if (!wrap) return -1;
            // Adding count first keeps the remainder from going negative: of 3 buttons, -1 becomes
            // 2 and 3 becomes 0.
            index = (index + count) % count;
        }
        if (Usable(index)) return index;
    }
    return -1;
}

Button* FocusGroup::Focused() {
    if (!Usable(focused_)) {
        // Starting one before the old index tries that place first, then those after it. If button
        // 1 of 3 became unusable, the search goes 1, 2 and, with wrap, 0.
        int next = NextUsable(focused_ < 0 ? -1 : focused_ - 1, 1);
        // Without wrap the first search stops at the end of the list, so the buttons before the
        // old focus need a second one from the start.
        if (next < 0 && !wrap) next = NextUsable(-1, 1);
        SetFocus(next, false);
    }
    return focused_ >= 0 ? buttons[focused_].Get() : nullptr;
}

void FocusGroup::Focus(const Button& button, bool notify) {
    for (int i = 0; i < static_cast<int>(buttons.size()); ++i)
        if (buttons[i].Get() == &button) SetFocus(i, notify);
}

bool FocusGroup::MoveFocus(int step) {
    if (!Focused()) return false;
    int next = NextUsable(focused_, step < 0 ? -1 : 1);
    // Getting the same index back means that no other button is usable, so nothing moved.
    if (next < 0 || next == focused_) return false;
    SetFocus(next, true);
    return true;
}

bool FocusGroup::PressFocused() {
    Button* button = Focused();
    if (!button) return false;
    // A listener may destroy this group, so no member is touched after the click.
    button->Click();
    return true;
}

void FocusGroup::SetFocus(int index, bool notify) {
    const bool changed = index != focused_;
    // Stored before the callback runs, so a listener that asks for the focus gets the new one.
    focused_ = index;
    if (changed && notify && onFocusChanged && focused_ >= 0)
        if (Button* button = buttons[focused_].Get()) onFocusChanged(*button);
}

void FocusGroup::Update() {
    // Done before the early return, so groups that aren't on top also drop their ring after a
    // pointer press.
    if (PointerWentDown()) keyboardUsed_ = false;
    if (enabledFrame_ == Time::frameCount() || !IsTop()) return;
    const bool tab = Input::GetKeyDown(Key::Tab);
    int step = 0;
    if (tab) step = Input::GetKey(Key::Shift) ? -1 : 1;
    // Later checks override earlier ones: a previous key beats a next key, and both beat Tab.
    if (AnyKeyDown(nextKeys)) step = 1;
    if (AnyKeyDown(previousKeys)) step = -1;
    if (step != 0) {
        // The first key shows where the focus is; the next ones move it.
        if (keyboardUsed_ || !firstKeyShowsFocus)
            MoveFocus(step);
        else
            Focused();
        keyboardUsed_ = true;
    }
    if (Input::GetKeyDown(Key::Enter) || Input::GetKeyDown(Key::Space)) {
        keyboardUsed_ = true;
        PressFocused();  // may switch scenes or destroy this group
    }
}

void FocusGroup::LateUpdate() {
    PlaceRing();
}

void FocusGroup::PlaceRing() {
    GameObject* look = ring.Get();
    if (!look) return;
    Button* button = keyboardUsed_ && IsTop() ? Focused() : nullptr;
    if (!button) {
        if (look->activeSelf()) look->SetActive(false);
        return;
    }
    Transform& target = button->transform();
    // Anchors and positions are relative to the parent, so the values copied below fit only if
    // ring and button share one.
    if (look->transform().parent() != target.parent()) look->transform().SetParent(target.parent(), false);
    // Children draw in hierarchy order, so the last sibling lies over the button.
    if (target.parent() && target.parent()->children().back() != &look->transform())
        look->transform().SetAsLastSibling();
    auto* from = button->gameObject().GetComponent<RectTransform>();
    auto* to = look->GetComponent<RectTransform>();
    if (from && to) {
        to->anchorMin = from->anchorMin;
        to->anchorMax = from->anchorMax;
        to->pivot = from->pivot;
        // Grown about the pivot, the ring would sit off centre for a pivot off the middle.
        to->anchoredPosition = from->anchoredPosition + Vec2{ringMargin * (2 * from->pivot.x - 1),
                                                             ringMargin * (2 * from->pivot.y - 1)};
        // The margin counts on both sides: with 6, a 100 x 40 button gets a 112 x 52 ring.
        to->sizeDelta = from->sizeDelta + Vec2{ringMargin * 2, ringMargin * 2};
        look->transform().localScale = target.localScale;
    }
    // Shown only after it is placed, so it doesn't turn active at its previous spot.
    if (!look->activeSelf()) look->SetActive(true);
}

}  // namespace engine
