/*
 * Plays PCM WAV files through SDL_mixer's music hook, with a file handle and a converter of its
 * own for each voice. Open reads only the header and closes the file; Play opens it again and
 * hands the ready voice to the mixer's thread. From then on that thread pulls: Mix calls MixInto,
 * which has Feed push file bytes into the converter until it can fill the buffer, then adds the
 * result to the output. mutex_ guards the voices and the list of sounds, and Play and Stop open
 * and close files outside it so that the mixer does not wait for them.
 */
#include "platform/backend/sdl/SdlMusicStreams.h"

#include <SDL.h>
#include <SDL_mixer.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>

#include "platform/core/Log.h"
#include "platform/resources/SafeFile.h"

namespace engine {

namespace {

// Also the largest sample frame Open accepts, since Feed passes on whole frames out of a buffer of
// this size.
constexpr std::size_t kReadBytes = 4096;
constexpr std::size_t kConvertedFloats = 2048;

std::uint32_t Le32(const std::uint8_t* p) {
    // The top byte is widened first: as a plain int, a value of 128 or more shifted by 24 would
    // run into the sign bit. Bytes 44 AC 00 00 (hex) give 44100.
    return p[0] | (p[1] << 8) | (p[2] << 16) | (static_cast<std::uint32_t>(p[3]) << 24);
}
std::uint16_t Le16(const std::uint8_t* p) {
    return static_cast<std::uint16_t>(p[0] | (p[1] << 8));
}

// A streamed sound is read a piece at a time, so its size bounds no memory: only what would be
// absurd for music.
constexpr std::uintmax_t kLargestStream = std::uintmax_t{1} << 30;

// A packaged sound opened through the file layer: never a FIFO or a device.
SDL_RWops* OpenAsset(const std::filesystem::path& file) {
    std::string error;
    const int fd = SafeFile::OpenForReading(file, kLargestStream, error);
    if (fd < 0) {
        Log::Write("Cannot stream the sound: " + error);
        return nullptr;
    }
    std::FILE* stream = ::fdopen(fd, "rb");
    // A failed fdopen leaves the descriptor with the caller, so it is closed here.
    if (!stream) {
        ::close(fd);
        return nullptr;
    }
    // SDL_TRUE hands the stream over: SDL_RWclose closes it, and the descriptor with it.
    return SDL_RWFromFP(stream, SDL_TRUE);
}

}  // namespace

// What Open learned of a file, unchanged afterwards. Voices point at it, so it must outlive each
// voice that plays it.
struct SdlMusicStreams::Sound {
    std::string path;
    SDL_AudioFormat format = 0;
    int channels = 0;
    int rate = 0;
    std::uint32_t dataStart = 0;
    std::uint32_t dataBytes = 0;
    std::uint32_t frameBytes = 0;  // the converter takes whole frames only
};

// One voice. A null sound marks the slot as free; a voice that has ended keeps its sound and
// handles until Stop. Copies share the same raw handles, so just one of them may be closed.
struct SdlMusicStreams::Playing {
    const Sound* sound = nullptr;
    SDL_RWops* file = nullptr;
    SDL_AudioStream* stream = nullptr;
    std::uint32_t left = 0;  // bytes of samples not yet read in this pass
    float gain = 0;
    bool loop = false;
    bool drained = false;  // the file is read to its end and the converter flushed
    bool ended = false;    // and all of it was mixed
};

SdlMusicStreams::SdlMusicStreams(int frequency, int channels)
    : frequency_(frequency),
      channels_(channels),
      voices_(kVoices),
      raw_(kReadBytes),
      converted_(kConvertedFloats) {
    // Comes last because Mix may run on the mixer's thread from here on, and it needs the voices
    // and both buffers.
    Mix_HookMusic(Mix, this);
}

SdlMusicStreams::~SdlMusicStreams() {
    Mix_HookMusic(nullptr, nullptr);  // returns once the mixer's thread is out of Mix
    for (Playing& voice : voices_) Close(voice);
}

// Walks the chunks up to "data". The format must come before it: otherwise format is still 0 at
// the end and the file is refused. `seconds` is written only on success.
void* SdlMusicStreams::Open(const std::filesystem::path& file, float& seconds) {
    SDL_RWops* in = OpenAsset(file);
    if (!in) return nullptr;
    const Sint64 fileBytes = SDL_RWsize(in);
    auto sound = std::make_unique<Sound>();
    std::uint8_t header[16];
    bool found = SDL_RWread(in, header, 12, 1) == 1 && std::memcmp(header, "RIFF", 4) == 0 &&
                 std::memcmp(header + 8, "WAVE", 4) == 0;
    int blockBytes = 0;
    while (found) {
        std::uint8_t chunk[8];
        if (SDL_RWread(in, chunk, 8, 1) != 1) {
            found = false;
            break;
        }
        const std::uint32_t size = Le32(chunk + 4);
        const Sint64 at = SDL_RWtell(in);
        if (std::memcmp(chunk, "fmt ", 4) == 0) {
            if (size < 16 || SDL_RWread(in, header, 16, 1) != 1) {
                found = false;
                break;
            }
            const int kind = Le16(header), bits = Le16(header + 14);
            sound->channels = Le16(header + 2);
            sound->rate = static_cast<int>(Le32(header + 4));
            blockBytes = Le16(header + 12);
            // Tag 1 is integer PCM and 3 is float. Other pairs of tag and bits leave format at 0,
            // which is refused below.
            if (kind == 1 && bits == 16)
                sound->format = AUDIO_S16LSB;
            else if (kind == 1 && bits == 8)
                sound->format = AUDIO_U8;
            else if (kind == 3 && bits == 32)
                sound->format = AUDIO_F32LSB;
        } else if (std::memcmp(chunk, "data", 4) == 0) {
            sound->dataStart = static_cast<std::uint32_t>(at);
            // A header may claim more than the file holds, so the size is cut to the bytes really
            // there.
            const Sint64 available = std::max<Sint64>(0, fileBytes - at);
            sound->dataBytes = static_cast<std::uint32_t>(std::min<Sint64>(size, available));
            break;
        }
        // Chunks are padded to an even length: one of 5 bytes with its body at 36 puts the next at
        // 42. Counting from the body's start also skips whatever a longer "fmt " chunk holds past
        // its 16 bytes.
        if (SDL_RWseek(in, at + size + (size & 1), RW_SEEK_SET) < 0) found = false;
    }
    SDL_RWclose(in);
    if (!found || sound->format == 0 || sound->channels <= 0 || sound->rate <= 0 || blockBytes <= 0)
        return nullptr;
    sound->frameBytes = static_cast<std::uint32_t>(blockBytes);
    // Drops a partial frame at the end: 10 bytes in frames of 4 become 8.
    sound->dataBytes -= sound->dataBytes % sound->frameBytes;
    // Feed would round its buffer down to no frames at all and take that for the end.
    if (sound->frameBytes > kReadBytes) return nullptr;
    if (sound->dataBytes == 0) return nullptr;
    // For example, 10584000 bytes in frames of 4 at 44100 Hz last 60 seconds.
    seconds = static_cast<float>(static_cast<double>(sound->dataBytes) / blockBytes / sound->rate);
    sound->path = file.string();
    std::lock_guard lock(mutex_);
    sounds_.push_back(std::move(sound));
    // The list keeps ownership. Each sound has its own allocation, so this pointer holds while the
    // list grows, until Free.
    return sounds_.back().get();
}

// Compares addresses without following the pointer, so any pointer may be asked about.
bool SdlMusicStreams::Owns(const void* sound) const {
    std::lock_guard lock(mutex_);
    return std::any_of(sounds_.begin(), sounds_.end(), [sound](const auto& s) { return s.get() == sound; });
}

// Voices are stopped before the sound goes, because they point into it. The lock is released
// before each Stop, which takes the same mutex and would otherwise deadlock.
void SdlMusicStreams::Free(void* sound) {
    for (int voice = 0; voice < kVoices; ++voice) {
        bool plays = false;
        {
            std::lock_guard lock(mutex_);
            plays = voices_[voice].sound == sound;
        }
        if (plays) Stop(voice);
    }
    std::lock_guard lock(mutex_);
    std::erase_if(sounds_, [sound](const auto& s) { return s.get() == sound; });
}

// Takes a free slot first, then one that has ended. `sound` must come from Open and not have been
// freed, as it is read without a check.
int SdlMusicStreams::Play(void* sound, float gain, bool loop) {
    const auto* played = static_cast<const Sound*>(sound);
    int voice = -1;
    {
        std::lock_guard lock(mutex_);
        for (int i = 0; i < kVoices && voice < 0; ++i)
            if (!voices_[i].sound) voice = i;
    }
    if (voice < 0) {
        // Every voice is taken: the first that has played to its end makes room.
        for (int i = 0; i < kVoices && voice < 0; ++i)
            if (!IsPlaying(i)) {
                Stop(i);
                voice = i;
            }
        if (voice < 0) return -1;
    }
    Playing next;
    next.sound = played;
    next.gain = gain;
    next.loop = loop;
    next.left = played->dataBytes;
    next.file = OpenAsset(played->path);
    // The converter turns the file's format, channels and rate into the mixer's. If the open or
    // the seek failed, stream stays null, so the one check below covers all three failures.
    if (next.file && SDL_RWseek(next.file, played->dataStart, RW_SEEK_SET) >= 0)
        next.stream = SDL_NewAudioStream(played->format, static_cast<Uint8>(played->channels), played->rate,
                                         AUDIO_F32SYS, static_cast<Uint8>(channels_), frequency_);
    if (!next.stream) {
        Close(next);
        return -1;
    }
    std::lock_guard lock(mutex_);
    // The slot now owns the file and the converter, and the mixer may use them as soon as the lock
    // is released.
    voices_[voice] = next;
    return voice;
}

// Empties the slot under the lock and closes the handles after it, when the mixer can no longer
// reach them. Stopping an empty voice does nothing.
void SdlMusicStreams::Stop(int voice) {
    if (voice < 0 || voice >= kVoices) return;
    Playing stopped;
    {
        std::lock_guard lock(mutex_);
        stopped = voices_[voice];
        voices_[voice] = Playing{};
    }
    Close(stopped);
}

bool SdlMusicStreams::IsPlaying(int voice) const {
    if (voice < 0 || voice >= kVoices) return false;
    std::lock_guard lock(mutex_);
    return voices_[voice].sound && !voices_[voice].ended;
}

// Heard from the next buffer on, since MixInto holds the lock for a whole one. On a free slot it
// has no effect, as Play sets the gain anew.
void SdlMusicStreams::SetGain(int voice, float gain) {
    if (voice < 0 || voice >= kVoices) return;
    std::lock_guard lock(mutex_);
    voices_[voice].gain = gain;
}

// The voice must be out of the mixer's reach: taken from its slot, never put there, or unhooked.
// Copes with a half-opened voice and leaves it empty.
void SdlMusicStreams::Close(Playing& voice) {
    if (voice.stream) SDL_FreeAudioStream(voice.stream);
    if (voice.file) SDL_RWclose(voice.file);
    voice = Playing{};
}

void SdlMusicStreams::Mix(void* self, std::uint8_t* stream, int bytes) {
    // The mixer cleared the buffer; its channels are added after this.
    static_cast<SdlMusicStreams*>(self)->MixInto(reinterpret_cast<float*>(stream),
                                                 bytes / static_cast<int>(sizeof(float)));
}

void SdlMusicStreams::MixInto(float* out, int floats) {
    std::lock_guard lock(mutex_);
    for (Playing& voice : voices_) {
        if (!voice.stream || voice.ended) continue;
        int done = 0;
        while (done < floats) {
            // A buffer larger than converted_ is filled in pieces: 4096 floats take two rounds of
            // 2048.
            const int want = std::min(floats - done, static_cast<int>(converted_.size()));
            const int wantBytes = want * static_cast<int>(sizeof(float));
            while (!voice.drained && SDL_AudioStreamAvailable(voice.stream) < wantBytes) Feed(voice);
            const int got = SDL_AudioStreamGet(voice.stream, converted_.data(), wantBytes);
            // Reached once a drained converter is empty, or on an error. If 512 floats remain for
            // a buffer of 2048, they are mixed first, the next round gets nothing, and the rest of
            // the buffer stays as it was.
            if (got <= 0) {
                voice.ended = true;
                break;
            }
            const int n = got / static_cast<int>(sizeof(float));
            for (int i = 0; i < n; ++i) out[done + i] += converted_[i] * voice.gain;
            done += n;
        }
    }
}

void SdlMusicStreams::Feed(Playing& voice) {
    // Rewinds without flushing, so the converter joins the end of one pass to the start of the
    // next. A failed seek leaves nothing to read, and the voice drains below.
    if (voice.left == 0 && voice.loop) {
        voice.left = voice.sound->dataBytes;
        if (SDL_RWseek(voice.file, voice.sound->dataStart, RW_SEEK_SET) < 0) voice.left = 0;
    }
    const std::size_t frame = voice.sound->frameBytes;
    // Whole frames only: with frames of 6 bytes, 4092 of the 4096 are used.
    const std::size_t want = std::min<std::size_t>(voice.left, raw_.size() / frame * frame);
    std::size_t read = want > 0 ? SDL_RWread(voice.file, raw_.data(), 1, want) : 0;
    read -= read % frame;
    if (read == 0) {
        // The end (or a file that cannot be read any more): what the converter holds is the rest.
        SDL_AudioStreamFlush(voice.stream);
        voice.drained = true;
        return;
    }
    voice.left -= static_cast<std::uint32_t>(read);
    SDL_AudioStreamPut(voice.stream, raw_.data(), static_cast<int>(read));
}

}  // namespace engine
