#pragma once
// Layout of a UI element in canvas pixels (480 x 800 design pixels, y up, origin at the
// canvas's bottom left), relative to the parent element's rectangle.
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
};

}  // namespace engine
