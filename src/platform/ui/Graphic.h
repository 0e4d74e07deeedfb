#pragma once
// A UI element that draws and can receive pointer presses.
#include "platform/core/Component.h"
#include "platform/core/Math.h"

namespace engine {

struct DisplayList;
class Graphics;
class RectTransform;

struct UiContext {
    DisplayList& list;
    Graphics& graphics;
    Vec2 screenSize;
    Rect clip;  ///< screen pixels; empty means none (a scroll view clips its content)
    float alpha = 1;
};

class Graphic : public Component {
public:
    Color color = Color::White();
    /// Presses on this element's rectangle are caught here (and do not reach elements under it).
    bool raycastTarget = true;

    virtual void EmitUi(UiContext& context) const = 0;
    RectTransform* rectTransform() const;
};

}  // namespace engine
