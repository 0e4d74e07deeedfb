/*
 * Connects a settings row to its channel in AudioMix. The buttons change the mix first and then
 * call Refresh, which reads the stored values back, so the row keeps no volume of its own.
 */
#include "audio/AudioChannelSetting.h"

#include <cmath>

#include "platform/resources/Translation.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

// Rounds instead of truncating, so a volume a hair under 0.6 still reads 60, not 59.
std::string AudioChannelSetting::VolumeText(float volume) {
    return engine::Fill(engine::TrC("volume", "%s%%"),
                        {std::to_string(static_cast<int>(std::lround(volume * 100)))});
}

void AudioChannelSetting::Toggle() {
    AudioMix::SetEnabled(channel, !AudioMix::Enabled(channel));
    Refresh();
}

void AudioChannelSetting::Louder() {
    AudioMix::SetVolume(channel, AudioMix::Volume(channel) + AudioMix::VOLUME_STEP);
    Refresh();
}

void AudioChannelSetting::Softer() {
    AudioMix::SetVolume(channel, AudioMix::Volume(channel) - AudioMix::VOLUME_STEP);
    Refresh();
}

void AudioChannelSetting::Refresh() {
    const bool on = AudioMix::Enabled(channel);
    if (switchIcon) switchIcon->sprite = spriteSwitch[on ? 0 : 1];
    if (txtVolume)
        txtVolume->text = on ? VolumeText(AudioMix::Volume(channel)) : engine::TrC("volume", "Off");
}
