#pragma once
// One level button of the level map: its number, whether the level can be played and its
// best stars; it tells the map which buttons matter for the squirrel icon, and pressing it
// remembers the level and queues its play dialog.
#include <array>

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Math.h"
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
    /// The glow of the level the player is at (shown by the map).
    engine::Ref<engine::GameObject> Highlight;

    /// Sets the button up for level `id` from the progress records.
    void SetLevel(int id);
    /// Bound to the button: remembers the level (written at once) and queues its dialog.
    void Select();
};
