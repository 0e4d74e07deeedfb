#pragma once
// One level button of the level map: its number, whether the level can be played, its best
// stars; pressing it starts the level.
#include <array>

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Object.h"
#include "platform/render/Sprite.h"

namespace engine {
class Button;
class Image;
class Text;
}  // namespace engine

class SelectLevel : public engine::Component {
public:
    int ID = 1;

    // Scene values.
    engine::Ref<engine::Text> MapName;
    engine::Ref<engine::GameObject> StarContainer;
    std::array<engine::Ref<engine::GameObject>, 3> Stars;
    engine::Ref<engine::Button> button;
    engine::Ref<engine::Image> face;
    engine::SpritePtr openSprite;
    engine::SpritePtr lockedSprite;

    /// Sets the button up for level `id` from the progress records.
    void SetLevel(int id);
    void Select();
};
