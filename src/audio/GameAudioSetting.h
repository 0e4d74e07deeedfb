#pragma once
// The sound button: shows whether sound is on, switches it at each press and remembers the
// choice in the save file.
#include <array>

#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/render/Sprite.h"

namespace engine {
class Image;
}

class GameAudioSetting : public engine::Component {
public:
    /// The switch as read when a sound button last started.
    static inline bool AudioEnabling = true;

    std::array<engine::SpritePtr, 2> spriteSound;  ///< 0: sound on, 1: sound off
    engine::Ref<engine::Image> buttonSound;

    void Start() override;
    void ClickButtonSound();
    /// Switches from the state `enable` to the opposite one and saves it.
    void SetAudioEnable(bool enable);

private:
    void ShowSprite(bool soundOn);
};
