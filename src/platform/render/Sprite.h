#pragma once
// A sprite: an SVG asset shown at a size in world units around a pivot.
#include <memory>
#include <string>

#include "platform/core/Math.h"

namespace engine {

struct Sprite {
    std::string asset;       ///< e.g. "art/bubble_1.svg"
    Vec2 size{1, 1};         ///< world units (or design pixels on the UI)
    Vec2 pivot{0.5f, 0.5f};  ///< 0..1 from the bottom left
    std::string name;        ///< for diagnostics and tests; defaults to the asset

    bool operator==(const Sprite&) const = default;
};

using SpritePtr = std::shared_ptr<const Sprite>;

/// Builds a shared sprite (sprite tables hold these).
inline SpritePtr MakeSprite(std::string asset, Vec2 size, Vec2 pivot = {0.5f, 0.5f}) {
    auto sprite = std::make_shared<Sprite>();
    sprite->name = asset;
    sprite->asset = std::move(asset);
    sprite->size = size;
    sprite->pivot = pivot;
    return sprite;
}

}  // namespace engine
