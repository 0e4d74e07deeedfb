/*
 * Scrolls a content element vertically inside its view by changing the content's
 * anchoredPosition.y. A drag sets the position directly from the pointer, while the wheel gives a
 * push through GlideBy. LateUpdate then does the rest each frame: it measures the speed of a drag,
 * or glides the released content and springs it back inside its bounds. BoundsOffset is the common
 * measure of how far out of bounds the content is. Times are unscaled, so scrolling does not
 * follow the game's time scale.
 */
#include "platform/ui/ScrollView.h"

#include <algorithm>
#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/input/Input.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiLayout.h"

namespace engine {

namespace {

constexpr float kStopSpeed = 1;           // canvas px/s under which a glide ends
constexpr float kSettleDistance = 0.01f;  // canvas px from a bound at which a spring snaps

Rect RectOf(const GameObject& object) {
    return UiLayout::NodeOf(object, Canvas::CanvasSize(Canvas::CurrentScreenSize())).rect;
}

/// A critically damped spring towards `target` (the usual polynomial approximation of its decay).
float SmoothDamp(float current, float target, float& velocity, float smoothTime, float dt) {
    // Keeps the division below from meeting a zero smoothing time.
    smoothTime = std::max(0.0001f, smoothTime);
    float omega = 2 / smoothTime;
    float x = omega * dt;
    float decay = 1 / (1 + x + 0.48f * x * x + 0.235f * x * x * x);
    float change = current - target;
    float temp = (velocity + omega * change) * dt;
    velocity = (velocity - omega * temp) * decay;
    float output = target + (change + temp) * decay;
    if ((target - current > 0) == (output > target)) {  // overshot: stop at the target
        output = target;
        velocity = 0;
    }
    return output;
}

/// How far a drag past a bound shows: less and less of the overshoot.
float RubberDelta(float overStretch, float viewSize) {
    if (viewSize <= 0) return 0;
    // In a view 400 high, an overshoot of 100 shows as about 48. The result approaches viewSize
    // but does not pass it, however far the pointer goes.
    float k = 1 - 1 / (std::abs(overStretch) * 0.55f / viewSize + 1);
    return k * viewSize * (overStretch < 0 ? -1.0f : 1.0f);
}

}  // namespace

RectTransform* ScrollView::Content() const {
    if (RectTransform* set = content.Get()) return set;
    Transform* first = transform().GetChild(0);
    return first ? first->gameObject().GetComponent<RectTransform>() : nullptr;
}

float ScrollView::ViewHeight() const {
    return RectOf(gameObject()).h;
}

// Returns the shift, y up, that brings the content back to its bounds, or 0 when it is within
// them. Content no taller than the view is aligned to the view's top. Taller content may not leave
// a gap at either end: if its bottom is 30 above the view's bottom, the result is -30.
float ScrollView::BoundsOffset() const {
    RectTransform* c = Content();
    if (!c) return 0;
    Rect view = RectOf(gameObject()), box = RectOf(c->gameObject());
    float top = box.y + box.h, viewTop = view.y + view.h;
    if (box.h <= view.h || top < viewTop) return viewTop - top;
    if (box.y > view.y) return view.y - box.y;
    return 0;
}

// 0 shows the bottom of the content and 1 its top. The value is not clamped, so it can leave that
// range while the content is pulled past a bound.
float ScrollView::verticalNormalizedPosition() const {
    RectTransform* c = Content();
    if (!c) return 0;
    Rect view = RectOf(gameObject()), box = RectOf(c->gameObject());
    // Content that fits has no range to divide by, so it reports one end or the other.
    if (box.h <= view.h) return view.y > box.y ? 1.0f : 0.0f;
    return (view.y - box.y) / (box.h - view.h);
}

void ScrollView::SetVerticalNormalizedPosition(float value) {
    RectTransform* c = Content();
    if (!c) return;
    Rect view = RectOf(gameObject()), box = RectOf(c->gameObject());
    if (box.h <= view.h) return;
    float bottom = view.y - Clamp01(value) * (box.h - view.h);
    c->anchoredPosition.y += bottom - box.y;
    velocity_ = {};
    // Without this, the jump would count as pointer speed in the next LateUpdate of a drag.
    previousY_ = c->anchoredPosition.y;
}

void ScrollView::GlideBy(float distance) {
    RectTransform* c = Content();
    if (!c || dragging_) return;
    if (!inertia) {
        c->anchoredPosition.y += distance;
        float offset = BoundsOffset();
        // Without inertia the step is made at once and cut off at the bound, with no spring.
        c->anchoredPosition.y += offset;
        return;
    }
    // Each frame keeps q = rate^dt of the speed and then moves by it, so a speed v comes to
    // rest after v dt q / (1 - q) pixels.
    float dt = Time::unscaledDeltaTime() > 0 ? Time::unscaledDeltaTime() : 1.0f / 60;
    // The clamp keeps a rate of 0 or 1 from making the divisor or the push zero.
    float q = std::pow(std::clamp(decelerationRate, 0.001f, 0.999f), dt);
    // With q = 0.9 and dt = 0.02, a distance of 18 adds 100 px/s: the next frames move 1.8, 1.62
    // and so on, which add up to 18. Adding to the speed lets quick wheel steps build up.
    velocity_.y += distance * (1 - q) / (dt * q);
}

bool ScrollView::PointerInView() const {
    Vec2 screen = Canvas::CurrentScreenSize();
    Rect view = Canvas::CanvasToScreen(RectOf(gameObject()), screen);
    return view.Contains(Input::mousePosition());
}

void ScrollView::BeginDrag(Vec2 canvasPoint) {
    RectTransform* c = Content();
    if (!c) return;
    dragging_ = true;
    // Taking hold of the content stops a glide in progress.
    velocity_ = {};
    pointerStart_ = canvasPoint;
    contentStartY_ = c->anchoredPosition.y;
}

void ScrollView::Drag(Vec2 canvasPoint) {
    RectTransform* c = Content();
    if (!c || !dragging_) return;
    // Measured from the start of the drag, not from the last position, so the resistance applied
    // below does not build up from call to call.
    c->anchoredPosition.y = contentStartY_ + (canvasPoint.y - pointerStart_.y);
    float offset = BoundsOffset();
    // Moves the content to the bound, then gives back the reduced overshoot: an offset of -100 in
    // a view 400 high becomes a shift of about -52, leaving 48 showing.
    if (offset != 0) c->anchoredPosition.y += offset - RubberDelta(offset, ViewHeight());
}

void ScrollView::EndDrag() {
    // velocity_ is kept, so the content glides on at the speed LateUpdate measured during the
    // drag.
    dragging_ = false;
}

void ScrollView::OnDisable() {
    dragging_ = false;
    velocity_ = {};
    // Makes the next LateUpdate take a fresh previousY_, so movement while disabled is not read as
    // speed.
    hasPrevious_ = false;
}

void ScrollView::LateUpdate() {
    RectTransform* c = Content();
    float dt = Time::unscaledDeltaTime();
    // The drag speed below divides by dt, so a frame without time is skipped.
    if (!c || dt <= 0) return;
    float& y = c->anchoredPosition.y;
    if (!hasPrevious_) {
        previousY_ = y;
        hasPrevious_ = true;
    }
    if (float wheel = Input::mouseScrollDelta(); wheel != 0 && !dragging_ && PointerInView())
        GlideBy(-wheel * wheelStep);

    if (!dragging_) {
        // Out of bounds, the spring takes over from the glide and starts with its speed; within
        // kSettleDistance the content snaps to the bound. Only content exactly within bounds
        // glides freely.
        float offset = BoundsOffset();
        if (std::abs(offset) > kSettleDistance) {
            y = SmoothDamp(y, y + offset, velocity_.y, elasticity, dt);
            if (std::abs(velocity_.y) < kStopSpeed) velocity_.y = 0;
        } else if (offset != 0) {
            y += offset;
            velocity_.y = 0;
        } else if (inertia) {
            // The power of dt makes the slowing independent of the frame rate: at a rate of 0.25,
            // half a second leaves half the speed, in however many frames.
            velocity_.y *= std::pow(decelerationRate, dt);
            if (std::abs(velocity_.y) < kStopSpeed) velocity_.y = 0;
            y += velocity_.y * dt;
        } else {
            velocity_.y = 0;
        }
    } else if (inertia) {
        float speed = (y - previousY_) / dt;
        // Follows the pointer's speed gradually, by a fifth of the difference at dt = 0.02, so one
        // uneven frame does not decide the glide. The limit of 1 prevents overshooting on frames
        // longer than 0.1 s.
        velocity_.y += (speed - velocity_.y) * std::min(1.0f, dt * 10);
    }
    previousY_ = y;
}

}  // namespace engine
