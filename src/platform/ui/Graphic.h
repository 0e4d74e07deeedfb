#pragma once
// A UI element that draws and can receive pointer presses.
#include "platform/core/Component.h"
#include "platform/core/Math.h"

namespace engine {

struct DisplayList;
class Graphics;
class RectTransform;

/// What a graphic needs to emit its draw items; the UI service fills one per element.
struct UiContext {
    DisplayList& list;
    Graphics& graphics;
    Vec2 screenSize;
    Rect clip;  ///< screen pixels; empty means none (a scroll view clips its content)
    float alpha = 1;
    Rect rect;                    ///< the element in screen pixels (top-left origin), after scales
    Vec2 scale{1, 1};             ///< the product of the element's and its parents' scales
    Color tint = Color::White();  ///< a button's pressed or disabled look
    float light = 0;              ///< a button's hover look: this share of its own colours added
};

class Graphic : public Component {
public:
    Color color = Color::White();
    /// Presses on this element's rectangle are caught here (and do not reach elements under it).
    bool raycastTarget = true;

    virtual void EmitUi(UiContext& context) const = 0;
    /// The object's RectTransform; nullptr when it has none (the element then fills its parent).
    RectTransform* rectTransform() const;

    /// The scale at which art and text are rasterised for a drawn scale: 1 at rest, else the
    /// next step up a quarter-octave ladder, so that a scale tween reuses a few textures
    /// instead of making one per frame.
    static float RasterScale(float drawnScale);

protected:
    /// The colour with the context's tint and alpha.
    Color DrawColor(const UiContext& context) const;
};

}  // namespace engine
