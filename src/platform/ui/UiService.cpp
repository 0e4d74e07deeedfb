#include "platform/ui/UiService.h"

#include <algorithm>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/render/RenderService.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/UiLayout.h"

namespace engine {

namespace {

/// One element as the walk reaches it.
struct UiVisit {
    GameObject& object;
    const UiNode& node;
    Rect screenRect;  ///< the element after scales, in screen pixels
    Rect clip;        ///< screen pixels; empty for none
};

struct WalkSpace {
    Vec2 screenSize;
    Vec2 canvasSize;
    bool pressedLooks;  ///< pressed buttons shrink (drawing), or not (hit tests)
};

float PressedScaleOf(const GameObject& object) {
    const Button* button = object.GetComponent<Button>();
    return button && button->pressed() && button->usable() ? button->pressedScale : 1.0f;
}

template <class Visit>
void WalkElement(GameObject& object, const UiNode& node, Rect clip, const WalkSpace& space, Visit& visit) {
    Rect screenRect = Canvas::CanvasToScreen(node.Scaled(), space.screenSize);
    visit(UiVisit{object, node, screenRect, clip});
    const ScrollView* view = object.GetComponent<ScrollView>();
    Rect childClip = view && view->isActiveAndEnabled() ? UiLayout::IntersectClip(clip, screenRect) : clip;
    for (Transform* child : object.transform().children()) {
        GameObject& childObject = child->gameObject();
        if (!childObject.activeSelf() || childObject.destroyRequested()) continue;
        float extra = space.pressedLooks ? PressedScaleOf(childObject) : 1.0f;
        UiNode childNode = UiLayout::Child(node, childObject, space.canvasSize, extra);
        WalkElement(childObject, childNode, childClip, space, visit);
    }
}

/// Visits every element of every canvas in drawing order.
template <class Visit>
void WalkCanvases(Vec2 screenSize, bool pressedLooks, Visit&& visit) {
    Engine* engine = Engine::CurrentOrNull();
    if (!engine) return;
    WalkSpace space{screenSize, Canvas::CanvasSize(screenSize), pressedLooks};
    for (Canvas* canvas : UiLayout::RootCanvases(*engine)) {
        if (canvas->gameObject().destroyRequested()) continue;
        WalkElement(canvas->gameObject(), UiLayout::Root(space.canvasSize), Rect{}, space, visit);
    }
}

bool Inside(const UiVisit& v, Vec2 p) {
    return v.screenRect.Contains(p) && (v.clip.w <= 0 || v.clip.h <= 0 || v.clip.Contains(p));
}

Button* NearestButton(GameObject* object) {
    for (Transform* t = object ? &object->transform() : nullptr; t; t = t->parent())
        for (Button* button : t->gameObject().GetComponents<Button>())
            if (button->isActiveAndEnabled()) return button;
    return nullptr;
}

ScrollView* NearestScrollView(GameObject* object) {
    for (Transform* t = object ? &object->transform() : nullptr; t; t = t->parent())
        if (ScrollView* view = t->gameObject().GetComponent<ScrollView>(); view && view->isActiveAndEnabled())
            return view;
    return nullptr;
}

}  // namespace

UiService::UiService(RenderService& render) {
    render.AddPass(
        [this](DisplayList& list, Graphics& graphics, Vec2 screenSize) { Draw(list, graphics, screenSize); });
}

UiService* UiService::Current() {
    Engine* engine = Engine::CurrentOrNull();
    return engine ? engine->GetService<UiService>() : nullptr;
}

Vec2 UiService::ScreenSize() const {
    return Canvas::CurrentScreenSize();
}

// ---- Drawing

void UiService::Draw(DisplayList& list, Graphics& graphics, Vec2 screenSize) const {
    // Buttons come before the graphics that show their state. A map, not a list searched per
    // graphic: the level map has a hundred buttons and several graphics each.
    looks_.clear();
    WalkCanvases(screenSize, true, [&](const UiVisit& v) {
        for (Button* button : v.object.GetComponents<Button>())
            if (button->isActiveAndEnabled())
                if (const Graphic* target = button->TargetGraphic()) looks_[target] = button->LookColor();
        for (const auto& component : v.object.components()) {
            const auto* graphic = dynamic_cast<const Graphic*>(component.get());
            if (!graphic || !graphic->isActiveAndEnabled()) continue;
            UiContext context{.list = list,
                              .graphics = graphics,
                              .screenSize = screenSize,
                              .clip = v.clip,
                              .rect = v.screenRect,
                              .scale = v.node.map.factor};
            if (auto look = looks_.find(graphic); look != looks_.end()) context.tint = look->second;
            graphic->EmitUi(context);
        }
    });
}

// ---- Hit tests

GameObject* UiService::HitTest(Vec2 screenPoint) const {
    GameObject* hit = nullptr;
    WalkCanvases(ScreenSize(), false, [&](const UiVisit& v) {
        if (!Inside(v, screenPoint)) return;
        if (const ScrollView* view = v.object.GetComponent<ScrollView>(); view && view->isActiveAndEnabled())
            hit = &v.object;
        for (Graphic* graphic : v.object.GetComponents<Graphic>())
            if (graphic->raycastTarget && graphic->isActiveAndEnabled()) hit = &v.object;
    });
    return hit;
}

Button* UiService::ButtonAt(Vec2 screenPoint) const {
    return NearestButton(HitTest(screenPoint));
}

bool UiService::ComputePointerOverUi() const {
    for (const Pointer& p : pointers_)
        if (p.overUi) return true;
    const InputState& input = Engine::Current().input();
    if (HitTest(input.mousePosition)) return true;
    for (const Touch& touch : input.touches)
        if (HitTest(touch.position)) return true;
    return false;
}

bool UiService::PointerOverUi() const {
    Engine* engine = Engine::CurrentOrNull();
    if (!engine) return false;
    if (overUiFrame_ != engine->time().frameCount) {
        overUiFrame_ = engine->time().frameCount;
        pointerOverUi_ = ComputePointerOverUi();
    }
    return pointerOverUi_;
}

// ---- Pointer routing

UiService::Pointer* UiService::FindPointer(bool mouse, long long finger) {
    for (Pointer& p : pointers_)
        if (!p.finished && p.mouse == mouse && (mouse || p.finger == finger)) return &p;
    return nullptr;
}

UiService::Pointer& UiService::PointerDown(bool mouse, long long finger, Vec2 screenPoint) {
    Pointer pointer{.mouse = mouse, .finger = finger};
    pointer.downPoint = Canvas::ScreenToCanvas(screenPoint, ScreenSize());
    GameObject* hit = HitTest(screenPoint);
    pointer.overUi = hit != nullptr;
    if (Button* button = NearestButton(hit); button && button->interactable) {
        button->SetPressed(true);
        pointer.button = button;
    }
    pointer.scroll = NearestScrollView(hit);
    pointers_.push_back(pointer);
    return pointers_.back();
}

void UiService::PointerMove(Pointer& pointer, Vec2 screenPoint) {
    Vec2 point = Canvas::ScreenToCanvas(screenPoint, ScreenSize());
    ScrollView* view = pointer.scroll.Get();
    if (view && !view->isActiveAndEnabled()) view = nullptr;
    if (view && !pointer.dragging && Vec2::Distance(point, pointer.downPoint) > kDragThreshold) {
        pointer.dragging = true;
        view->BeginDrag(pointer.downPoint);
        if (Button* button = pointer.button.Get()) button->SetPressed(false);
        pointer.button = nullptr;  // scrolling the map must not press its buttons
    }
    if (view && pointer.dragging) view->Drag(point);
    if (Button* button = pointer.button.Get())
        button->SetPressed(button->usable() && ButtonAt(screenPoint) == button);
}

void UiService::PointerUp(Pointer& pointer, Vec2 screenPoint, bool cancelled) {
    if (!cancelled) PointerMove(pointer, screenPoint);
    if (ScrollView* view = pointer.scroll.Get(); view && pointer.dragging) view->EndDrag();
    if (Button* button = pointer.button.Get()) {
        button->SetPressed(false);
        if (!cancelled && button->usable() && ButtonAt(screenPoint) == button) clicks_.push_back(button);
    }
    pointer = Pointer{.finished = true};
}

void UiService::Update(float /*dt*/) {
    const InputState& input = Engine::Current().input();

    // Touches first: while a finger is down, the mouse (often synthesised from it) is ignored.
    for (const Touch& touch : input.touches) {
        Pointer* p = FindPointer(false, touch.fingerId);
        switch (touch.phase) {
            case TouchPhase::Began:
            case TouchPhase::Moved:
            case TouchPhase::Stationary:
                if (!p) p = &PointerDown(false, touch.fingerId, touch.position);
                PointerMove(*p, touch.position);
                break;
            case TouchPhase::Ended:
                // A tap can begin and end within one frame.
                if (!p) p = &PointerDown(false, touch.fingerId, touch.position);
                PointerUp(*p, touch.position, false);
                break;
            case TouchPhase::Canceled:
                if (p) PointerUp(*p, touch.position, true);
                break;
        }
    }
    for (Pointer& p : pointers_) {
        if (p.mouse || p.finished) continue;
        bool present = std::any_of(input.touches.begin(), input.touches.end(),
                                   [&p](const Touch& t) { return t.fingerId == p.finger; });
        if (!present) PointerUp(p, {}, true);
    }

    Pointer* mouse = FindPointer(true, 0);
    bool fingers = std::any_of(pointers_.begin(), pointers_.end(),
                               [](const Pointer& p) { return !p.mouse && !p.finished; });
    if (!mouse && input.mouseDown[0] && !fingers && input.touches.empty())
        mouse = &PointerDown(true, 0, input.mousePosition);
    if (mouse) {
        if (input.mouseHeld[0])
            PointerMove(*mouse, input.mousePosition);
        else
            PointerUp(*mouse, input.mousePosition, false);
    }
    std::erase_if(pointers_, [](const Pointer& p) { return p.finished; });

    PointerOverUi();  // judged now if nothing asked earlier this frame

    // Listeners may destroy objects or switch scenes: the list is ours, each Ref is checked.
    std::vector<Ref<Button>> clicks = std::move(clicks_);
    clicks_.clear();
    for (Ref<Button>& button : clicks)
        if (button && button->usable()) button->Click();
}

}  // namespace engine
