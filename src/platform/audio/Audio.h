#pragma once
// Sound clips and sources, and the global listener volume. The SDL backend plays through
// SDL2_mixer; headless runs use a null device that still tracks what is playing.
#include <memory>
#include <string>

#include "platform/core/Component.h"

namespace engine {

class AudioClip {
public:
    /// Loads a WAV or OGG asset (e.g. "sounds/sfxBomb.wav"); a missing file logs and gives an
    /// empty clip that plays silently.
    static std::shared_ptr<AudioClip> Load(const std::string& asset);

    const std::string& name() const { return name_; }
    float length() const { return length_; }
    void* chunk() const { return chunk_; }
    ~AudioClip();

private:
    std::string name_;
    float length_ = 0;
    void* chunk_ = nullptr;  ///< the mixer's chunk, opaque
};

using AudioClipPtr = std::shared_ptr<AudioClip>;

class AudioSource : public Component {
public:
    AudioClipPtr clip;
    float volume = 1;
    bool loop = false;
    bool playOnAwake = false;

    void Play();
    void Stop();
    bool isPlaying() const;
    /// Plays a clip once over whatever this source plays.
    void PlayOneShot(const AudioClipPtr& oneShot, float volumeScale = 1);

    void Awake() override;
    void Update() override;  ///< keeps the mixer's volume in step with `volume`
    void OnDisable() override;
    void OnDestroy() override;

private:
    int channel_ = -1;
    double endTime_ = 0;  ///< for the null device: when a non-looping play ends
};

class AudioListener {
public:
    static float volume();
    static void SetVolume(float volume);
};

}  // namespace engine
