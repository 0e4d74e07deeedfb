/*
 * Plays clips through the current engine's audio device and keeps their volume in step with the
 * source's fields. A clip holds a sound the device owns, and a source holds the voices that Play
 * and PlayOneShot got back. Update, OnDisable and Stop act on those voices later. Without an audio
 * service the clips stay empty and the source's calls do nothing.
 */
#include "platform/audio/Audio.h"

#include <algorithm>
#include <filesystem>
#include <system_error>

#include "platform/audio/AudioService.h"
#include "platform/core/Log.h"
#include "platform/resources/Resources.h"

namespace engine {

namespace {
AudioDevice* CurrentDevice() {
    AudioService* service = AudioService::Current();
    return service ? &service->device() : nullptr;
}

float Volume01(float v) {
    return std::clamp(v, 0.0f, 1.0f);
}
}  // namespace

// --- AudioClip ------------------------------------------------------------------------

std::shared_ptr<AudioClip> AudioClip::Load(const std::string& asset) {
    auto clip = std::make_shared<AudioClip>();
    std::filesystem::path file = Resources::AssetPath(asset);
    clip->name_ = file.stem().string();
    // With an error code, a file system failure counts as a missing file instead of throwing.
    std::error_code ec;
    if (!std::filesystem::is_regular_file(file, ec)) {
        Log::Write("Missing sound: " + asset);
        return clip;
    }
    AudioService* service = AudioService::Current();
    if (!service) return clip;  // an engine without sound: every clip is silent
    LoadedSound loaded = service->device().Load(file);
    if (!loaded.sound) {
        Log::Write("Unreadable sound: " + asset);
        return clip;
    }
    clip->chunk_ = loaded.sound;
    clip->length_ = loaded.length;
    clip->device_ = service->deviceHandle();
    return clip;
}

AudioClip::~AudioClip() {
    if (!chunk_) return;
    // The locked handle also keeps the device alive until Free returns.
    if (auto device = device_.lock()) device->Free(chunk_);  // a closed device freed it already
}

// --- AudioSource ----------------------------------------------------------------------

void AudioSource::Play() {
    AudioDevice* device = CurrentDevice();
    if (!device) return;
    // The old voice stops first, so a restarted clip never overlaps itself; one-shots play on.
    device->Stop(voice_);
    voice_ = {};
    playingVolume_ = Heard();
    // Without a loaded clip or a free channel the voice stays empty, and isPlaying then depends on
    // the one-shots alone.
    if (clip && clip->chunk()) voice_ = device->Play(clip->chunk(), playingVolume_, loop);
}

void AudioSource::Stop() {
    AudioDevice* device = CurrentDevice();
    if (!device) return;
    device->Stop(voice_);
    voice_ = {};
    for (const OneShot& shot : oneShots_) device->Stop(shot.voice);
    oneShots_.clear();
}

bool AudioSource::isPlaying() const {
    AudioDevice* device = CurrentDevice();
    if (!device) return false;
    if (device->IsPlaying(voice_)) return true;
    return std::any_of(oneShots_.begin(), oneShots_.end(),
                       [device](const OneShot& shot) { return device->IsPlaying(shot.voice); });
}

void AudioSource::PlayOneShot(const AudioClipPtr& oneShot, float volumeScale) {
    AudioDevice* device = CurrentDevice();
    if (!device || !oneShot || !oneShot->chunk()) return;
    // Finished one-shots are dropped here, so the list doesn't grow with each sound played.
    std::erase_if(oneShots_, [device](const OneShot& shot) { return !device->IsPlaying(shot.voice); });
    // With volume 0.5, gain 0.8 and scale 2 this plays at 0.8; scale 3 gives 1.2, held to 1. The
    // scale itself is stored unclamped, so Update can work out the level again from a new volume.
    Voice voice = device->Play(oneShot->chunk(), Volume01(Heard() * volumeScale), false);
    if (voice) oneShots_.push_back({voice, volumeScale});
}

void AudioSource::OnEnable() {
    if (playOnAwake && clip) Play();
}

float AudioSource::Heard() const {
    return Volume01(volume) * Volume01(gain);
}

void AudioSource::Update() {
    float wanted = Heard();
    // Exact comparison is enough: unchanged fields give the same product, and the device is only
    // called after a change.
    if (wanted == playingVolume_) return;
    playingVolume_ = wanted;
    AudioDevice* device = CurrentDevice();
    if (!device) return;
    device->SetVolume(voice_, wanted);
    for (const OneShot& shot : oneShots_) device->SetVolume(shot.voice, Volume01(wanted * shot.volumeScale));
}

void AudioSource::OnDisable() {
    Stop();
}

void AudioSource::OnDestroy() {
    // After an earlier Stop this finds just an empty voice and no one-shots, so repeating it does
    // no harm.
    Stop();
}

// --- AudioListener --------------------------------------------------------------------

float AudioListener::volume() {
    AudioService* service = AudioService::Current();
    // Without a service the volume reads as full, and SetVolume is ignored.
    return service ? service->volume() : 1;
}

void AudioListener::SetVolume(float volume) {
    if (AudioService* service = AudioService::Current()) service->SetVolume(volume);
}

}  // namespace engine
