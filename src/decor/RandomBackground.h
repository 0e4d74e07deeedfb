#pragma once
// Shows one of several background pictures, picked at random when the screen opens.
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/render/Sprite.h"

namespace engine {
class Image;
}

class RandomBackground : public engine::Component {
public:
    engine::Ref<engine::Image> background;
    std::vector<engine::SpritePtr> bgs;

    void Start() override;
};
