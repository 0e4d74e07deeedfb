#pragma once
// A vertical scroll view: drag the content up and down, with inertia, held within bounds.
// The content is the first child's RectTransform; the view clips it to its own rectangle.
#include "platform/core/Component.h"
#include "platform/core/Math.h"

namespace engine {

class RectTransform;

class ScrollView : public Component {
public:
    RectTransform* content = nullptr;
    float decelerationRate = 0.135f;  ///< fraction of the speed kept after one second
    float elasticity = 0.1f;          ///< seconds to spring back from beyond a bound
    bool inertia = true;

    /// 0 shows the bottom of the content, 1 the top.
    float verticalNormalizedPosition() const;
    void SetVerticalNormalizedPosition(float value);
    Vec2 velocity() const { return velocity_; }
    bool dragging() const { return dragging_; }

    void LateUpdate() override;

    // Called by the UI service.
    void BeginDrag(Vec2 canvasPoint);
    void Drag(Vec2 canvasPoint);
    void EndDrag();

private:
    Vec2 velocity_;
    Vec2 lastPoint_;
    bool dragging_ = false;
};

}  // namespace engine
