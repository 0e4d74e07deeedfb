#pragma once
// Sound clips and sources, and the global listener volume. They play through the engine's
// AudioService: SDL2_mixer in the window backend, a null device in headless runs that still
// tracks what is playing and for how long.
#include <memory>
#include <string>
#include <vector>

#include "platform/audio/AudioDevice.h"
#include "platform/core/Component.h"

namespace engine {

class AudioClip {
public:
    /// Loads a WAV or OGG asset (e.g. "sounds/sfxBomb.wav") through the current audio device.
    /// A missing file logs "Missing sound: <asset>" and gives an empty clip that plays silently.
    static std::shared_ptr<AudioClip> Load(const std::string& asset);

    /// The file name without folder and extension ("sfxBomb").
    const std::string& name() const { return name_; }
    /// Seconds; 0 for an empty clip.
    float length() const { return length_; }
    void* chunk() const { return chunk_; }
    ~AudioClip();

private:
    std::string name_;
    float length_ = 0;
    void* chunk_ = nullptr;  ///< the device's sound, opaque
    std::weak_ptr<AudioDevice> device_;
};

using AudioClipPtr = std::shared_ptr<AudioClip>;

class AudioSource : public Component {
public:
    AudioClipPtr clip;
    /// From 0 to 1; changes reach a playing sound at the source's next Update.
    float volume = 1;
    /// From 0 to 1: a fixed level under `volume` that fades leave alone, the place of this
    /// source in the game's mix (music under effects, and both with headroom).
    float gain = 1;
    bool loop = false;
    /// Starts the clip each time the source becomes enabled (its first time: right after Awake).
    bool playOnAwake = false;

    /// Plays the clip from its start (restarting it when it already plays).
    void Play();
    /// Stops the clip and any one-shots of this source.
    void Stop();
    /// True while the clip or a one-shot of this source plays.
    bool isPlaying() const;
    /// Plays a clip once over whatever this source plays, at volume × volumeScale.
    void PlayOneShot(const AudioClipPtr& oneShot, float volumeScale = 1);

    void OnEnable() override;
    void Update() override;  ///< keeps the mixer's volume in step with `volume`
    void OnDisable() override;
    void OnDestroy() override;

private:
    struct OneShot {
        Voice voice;
        float volumeScale;
    };
    Voice voice_;
    std::vector<OneShot> oneShots_;
    float playingVolume_ = 1;  ///< the volume the device was last given
    float Heard() const;       ///< volume times gain, each kept within 0 and 1
};

class AudioListener {
public:
    /// Global volume from 0 (mute) to 1; sounds keep playing while muted.
    static float volume();
    static void SetVolume(float volume);
};

}  // namespace engine
