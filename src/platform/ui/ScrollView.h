#pragma once
// A vertical scroll view: drag the content up and down, with inertia, held within bounds.
// The content is `content`, else the first child's RectTransform; the view clips it to its
// own rectangle, which also catches presses (no Graphic is needed to start a drag).
//
// Bounds: a content taller than the view can move until its top meets the view's top or its
// bottom the view's bottom; a shorter one rests with its top at the view's top. Dragged
// beyond a bound it gives way less and less, and springs back when let go.
//
// The mouse wheel over the view glides the content by wheelStep per notch; keys can do the
// same through GlideBy.
#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/Object.h"

namespace engine {

class RectTransform;

class ScrollView : public Component {
public:
    Ref<RectTransform> content;
    float decelerationRate = 0.135f;  ///< fraction of the speed kept after one second
    float elasticity = 0.1f;          ///< seconds to spring back from beyond a bound
    bool inertia = true;
    float wheelStep = 120;  ///< canvas pixels one wheel notch glides the content

    /// 0 shows the bottom of the content, 1 the top.
    float verticalNormalizedPosition() const;
    /// Moves the content there (clamped to 0..1) and stops any glide.
    void SetVerticalNormalizedPosition(float value);
    /// Glides the content so that it comes to rest about `distance` canvas pixels higher
    /// (negative: lower) than it would have, held within the bounds.
    void GlideBy(float distance);
    /// Canvas pixels per second, y up.
    Vec2 velocity() const { return velocity_; }
    bool dragging() const { return dragging_; }
    /// `content`, else the first child's RectTransform, else nullptr.
    RectTransform* Content() const;

    /// Glides, springs back and measures the drag speed (unscaled time, so pauses don't stop it).
    void LateUpdate() override;
    void OnDisable() override;

    // Called by the UI service, with canvas points.
    void BeginDrag(Vec2 canvasPoint);
    void Drag(Vec2 canvasPoint);
    void EndDrag();

private:
    /// How far the content must move up (positive) or down to be within bounds.
    float BoundsOffset() const;
    float ViewHeight() const;
    bool PointerInView() const;

    Vec2 velocity_;
    Vec2 pointerStart_;
    float contentStartY_ = 0;
    float previousY_ = 0;
    bool hasPrevious_ = false;
    bool dragging_ = false;
};

}  // namespace engine
