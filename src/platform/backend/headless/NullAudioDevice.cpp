/*
 * Works out how long a WAV or OGG file would play and books that time on a fixed set of channels,
 * without decoding samples. Load keeps only the length, Play turns it into an end time, and Busy
 * compares that with the clock whenever it is asked, so a finished channel becomes free with no
 * update step. Stop, IsPlaying and SetVolume go through Find, which rejects a voice whose sound is
 * over or whose channel has a newer play.
 */
#include "platform/backend/headless/NullAudioDevice.h"

#include <algorithm>
#include <optional>
#include <string>

#include "platform/engine/Engine.h"
#include "platform/resources/SafeFile.h"

namespace engine {

namespace {

std::uint32_t Le32(const char* p) {
    // Read as unsigned bytes, since a plain char may be negative and would spread its sign over
    // the higher bits.
    auto b = reinterpret_cast<const unsigned char*>(p);
    return b[0] | (b[1] << 8) | (b[2] << 16) | (static_cast<std::uint32_t>(b[3]) << 24);
}

std::uint64_t Le64(const char* p) {
    return Le32(p) | (static_cast<std::uint64_t>(Le32(p + 4)) << 32);
}

/// Seconds of a RIFF/WAVE file: the data chunk's size over the format's byte rate.
std::optional<float> WavLength(const std::string& bytes) {
    if (bytes.size() < 12 || bytes.compare(0, 4, "RIFF") != 0 || bytes.compare(8, 4, "WAVE") != 0) return {};
    std::uint32_t byteRate = 0;
    for (size_t at = 12; at + 8 <= bytes.size();) {
        std::uint32_t size = Le32(&bytes[at + 4]);
        if (bytes.compare(at, 4, "fmt ") == 0 && at + 20 <= bytes.size()) byteRate = Le32(&bytes[at + 16]);
        if (bytes.compare(at, 4, "data") == 0) {
            if (byteRate == 0) return {};
            // A data size beyond the end of the file is cut to the bytes really there. For
            // example, 22050 bytes at 44100 bytes per second give 0.5 s.
            std::uint32_t available =
                static_cast<std::uint32_t>(std::min<size_t>(size, bytes.size() - at - 8));
            return static_cast<float>(available) / static_cast<float>(byteRate);
        }
        at += 8 + size + (size & 1);  // chunks are padded to even sizes
    }
    return {};
}

/// Seconds of an Ogg Vorbis file: the last page's granule position over the sample rate.
std::optional<float> OggLength(const std::string& bytes) {
    if (bytes.size() < 64 || bytes.compare(0, 4, "OggS") != 0) return {};
    size_t header = bytes.find("\x01vorbis");
    if (header == std::string::npos || header + 16 > bytes.size()) return {};
    // The rate follows the 7-byte marker, a 4-byte version and a 1-byte channel count, hence
    // offset 12.
    std::uint32_t rate = Le32(&bytes[header + 12]);
    size_t last = bytes.rfind("OggS");
    if (rate == 0 || last == std::string::npos || last + 14 > bytes.size()) return {};
    return static_cast<float>(static_cast<double>(Le64(&bytes[last + 6])) / rate);
}

}  // namespace

double NullAudioDevice::Now() {
    Engine* engine = Engine::CurrentOrNull();
    return engine ? engine->time().unscaledTime : 0;
}

LoadedSound NullAudioDevice::Load(const std::filesystem::path& file) {
    const FileRead read = SafeFile::Read(file, SafeFile::MAX_ASSET_SIZE);
    if (read.status != ReadStatus::Ok) return {};
    std::optional<float> length = WavLength(read.contents);
    if (!length) length = OggLength(read.contents);
    if (!length) return {};
    sounds_.push_back(std::make_unique<Sound>(Sound{*length}));
    return {sounds_.back().get(), *length};
}

// Channels are cleared before the sound goes, because Busy reads the length through their raw
// pointer.
void NullAudioDevice::Free(void* sound) {
    for (Channel& c : channels_)
        if (c.sound == sound) c = Channel{};
    std::erase_if(sounds_, [sound](const std::unique_ptr<Sound>& s) { return s.get() == sound; });
}

bool NullAudioDevice::Busy(const Channel& c) const {
    // A loop of zero length does not count as busy; otherwise it would hold its channel until
    // stopped.
    return c.sound && ((c.loop && c.sound->length > 0) || Now() < c.end);
}

const NullAudioDevice::Channel* NullAudioDevice::Find(Voice voice) const {
    if (voice.channel < 0 || voice.channel >= kChannels) return nullptr;
    const Channel& c = channels_[voice.channel];
    return c.id == voice.id && Busy(c) ? &c : nullptr;
}

Voice NullAudioDevice::Play(void* sound, float volume, bool loop) {
    auto* s = static_cast<const Sound*>(sound);
    if (!s) return {};
    for (int i = 0; i < kChannels; ++i) {
        Channel& c = channels_[i];
        if (Busy(c)) continue;
        // Ids start at 1, so a cleared channel, with id 0, matches no voice that Play handed out.
        c = {++nextId_, s, Now() + s->length, loop, volume};
        return {i, c.id};
    }
    return {};
}

void NullAudioDevice::Stop(Voice voice) {
    if (Find(voice)) channels_[voice.channel] = Channel{};
}

bool NullAudioDevice::IsPlaying(Voice voice) const {
    return Find(voice) != nullptr;
}

void NullAudioDevice::SetVolume(Voice voice, float volume) {
    if (Find(voice)) channels_[voice.channel].volume = volume;
}

std::vector<NullAudioDevice::Playing> NullAudioDevice::playing() const {
    std::vector<Playing> result;
    for (const Channel& c : channels_)
        if (Busy(c)) result.push_back({c.sound, c.volume * master_, c.loop});
    return result;
}

}  // namespace engine
