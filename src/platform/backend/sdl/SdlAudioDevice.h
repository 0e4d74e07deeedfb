#pragma once
// The sound card through SDL2_mixer: 22050 Hz stereo (our clips are 22050 Hz mono), 32
// mixing channels, one channel per playing voice. Each channel's mixer volume is the voice's
// volume times the master volume, so muting keeps sounds running silently. The mixer works in
// float and a limiter keeps the sum of the channels under full scale. Long WAV files (the
// music) play from their files through SdlMusicStreams, on voices numbered after the channels.
#include <memory>
#include <unordered_set>

#include "platform/audio/AudioDevice.h"
#include "platform/audio/Limiter.h"
#include "platform/backend/sdl/SdlMusicStreams.h"

struct Mix_Chunk;

namespace engine {

class SdlAudioDevice : public AudioDevice {
public:
    static constexpr int kFrequency = 22050;
    static constexpr int kChannels = 32;

    /// Opens the sound card; when that fails, logs one line and gives the null device, so
    /// the game runs on without sound.
    static std::unique_ptr<AudioDevice> OpenOrNull();
    ~SdlAudioDevice() override;
    SdlAudioDevice(const SdlAudioDevice&) = delete;
    SdlAudioDevice& operator=(const SdlAudioDevice&) = delete;

    LoadedSound Load(const std::filesystem::path& file) override;
    void Free(void* sound) override;
    Voice Play(void* sound, float volume, bool loop) override;
    void Stop(Voice voice) override;
    bool IsPlaying(Voice voice) const override;
    void SetVolume(Voice voice, float volume) override;
    void SetMasterVolume(float volume) override;
    float masterVolume() const override { return master_; }

private:
    SdlAudioDevice(int frequency, int outputChannels, int bytesPerSample);
    bool Owns(Voice voice) const;
    void ApplyVolume(int channel);

    int frequency_;
    int outputChannels_;
    int bytesPerSample_;
    std::unordered_set<Mix_Chunk*> chunks_;
    static constexpr int kVoices = kChannels + SdlMusicStreams::kVoices;
    std::uint64_t ids_[kVoices] = {};
    float volumes_[kVoices] = {};
    std::uint64_t nextId_ = 0;
    float master_ = 1;
    std::unique_ptr<Limiter> limiter_;          ///< runs on the mixer's thread, inside its callback
    std::unique_ptr<SdlMusicStreams> streams_;  ///< null where the mixer does not run in float
};

}  // namespace engine
