/*
 * Plays sounds through SDL2_mixer, with large files going to a separate set of music streams and
 * the rest decoded whole into chunks. Both share one numbering of voices: those below kChannels
 * are mixer channels, and those from kChannels up are streams, so each call picks its path by the
 * channel number. The volumes_ and ids_ arrays cover both ranges; volumes are kept without the
 * master volume, which ApplyVolume multiplies in. When audio cannot be opened, OpenOrNull supplies
 * the null device instead, so its caller still gets a device.
 */
#include "platform/backend/sdl/SdlAudioDevice.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <cmath>
#include <string>

#include "platform/backend/headless/NullAudioDevice.h"
#include "platform/core/Log.h"
#include "platform/resources/SafeFile.h"

namespace engine {

namespace {
constexpr int kBufferSamples = 512;  // about 23 ms at 22050 Hz

// The mixer adds its channels in float without clamping; the limiter then brings the sum
// back under full scale before SDL converts it for the card.
void LimitMix(void* limiter, Uint8* stream, int bytes) {
    // The division by 2 turns floats into stereo frames: 4096 bytes are 1024 floats, or 512
    // frames. OpenOrNull installs this callback only when the output is float stereo.
    const std::size_t floats = static_cast<std::size_t>(bytes) / sizeof(float);
    static_cast<Limiter*>(limiter)->Process(reinterpret_cast<float*>(stream), floats / 2);
}
}  // namespace

std::unique_ptr<AudioDevice> SdlAudioDevice::OpenOrNull() {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        Log::Write(std::string("Sound is off: no audio device (") + SDL_GetError() + ")");
        return std::make_unique<NullAudioDevice>();
    }
    Mix_Init(MIX_INIT_OGG);  // WAV needs no decoder library; without OGG support those clips just fail
    if (Mix_OpenAudio(kFrequency, AUDIO_F32SYS, 2, kBufferSamples) != 0) {
        Log::Write(std::string("Sound is off: cannot open audio (") + Mix_GetError() + ")");
        Mix_Quit();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return std::make_unique<NullAudioDevice>();
    }
    Mix_AllocateChannels(kChannels);
    int frequency = kFrequency, channels = 2;
    Uint16 format = AUDIO_F32SYS;
    // The mixer may have opened with other values than requested; the limiter, the streams and the
    // length calculation need the real ones.
    Mix_QuerySpec(&frequency, &format, &channels);
    auto device = std::unique_ptr<SdlAudioDevice>(
        new SdlAudioDevice(frequency, channels, SDL_AUDIO_BITSIZE(format) / 8));
    if (format == AUDIO_F32SYS && channels == 2) {
        device->limiter_ = std::make_unique<Limiter>(frequency, channels);
        Mix_SetPostMix(LimitMix, device->limiter_.get());
        device->streams_ = std::make_unique<SdlMusicStreams>(frequency, channels);
    } else {
        Log::Info("Sound: the mixer runs in another format than float stereo; the output is not limited");
    }
    return device;
}

SdlAudioDevice::SdlAudioDevice(int frequency, int outputChannels, int bytesPerSample)
    : frequency_(frequency), outputChannels_(outputChannels), bytesPerSample_(bytesPerSample) {}

SdlAudioDevice::~SdlAudioDevice() {
    // The callback is removed first, because it holds a raw pointer to the limiter, which is
    // destroyed with the members after this body. Channels are halted before their chunks are
    // freed, and the mixer closes after that.
    Mix_SetPostMix(nullptr, nullptr);
    streams_.reset();
    Mix_HaltChannel(-1);
    for (Mix_Chunk* chunk : chunks_) Mix_FreeChunk(chunk);
    Mix_CloseAudio();
    Mix_Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

LoadedSound SdlAudioDevice::Load(const std::filesystem::path& file) {
    std::error_code error;
    // On failure file_size returns the largest possible value, which would pass the size test, so
    // the error is checked after it. A stream that fails to open falls through to whole decoding
    // below.
    if (streams_ && std::filesystem::file_size(file, error) >= SdlMusicStreams::kStreamFromBytes && !error) {
        float seconds = 0;
        if (void* sound = streams_->Open(file, seconds)) return {sound, seconds};
    }
    const FileRead read = SafeFile::Read(file, SafeFile::MAX_ASSET_SIZE);
    if (read.status != ReadStatus::Ok) {
        if (read.status != ReadStatus::Missing) Log::Write("Cannot load the sound: " + read.error);
        return {};
    }
    // The mixer decodes the whole sound at once: the bytes are not needed after.
    Mix_Chunk* chunk =
        Mix_LoadWAV_RW(SDL_RWFromConstMem(read.contents.data(), static_cast<int>(read.contents.size())), 1);
    if (!chunk) return {};
    chunks_.insert(chunk);
    // The mixer converts to the output format, so the length follows from the buffer size.
    double bytesPerSecond = static_cast<double>(frequency_) * outputChannels_ * bytesPerSample_;
    // At 22050 Hz, stereo, 4 bytes a sample, a second takes 176400 bytes, so a chunk of 88200
    // bytes lasts 0.5 s.
    return {chunk, static_cast<float>(chunk->alen / bytesPerSecond)};
}

void SdlAudioDevice::Free(void* sound) {
    if (streams_ && streams_->Owns(sound)) {
        streams_->Free(sound);
        return;
    }
    auto* chunk = static_cast<Mix_Chunk*>(sound);
    // Only a pointer still in the set is freed, so null or an already freed chunk does nothing.
    if (chunks_.erase(chunk)) Mix_FreeChunk(chunk);  // halts the channels that play it
}

Voice SdlAudioDevice::Play(void* sound, float volume, bool loop) {
    if (streams_ && streams_->Owns(sound)) {
        // The stream takes its gain with the master volume included, while volumes_ keeps the
        // plain volume so that a later master change can be applied afresh.
        const int voice = streams_->Play(sound, volume * master_, loop);
        if (voice < 0) return {};
        const int channel = kChannels + voice;
        volumes_[channel] = volume;
        ids_[channel] = ++nextId_;
        return {channel, ids_[channel]};
    }
    auto* chunk = static_cast<Mix_Chunk*>(sound);
    // Gives a channel that is not playing, or -1 when all are busy; a running sound is not cut off
    // for a new one.
    int channel = Mix_GroupAvailable(-1);
    if (!chunk || channel < 0 || channel >= kChannels) return {};
    volumes_[channel] = volume;
    ApplyVolume(channel);  // before it starts, so a quiet sound does not begin loud
    if (Mix_PlayChannel(channel, chunk, loop ? -1 : 0) < 0) return {};
    ids_[channel] = ++nextId_;
    return {channel, ids_[channel]};
}

bool SdlAudioDevice::Owns(Voice voice) const {
    // The id stays after a sound ends, until the channel's next play, so a match means the channel
    // was not reused, not that it still sounds. IsPlaying therefore also asks the mixer or the
    // stream.
    return voice.channel >= 0 && voice.channel < kVoices && ids_[voice.channel] == voice.id;
}

void SdlAudioDevice::Stop(Voice voice) {
    if (!Owns(voice)) return;
    if (voice.channel >= kChannels)
        streams_->Stop(voice.channel - kChannels);
    else
        Mix_HaltChannel(voice.channel);
}

bool SdlAudioDevice::IsPlaying(Voice voice) const {
    if (!Owns(voice)) return false;
    if (voice.channel >= kChannels) return streams_->IsPlaying(voice.channel - kChannels);
    return Mix_Playing(voice.channel) != 0;
}

void SdlAudioDevice::SetVolume(Voice voice, float volume) {
    if (!Owns(voice)) return;
    volumes_[voice.channel] = volume;
    ApplyVolume(voice.channel);
}

void SdlAudioDevice::SetMasterVolume(float volume) {
    master_ = volume;
    // Each channel holds the product of both volumes, so a new master volume has to be applied to
    // all of them, idle ones included.
    for (int channel = 0; channel < kVoices; ++channel) ApplyVolume(channel);
    Mix_VolumeMusic(static_cast<int>(std::lround(master_ * MIX_MAX_VOLUME)));
}

void SdlAudioDevice::ApplyVolume(int channel) {
    if (channel >= kChannels) {
        if (streams_) streams_->SetGain(channel - kChannels, volumes_[channel] * master_);
        return;
    }
    // The mixer takes whole steps from 0 to 128: a volume of 0.5 under a master of 0.5 gives 32.
    // Streams take the unrounded product.
    Mix_Volume(channel, static_cast<int>(std::lround(volumes_[channel] * master_ * MIX_MAX_VOLUME)));
}

}  // namespace engine
