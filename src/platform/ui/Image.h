#pragma once
// A UI image: a sprite stretched over the element's rectangle, optionally filled
// horizontally from the left by fillAmount (0 to 1).
#include "platform/render/Sprite.h"
#include "platform/ui/Graphic.h"

namespace engine {

class Image : public Graphic {
public:
    SpritePtr sprite;
    bool filled = false;
    float fillAmount = 1;
    bool preserveAspect = false;

    void EmitUi(UiContext& context) const override;
};

}  // namespace engine
