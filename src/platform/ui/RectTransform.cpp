/*
 * Computes an element's rectangle from its anchors, and asks UiLayout for its place on the whole
 * canvas.
 */
#include "platform/ui/RectTransform.h"

#include "platform/core/GameObject.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/UiLayout.h"

namespace engine {

Rect RectTransform::RectIn(Rect parent) const {
    Vec2 lo{parent.x + parent.w * anchorMin.x, parent.y + parent.h * anchorMin.y};
    Vec2 hi{parent.x + parent.w * anchorMax.x, parent.y + parent.h * anchorMax.y};
    Vec2 span = hi - lo;
    Vec2 size = span + sizeDelta;
    Vec2 reference{lo.x + span.x * pivot.x, lo.y + span.y * pivot.y};
    Vec2 pivotPoint = reference + anchoredPosition;
    // Anchors from 0 to 1 across a 480 wide parent with sizeDelta.x = -20 and a centred pivot give
    // a width of 460 starting 10 from the parent's left.
    return {pivotPoint.x - size.x * pivot.x, pivotPoint.y - size.y * pivot.y, size.x, size.y};
}

Rect RectTransform::CanvasRect() const {
    return UiLayout::NodeOf(gameObject(), Canvas::CanvasSize(Canvas::CurrentScreenSize())).rect;
}

Rect RectTransform::ScaledCanvasRect() const {
    return UiLayout::NodeOf(gameObject(), Canvas::CanvasSize(Canvas::CurrentScreenSize())).Scaled();
}

Vec2 RectTransform::size() const {
    Rect r = CanvasRect();
    return {r.w, r.h};
}

Vec2 RectTransform::CanvasPosition() const {
    return UiLayout::NodeOf(gameObject(), Canvas::CanvasSize(Canvas::CurrentScreenSize())).pivot;
}

void RectTransform::SetCanvasPosition(Vec2 canvasPoint) {
    // Moving anchoredPosition moves the pivot by the same amount, so adding the remaining distance
    // lands it on the point, whatever the anchors are.
    anchoredPosition += canvasPoint - CanvasPosition();
}

}  // namespace engine
