/*
 * Draws the canvases and turns mouse and touch input into button presses, scroll drags and hover.
 * Drawing and hit tests share one depth-first walk that lays out elements as it goes, so what is
 * drawn last is also what a press hits first. Canvases enrol themselves through a global pointer
 * to the running service. Each frame Update routes touches, then the mouse, then hover, and only
 * at the end runs the clicks it has queued, because their listeners may change the objects that
 * routing relies on.
 */
#include "platform/ui/UiService.h"

#include <algorithm>

#include "platform/core/GameObject.h"
#include "platform/engine/Engine.h"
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
    // The references are good only during the visit: the parts and node live on the walk's stack.
    GameObject& object;
    const UiParts& parts;
    const UiNode& node;
    Rect screenRect;  ///< the element after scales, in screen pixels
    Rect clip;        ///< screen pixels; empty for none
};

struct WalkSpace {
    Vec2 screenSize;
    Vec2 canvasSize;
    bool pressedLooks;  ///< pressed buttons shrink (drawing), or not (hit tests)
};

/// isActiveAndEnabled for a component of an element the walk reached: the walk starts at an
/// active canvas and enters only active children, so the object is known to be active.
bool EnabledInWalk(const Component& component) {
    return component.enabled() && component.IsAlive();
}

float PressedScaleOf(const UiParts& parts) {
    const Button* button = parts.button;
    return button ? button->LookScale() : 1.0f;
}

// Visits the element before its children, which gives the drawing order. A visitor that returns
// early skips just this element; its children are still walked.
template <class Visit>
void WalkElement(GameObject& object, const UiParts& parts, const UiNode& node, Rect clip,
                 const WalkSpace& space, Visit& visit) {
    Rect screenRect = Canvas::CanvasToScreen(node.Scaled(), space.screenSize);
    visit(UiVisit{object, parts, node, screenRect, clip});
    const ScrollView* view = parts.scrollView;
    // An enabled scroll view narrows the clip for its children but not for itself. Nested views
    // intersect, so an inner one cannot show anything outside the outer one.
    Rect childClip = view && EnabledInWalk(*view) ? UiLayout::IntersectClip(clip, screenRect) : clip;
    for (Transform* child : object.transform().children()) {
        GameObject& childObject = child->gameObject();
        if (!childObject.activeSelf() || childObject.destroyRequested()) continue;
        const UiParts childParts = UiParts::Of(childObject);
        // Hit tests leave out the shrink, so a button does not slip from under a pointer near its
        // edge: at a scale of 0.9 a 100-pixel button is drawn 90 wide but can still be hit across
        // all 100.
        float extra = space.pressedLooks ? PressedScaleOf(childParts) : 1.0f;
        UiNode childNode = UiLayout::Child(node, childObject, childParts, space.canvasSize, extra);
        WalkElement(childObject, childParts, childNode, childClip, space, visit);
    }
}

/// Visits every element of every canvas in drawing order.
template <class Visit>
void WalkCanvases(const UiService& ui, Vec2 screenSize, bool pressedLooks, Visit&& visit) {
    if (!Engine::CurrentOrNull()) return;
    WalkSpace space{screenSize, Canvas::CanvasSize(screenSize), pressedLooks};
    for (Canvas* canvas : ui.RootCanvases()) {
        if (canvas->gameObject().destroyRequested()) continue;
        WalkElement(canvas->gameObject(), UiParts::Of(canvas->gameObject()), UiLayout::Root(space.canvasSize),
                    Rect{}, space, visit);
    }
}

// A clip without width or height stands for no clip, as in IntersectClip.
bool Inside(const UiVisit& v, Vec2 p) {
    return v.screenRect.Contains(p) && (v.clip.w <= 0 || v.clip.h <= 0 || v.clip.Contains(p));
}

// Looks at all buttons of an object before climbing, as the first may be disabled. A button that
// is enabled but not interactable is still returned, so it stops the search instead of passing the
// press to a button above it.
Button* NearestButton(GameObject* object) {
    for (Transform* t = object ? &object->transform() : nullptr; t; t = t->parent())
        for (const auto& c : t->gameObject().components())
            if (c->IsAlive() && (UiKindOf(*c) & kUiButton) && c->isActiveAndEnabled())
                return static_cast<Button*>(c.get());
    return nullptr;
}

ScrollView* NearestScrollView(GameObject* object) {
    for (Transform* t = object ? &object->transform() : nullptr; t; t = t->parent())
        if (ScrollView* view = UiComponent<ScrollView>(t->gameObject()); view && view->isActiveAndEnabled())
            return view;
    return nullptr;
}

}  // namespace

namespace {
// Gives every canvas its own number, so that sorting never ends in a tie.
std::uint64_t g_nextCanvasOrder = 0;
// The running engine's UI service, which canvases join (without searching the services).
UiService* g_tracking = nullptr;
}  // namespace

Canvas::Canvas() : creationOrder_(g_nextCanvasOrder++) {}

// The service keeps raw pointers, so a canvas must leave its list before it is gone.
Canvas::~Canvas() {
    if (g_tracking) g_tracking->Untrack(*this);
}

// Without a running service nothing is recorded here; the service's constructor later picks up the
// canvases that are already enabled.
void Canvas::OnEnable() {
    if (g_tracking) g_tracking->Track(*this);
}

void Canvas::OnDisable() {
    if (g_tracking) g_tracking->Untrack(*this);
}

UiService::UiService(RenderService& render) {
    render.AddPass(
        [this](DisplayList& list, Graphics& graphics, Vec2 screenSize) { Draw(list, graphics, screenSize); });
    Engine* engine = Engine::CurrentOrNull();
    if (!engine) return;
    g_tracking = this;
    auto adopt = [this](Component& component) {
        if (auto* canvas = dynamic_cast<Canvas*>(&component); canvas && canvas->isActiveAndEnabled())
            Track(*canvas);
    };
    engine->ForEachRunningComponent(adopt);
}

UiService::~UiService() {
    // Another service may have taken over since; its registration must stay.
    if (g_tracking == this) g_tracking = nullptr;
}

// A canvas that is already listed is ignored, so enrolling twice does not make it draw twice.
void UiService::Track(Canvas& canvas) {
    if (std::find(canvases_.begin(), canvases_.end(), &canvas) == canvases_.end())
        canvases_.push_back(&canvas);
}

void UiService::Untrack(const Canvas& canvas) {
    std::erase(canvases_, &canvas);
}

std::vector<Canvas*> UiService::RootCanvases() const {
    std::vector<Canvas*> roots;
    Engine* engine = Engine::CurrentOrNull();
    if (!engine) return roots;
    const Scene* persistent = &engine->PersistentScene();
    const Scene* active = engine->ActiveSceneOrNull();
    for (Canvas* canvas : canvases_) {
        // Only the two running scenes draw (a scene being built elsewhere does not).
        const Scene* scene = &canvas->scene();
        if ((scene != persistent && scene != active) || !canvas->isActiveAndEnabled()) continue;
        // Climbs to any live canvas above, enabled or not. A nested canvas is left out here
        // because the walk of the outer one reaches it; it would otherwise be drawn twice. It
        // follows that it is not drawn while the outer canvas is disabled.
        const Transform* up = canvas->transform().parent();
        while (up && !UiComponent<Canvas>(up->gameObject())) up = up->parent();
        if (!up) roots.push_back(canvas);
    }
    // sortingOrder outranks the scene: an active-scene canvas with order 0 comes before a
    // persistent one with order 1, but after a persistent one with order 0. std::sort is not
    // stable, so creation order has to settle what is left.
    std::sort(roots.begin(), roots.end(), [persistent](const Canvas* a, const Canvas* b) {
        if (a->sortingOrder != b->sortingOrder) return a->sortingOrder < b->sortingOrder;
        const bool aKept = &a->scene() == persistent, bKept = &b->scene() == persistent;
        if (aKept != bKept) return aKept;  // the persistent scene's first among equals
        return a->creationOrder() < b->creationOrder();
    });
    return roots;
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
    WalkCanvases(*this, screenSize, true, [&](const UiVisit& v) {
        // A button's look is stored when its element is visited and read when the target graphic
        // is. On the same element this works because buttons are handled first; a target on
        // another element must come later in the walk.
        if (v.parts.kinds & kUiButton)
            ForEachUiComponent<Button>(v.object, [this](const Button& button) {
                if (EnabledInWalk(button))
                    if (const Graphic* target = button.TargetGraphic()) looks_[target] = button.LookColor();
            });
        if (!(v.parts.kinds & kUiGraphic)) return;
        for (const auto& component : v.object.components()) {
            if (!(UiKindOf(*component) & kUiGraphic)) continue;
            const auto* graphic = static_cast<const Graphic*>(component.get());
            if (!EnabledInWalk(*graphic)) continue;
            // `rect` already includes the scales. `scale` is passed along for graphics that need
            // it separately, such as Text, which sizes its glyphs by it.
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
    // Later visits overwrite earlier ones, so the element drawn last, and thus on top, wins. An
    // enabled scroll view counts even without a graphic.
    WalkCanvases(*this, ScreenSize(), false, [&](const UiVisit& v) {
        if (!Inside(v, screenPoint)) return;
        if (const ScrollView* view = v.parts.scrollView; view && EnabledInWalk(*view)) hit = &v.object;
        if (v.parts.kinds & kUiGraphic)
            ForEachUiComponent<Graphic>(v.object, [&](const Graphic& graphic) {
                if (graphic.raycastTarget && EnabledInWalk(graphic)) hit = &v.object;
            });
    });
    return hit;
}

Button* UiService::ButtonAt(Vec2 screenPoint) const {
    return NearestButton(HitTest(screenPoint));
}

bool UiService::ComputePointerOverUi() const {
    // A held pointer counts by where it went down, even after it has left the UI.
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
    // The first call in a frame fixes the answer for the rest of it, so everyone who asks gets the
    // same one and the hit tests run once.
    if (overUiFrame_ != engine->time().frameCount) {
        overUiFrame_ = engine->time().frameCount;
        pointerOverUi_ = ComputePointerOverUi();
    }
    return pointerOverUi_;
}

// ---- Pointer routing

UiService::Pointer* UiService::FindPointer(bool mouse, long long finger) {
    // Finished pointers are passed over, so a finger id that returns within the same frame gets a
    // new pointer. The result points into the vector and is good only until the next PointerDown.
    for (Pointer& p : pointers_)
        if (!p.finished && p.mouse == mouse && (mouse || p.finger == finger)) return &p;
    return nullptr;
}

UiService::Pointer& UiService::PointerDown(bool mouse, long long finger, Vec2 screenPoint) {
    Pointer pointer{.mouse = mouse, .finger = finger};
    pointer.downPoint = Canvas::ScreenToCanvas(screenPoint, ScreenSize());
    // A press that hits nothing still gets a pointer, with no button or view. A drag begun in the
    // world therefore cannot press a button it later passes over.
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
    // Both points are in canvas pixels. A move of exactly 10 is still a press; 12 starts a drag.
    // The drag begins at the press point and then moves to the present one, so the view is given
    // all 12 and not just the part past the threshold.
    if (view && !pointer.dragging && Vec2::Distance(point, pointer.downPoint) > kDragThreshold) {
        pointer.dragging = true;
        view->BeginDrag(pointer.downPoint);
        if (Button* button = pointer.button.Get()) button->SetPressed(false);
        pointer.button = nullptr;  // scrolling the map must not press its buttons
    }
    if (view && pointer.dragging) view->Drag(point);
    // The button looks pressed only while the pointer is over it: sliding off releases it, and
    // sliding back presses it again, as long as no drag has begun.
    if (Button* button = pointer.button.Get())
        button->SetPressed(button->usable() && ButtonAt(screenPoint) == button);
}

// Ends a press or drag. The pointer is only marked as finished, not removed, because callers may
// be looping over the list.
void UiService::PointerUp(Pointer& pointer, Vec2 screenPoint, bool cancelled) {
    // The last movement counts too: a quick flick that passes the threshold in its final frame
    // becomes a drag and loses its button, so it cannot click.
    if (!cancelled) PointerMove(pointer, screenPoint);
    if (ScrollView* view = pointer.scroll.Get(); view && pointer.dragging) view->EndDrag();
    if (Button* button = pointer.button.Get()) {
        button->SetPressed(false);
        // Queued rather than called, so that no listener runs while pointers are still being
        // routed.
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
                // A finger first seen while moving or resting starts a press as well, so one whose
                // beginning was not observed still works.
                if (!p) p = &PointerDown(false, touch.fingerId, touch.position);
                PointerMove(*p, touch.position);
                break;
            case TouchPhase::Ended:
                // A tap can begin and end within one frame.
                if (!p) p = &PointerDown(false, touch.fingerId, touch.position);
                PointerUp(*p, touch.position, false);
                break;
            case TouchPhase::Canceled:
                // An unknown finger that is cancelled has pressed nothing, so there is nothing to
                // undo.
                if (p) PointerUp(*p, touch.position, true);
                break;
        }
    }
    for (Pointer& p : pointers_) {
        if (p.mouse || p.finished) continue;
        bool present = std::any_of(input.touches.begin(), input.touches.end(),
                                   [&p](const Touch& t) { return t.fingerId == p.finger; });
        // A finger that vanished without an end is cancelled: its button is released and its drag
        // ended, but nothing clicks. The empty point is not used on this path.
        if (!present) PointerUp(p, {}, true);
    }

    Pointer* mouse = FindPointer(true, 0);
    bool fingers = std::any_of(pointers_.begin(), pointers_.end(),
                               [](const Pointer& p) { return !p.mouse && !p.finished; });
    // A mouse press starts only with no finger down and no touch reported, which also covers the
    // frame in which a finger lifts. If the button went down and up within one frame, the new
    // pointer goes straight to PointerUp below and can still click.
    if (!mouse && input.mouseDown[0] && !fingers && input.touches.empty())
        mouse = &PointerDown(true, 0, input.mousePosition);
    if (mouse) {
        if (input.mouseHeld[0])
            PointerMove(*mouse, input.mousePosition);
        else
            PointerUp(*mouse, input.mousePosition, false);
    }
    // Removal waits until here because the routing above holds pointers into the vector.
    std::erase_if(pointers_, [](const Pointer& p) { return p.finished; });
    UpdateHover(input, fingers || !input.touches.empty());

    // Must stay ahead of the listeners: a click that closes a panel would otherwise leave nothing
    // under the pointer, and the same press could count as one on the world.
    PointerOverUi();  // judged now if nothing asked earlier this frame

    // Listeners may destroy objects or switch scenes: the list is ours, each Ref is checked.
    std::vector<Ref<Button>> clicks = std::move(clicks_);
    // A moved-from vector has no guaranteed contents, so it is emptied explicitly.
    clicks_.clear();
    for (Ref<Button>& button : clicks)
        if (button && button->usable()) {
            // Usability is tested again for each click, as an earlier listener may have disabled
            // this button. The sound comes before Click and is skipped along with it.
            if (pressSound) pressSound();
            button->Click();
        }
}

void UiService::UpdateHover(const InputState& input, bool touching) {
    // Only a real mouse hovers; the button under it is looked for only when it moves.
    Button* over = hovered_.Get();
    // Fingers and a held mouse button end the hover.
    if (touching || input.mouseHeld[0]) {
        over = nullptr;
    } else if (!(input.mousePosition == lastMouse_) || (over && !over->usable())) {
        // A full hit test, so it is spared while the mouse rests, unless the hovered button has
        // become unusable.
        over = ButtonAt(input.mousePosition);
        if (over && !over->usable()) over = nullptr;
    }
    lastMouse_ = input.mousePosition;
    // SetHovered is called only on a change: first the old button, if it still exists, then the
    // new one.
    if (over == hovered_.Get()) return;
    if (Button* old = hovered_.Get()) old->SetHovered(false);
    if (over) over->SetHovered(true);
    hovered_ = over;
}

}  // namespace engine
