#pragma once
// Layout of a UI element in canvas pixels (480 x 800 design pixels, y up, origin at the
// canvas's bottom left), relative to the parent element's rectangle.
//
// As usual for anchors: the anchors mark points (or, when min and max differ, a stretch) of
// the parent's rectangle; the element's size is the anchors' span plus sizeDelta, and its
// pivot sits at anchoredPosition from the anchor point that the pivot picks between the
// anchors. The object's Transform localScale scales the element around its pivot (pop-up
// tweens); the scales multiply down the hierarchy. An object without a RectTransform fills
// its parent; a child of an object with a Canvas lays out in the whole canvas.
#include "platform/core/Component.h"
#include "platform/core/Math.h"

namespace engine {

class RectTransform : public Component {
public:
    Vec2 anchorMin{0.5f, 0.5f};
    Vec2 anchorMax{0.5f, 0.5f};
    Vec2 pivot{0.5f, 0.5f};
    Vec2 anchoredPosition;  ///< pivot's offset from the anchors' reference point
    Vec2 sizeDelta{100, 100};

    /// The element's rectangle in canvas pixels (x, y of the bottom left corner), before
    /// the transform's scale; Rect.y grows upwards here.
    Rect CanvasRect() const;
    /// The same rectangle after the scales of this element and its parents (pop-up tweens).
    Rect ScaledCanvasRect() const;
    Vec2 size() const;

    /// The rectangle these fields give inside a parent rectangle (canvas pixels).
    Rect RectIn(Rect parentRect) const;
    /// The pivot's point on the canvas (before scales).
    Vec2 CanvasPosition() const;
    /// Moves the element (through anchoredPosition) so that its pivot is at a canvas point.
    void SetCanvasPosition(Vec2 canvasPoint);
};

}  // namespace engine
