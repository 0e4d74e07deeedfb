/*
 * Reads the player's music and effects settings from PlayerPrefs on each call, keeping no copy
 * here. The getters fall back to a default for a key not yet stored, while the setters store,
 * flush and then push the new gain to the music objects. Effects get no such push: the button
 * click in BaseManager asks for its gain at each press.
 */
#include "audio/AudioMix.h"

#include <algorithm>
#include <cmath>

#include "audio/AudioHelper.h"
#include "audio/BaseManager.h"
#include "persistence/PlayerPrefs.h"
#include "persistence/ProgressKeys.h"
#include "platform/audio/Audio.h"

using Utilities::PlayerPrefs;

namespace {

std::string_view EnableKey(AudioMix::Channel channel) {
    return channel == AudioMix::Channel::Music ? ProgressKeys::MUSIC_ENABLE : ProgressKeys::EFFECTS_ENABLE;
}

std::string_view VolumeKey(AudioMix::Channel channel) {
    return channel == AudioMix::Channel::Music ? ProgressKeys::MUSIC_VOLUME : ProgressKeys::EFFECTS_VOLUME;
}

// Writes gain and leaves volume alone, because MusicFader drives volume; a settings change
// therefore does not disturb a running fade.
void SetMusicGain(const engine::Ref<engine::GameObject>& music, float gain) {
    if (!music) return;
    if (auto* source = music->GetComponent<engine::AudioSource>()) source->gain = gain;
}

}  // namespace

bool AudioMix::Enabled(Channel channel) {
    // A plain read: the settings that were never changed create no record.
    const std::string_view key = EnableKey(channel);
    if (!PlayerPrefs::HasKey(key))
        return channel == Channel::Music ? ProgressKeys::MUSIC_ENABLE_DEFAULT
                                         : ProgressKeys::EFFECTS_ENABLE_DEFAULT;
    return PlayerPrefs::GetBool(key);
}

float AudioMix::Volume(Channel channel) {
    const std::string_view key = VolumeKey(channel);
    if (!PlayerPrefs::HasKey(key))
        return channel == Channel::Music ? ProgressKeys::MUSIC_VOLUME_DEFAULT
                                         : ProgressKeys::EFFECTS_VOLUME_DEFAULT;
    const float volume = PlayerPrefs::GetFloat(key);
    // A damaged value plays at the default rather than silent or too loud.
    return std::isfinite(volume) ? std::clamp(volume, 0.0f, 1.0f) : 1.0f;
}

void AudioMix::SetEnabled(Channel channel, bool enabled) {
    PlayerPrefs::SetBool(EnableKey(channel), enabled);
    PlayerPrefs::Flush();
    // Must follow the write, since Gain reads the choice back from the store.
    ApplyToMusic();
}

void AudioMix::SetVolume(Channel channel, float volume) {
    // Whole steps, so repeated presses land on 0 and 1 exactly.
    const float stepped = std::round(std::clamp(volume, 0.0f, 1.0f) / VOLUME_STEP) * VOLUME_STEP;
    PlayerPrefs::SetFloat(VolumeKey(channel), std::clamp(stepped, 0.0f, 1.0f));
    PlayerPrefs::Flush();
    ApplyToMusic();
}

float AudioMix::Gain(Channel channel) {
    // Switching off leaves the stored volume untouched, so switching on again restores it.
    if (!Enabled(channel)) return 0;
    const float place = channel == Channel::Music ? AudioHelper::MUSIC_GAIN : AudioHelper::EFFECT_GAIN;
    return place * Volume(channel);
}

void AudioMix::ApplyToMusic() {
    const float gain = Gain(Channel::Music);
    SetMusicGain(BaseManager::globalMenuMusic, gain);
    SetMusicGain(BaseManager::globalGameMusic, gain);
}
