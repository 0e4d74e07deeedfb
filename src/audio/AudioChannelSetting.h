#pragma once
// A settings row for the music or the effects: a switch that shows on or off, and a volume
// in steps of a fifth with its percentage. Every change is saved at once.
#include <array>
#include <string>

#include "audio/AudioMix.h"
#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/render/Sprite.h"

namespace engine {
class Image;
class Text;
}  // namespace engine

class AudioChannelSetting : public engine::Component {
public:
    AudioMix::Channel channel = AudioMix::Channel::Music;
    std::array<engine::SpritePtr, 2> spriteSwitch;  ///< 0: on, 1: off
    engine::Ref<engine::Image> switchIcon;
    engine::Ref<engine::Text> txtVolume;

    void OnEnable() override { Refresh(); }
    void Toggle();
    void Louder();
    void Softer();

    /// "80%" (as the language writes it).
    static std::string VolumeText(float volume);
    /// Shows the channel's volume again (also when the language changes).
    void Refresh();
};
