#pragma once
// A UI image: a sprite stretched over the element's rectangle, optionally filled
// horizontally from the left by fillAmount (0 to 1). Without a sprite it is a plain
// rectangle of its colour (dimmers, bars).
#include "platform/render/Sprite.h"
#include "platform/ui/Graphic.h"

namespace engine {

class Image : public Graphic {
public:
    SpritePtr sprite;
    /// Shows only the left fillAmount of the art (cropped, not squashed).
    bool filled = false;
    float fillAmount = 1;
    /// Keeps the sprite's shape (its size), centred in the rectangle.
    bool preserveAspect = false;
    /// A plain colour (no sprite) over the whole window rather than its rectangle, beside the
    /// play area too: the dimming behind a dialog.
    bool coverWindow = false;

    void EmitUi(UiContext& context) const override;
};

}  // namespace engine
