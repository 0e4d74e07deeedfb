#pragma once
// Draws a sprite at its object's world position, rotation and scale, tinted by `color`.
#include "platform/render/Renderer.h"
#include "platform/render/Sprite.h"

namespace engine {

class SpriteRenderer : public Renderer {
public:
    SpritePtr sprite;
    bool flipX = false;

    void Emit(RenderContext& context) const override;
};

}  // namespace engine
