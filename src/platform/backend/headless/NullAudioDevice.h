#pragma once
// An audio device that plays nothing but keeps time: a sound "plays" for its length from the
// moment it starts, measured in the engine's unscaled time, so isPlaying() and one-shot
// lifetimes behave in headless runs as they do with a sound card. Lengths come from the WAV
// header, or from the last Ogg page of an OGG file.
#include <memory>
#include <vector>

#include "platform/audio/AudioDevice.h"

namespace engine {

class NullAudioDevice : public AudioDevice {
public:
    static constexpr int kChannels = 32;

    LoadedSound Load(const std::filesystem::path& file) override;
    void Free(void* sound) override;
    Voice Play(void* sound, float volume, bool loop) override;
    void Stop(Voice voice) override;
    bool IsPlaying(Voice voice) const override;
    void SetVolume(Voice voice, float volume) override;
    void SetMasterVolume(float volume) override { master_ = volume; }
    float masterVolume() const override { return master_; }

    /// A sound that plays now, as tests inspect it.
    struct Playing {
        const void* sound;
        float volume;  ///< as heard: the voice's volume times the master volume
        bool loop;
    };
    std::vector<Playing> playing() const;

private:
    struct Sound {
        float length;
    };
    struct Channel {
        std::uint64_t id = 0;
        const Sound* sound = nullptr;
        double end = 0;  ///< unscaled seconds; a looping play never ends
        bool loop = false;
        float volume = 1;
    };
    static double Now();
    const Channel* Find(Voice voice) const;
    bool Busy(const Channel& channel) const;

    std::vector<std::unique_ptr<Sound>> sounds_;
    Channel channels_[kChannels];
    std::uint64_t nextId_ = 0;
    float master_ = 1;
};

}  // namespace engine
