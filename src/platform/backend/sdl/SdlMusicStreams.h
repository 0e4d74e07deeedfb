#pragma once
// Long sounds (the music) played from their files rather than decoded whole: a PCM WAV file is
// read a few kilobytes at a time on the mixer's thread and converted to the mixer's float
// stereo there, so a minute of music costs a file handle and a small buffer instead of the
// megabytes of its converted samples. A few voices play at once, so two pieces can cross-fade.
// The voices mix under the mixer's channels through its music hook.
#include <cstdint>
#include <filesystem>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace engine {

class SdlMusicStreams {
public:
    static constexpr int kVoices = 4;
    /// Files at least this long are streamed; shorter ones are worth holding decoded.
    static constexpr std::uintmax_t kStreamFromBytes = std::uintmax_t{256} << 10;

    /// Hooks into the open mixer, which must run in float at `channels` channels.
    SdlMusicStreams(int frequency, int channels);
    ~SdlMusicStreams();
    SdlMusicStreams(const SdlMusicStreams&) = delete;
    SdlMusicStreams& operator=(const SdlMusicStreams&) = delete;

    /// Reads a WAV file's header: a sound to play from the file, or nullptr when it is no PCM
    /// WAV this can stream (the caller then decodes it whole). `seconds` gets its length.
    void* Open(const std::filesystem::path& file, float& seconds);
    bool Owns(const void* sound) const;
    /// Stops the voices that play a sound and forgets it.
    void Free(void* sound);
    /// Starts a sound at a gain (volume times the master volume); the voice, or -1 when none is
    /// free or the file cannot be read.
    int Play(void* sound, float gain, bool loop);
    void Stop(int voice);
    bool IsPlaying(int voice) const;
    void SetGain(int voice, float gain);

private:
    struct Sound;
    struct Playing;
    static void Mix(void* self, std::uint8_t* stream, int bytes);
    void MixInto(float* out, int floats);
    void Feed(Playing& voice);
    static void Close(Playing& voice);

    int frequency_;
    int channels_;
    std::vector<std::unique_ptr<Sound>> sounds_;
    std::vector<Playing> voices_;  // kVoices of them
    mutable std::mutex mutex_;     // the voices, shared with the mixer's thread
    std::vector<std::uint8_t> raw_;
    std::vector<float> converted_;
};

}  // namespace engine
