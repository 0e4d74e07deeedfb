#pragma once
// Holds the engine's audio device (chosen by the engine factory: SDL2_mixer or null) for the
// clips and sources, and the listener's global volume.
#include <memory>

#include "platform/audio/AudioDevice.h"
#include "platform/core/Service.h"

namespace engine {

class AudioService : public Service {
public:
    explicit AudioService(std::unique_ptr<AudioDevice> device);
    ~AudioService() override;

    /// The current engine's audio service, or nullptr when it has none.
    static AudioService* Current();

    AudioDevice& device() { return *device_; }
    /// Clips keep a weak handle so they free their sound only while the device lives.
    std::weak_ptr<AudioDevice> deviceHandle() const { return device_; }

    /// Global volume from 0 (mute) to 1.
    float volume() const { return device_->masterVolume(); }
    void SetVolume(float volume);

private:
    std::shared_ptr<AudioDevice> device_;
};

}  // namespace engine
