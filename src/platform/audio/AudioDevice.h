#pragma once
// What the audio components need of a sound backend: load, play on a channel, stop, ask,
// set volumes. The SDL backend plays through SDL2_mixer; the null device plays nothing but
// keeps time, so what "is playing" is the same in headless runs.
#include <cstdint>
#include <filesystem>

namespace engine {

/// One play of a sound on a channel. A later play on the same channel has another id, so a
/// stale voice neither reads as playing nor stops what plays there now.
struct Voice {
    int channel = -1;
    std::uint64_t id = 0;
    explicit operator bool() const { return channel >= 0; }
};

/// A decoded sound, owned by the device that loaded it.
struct LoadedSound {
    void* sound = nullptr;  ///< empty when the file could not be read or decoded
    float length = 0;       ///< seconds
};

class AudioDevice {
public:
    virtual ~AudioDevice() = default;
    /// Reads and decodes a WAV or OGG file.
    virtual LoadedSound Load(const std::filesystem::path& file) = 0;
    /// Releases a loaded sound (stopping any channel that plays it).
    virtual void Free(void* sound) = 0;
    /// Starts a sound at a volume from 0 to 1 (before the master volume); a looping one plays
    /// until it is stopped. An empty voice when no channel is free.
    virtual Voice Play(void* sound, float volume, bool loop) = 0;
    virtual void Stop(Voice voice) = 0;
    virtual bool IsPlaying(Voice voice) const = 0;
    virtual void SetVolume(Voice voice, float volume) = 0;
    /// The listener's volume from 0 (mute) to 1; it scales every channel.
    virtual void SetMasterVolume(float volume) = 0;
    virtual float masterVolume() const = 0;
};

}  // namespace engine
