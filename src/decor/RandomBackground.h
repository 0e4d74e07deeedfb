#pragma once
// Shows one of several background pictures, picked at random when the screen opens.
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/render/Sprite.h"

namespace engine {
class Image;
class SpriteRenderer;
}  // namespace engine

class RandomBackground : public engine::Component {
public:
    engine::Ref<engine::Image> background;
    /// The same for a background drawn in the world (behind world objects such as a character).
    engine::Ref<engine::SpriteRenderer> worldBackground;
    std::vector<engine::SpritePtr> bgs;

    void Start() override;
};
