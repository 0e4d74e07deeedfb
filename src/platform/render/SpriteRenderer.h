#pragma once
// Draws a sprite at its object's world position, rotation and scale, tinted by `color`.
#include "platform/render/DisplayList.h"
#include "platform/render/Renderer.h"
#include "platform/render/Sprite.h"

namespace engine {

class SpriteRenderer : public Renderer {
public:
    SpritePtr sprite;
    bool flipX = false;

    /// One item: the sprite's size times the object's world scale, placed by the pivot at the
    /// object's world position. The art is rasterised at the drawn size (see RasterSize).
    void Emit(RenderContext& context) const override;

    /// Art is rasterised at the drawn size rounded to this step, so that growing or shrinking
    /// objects reuse a few sizes instead of filling the texture cache.
    static constexpr int kRasterStep = 4;
    static int RasterSize(float pixels);

private:
    static bool OnScreen(Vec2 centre, float extent, Vec2 screenSize);
    TextureId Texture(Graphics& graphics, int widthPx, int heightPx) const;

    // The last texture asked for: ids are stable, and most sprites keep their size.
    struct CachedTexture {
        const Graphics* graphics = nullptr;
        SpritePtr sprite;  // held, so that its address cannot come back as another sprite
        int width = 0, height = 0;
        TextureId id = 0;
    };
    mutable CachedTexture cached_;
};

}  // namespace engine
