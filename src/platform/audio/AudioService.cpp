/*
 * Finds the current engine's audio service and keeps the master volume within range.
 */
#include "platform/audio/AudioService.h"

#include <algorithm>

#include "platform/engine/Engine.h"

namespace engine {

// Ownership becomes shared so that deviceHandle can give out weak handles.
AudioService::AudioService(std::unique_ptr<AudioDevice> device) : device_(std::move(device)) {}

AudioService::~AudioService() = default;

AudioService* AudioService::Current() {
    Engine* engine = Engine::CurrentOrNull();
    return engine ? engine->GetService<AudioService>() : nullptr;
}

void AudioService::SetVolume(float volume) {
    device_->SetMasterVolume(std::clamp(volume, 0.0f, 1.0f));
}

}  // namespace engine
