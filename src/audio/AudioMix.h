#pragma once
// The player's mix under the sound switch: music and effects each switched on or off and set
// to a volume, saved in the store. The sound switch (GameAudioSetting) stays the master: when
// it is off nothing is heard, whatever these say.
#include <string_view>

class AudioMix {
public:
    enum class Channel { Music, Effects };
    /// Volume steps of the settings' minus and plus buttons.
    static constexpr float VOLUME_STEP = 0.2f;

    static bool Enabled(Channel channel);
    /// 0 to 1.
    static float Volume(Channel channel);
    /// Saves the choice and applies it to the music playing now.
    static void SetEnabled(Channel channel, bool enabled);
    /// Saves the volume (kept within 0 and 1) and applies it to the music playing now.
    static void SetVolume(Channel channel, float volume);

    /// The gain a source of the channel plays at: its place in the game's mix times the
    /// player's volume, 0 when the channel is off.
    static float Gain(Channel channel);
    /// Sets the gain of both music objects.
    static void ApplyToMusic();
};
