#pragma once
// A menu scene with the game's sound catalogue over the shipped assets, a null audio device
// that records what plays, a host component to run sequences on, and a fresh save folder.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>

#include "audio/BaseManager.h"
#include "persistence/TempDataFolder.h"
#include "platform/anim/AnimationService.h"
#include "platform/audio/Audio.h"
#include "platform/audio/AudioService.h"
#include "platform/backend/headless/NullAudioDevice.h"
#include "platform/resources/Resources.h"
#include "support/HeadlessEngine.h"

class AudioFixture : public ::testing::Test {
protected:
    struct Host : engine::Component {};

    void SetUp() override {
        previousRoot = engine::Resources::AssetRoot();
        engine::Resources::SetAssetRoot(BUBBLEGROVE_SOURCE_ASSETS);
        auto null = std::make_unique<engine::NullAudioDevice>();
        device = null.get();
        engine->AddService<engine::AudioService>(std::move(null));
        engine->AddService<engine::AnimationService>();
        engine->RegisterScene("Menu", [this](engine::Scene& s) { catalogue = &CreateBaseManager(s); });
        engine->LoadScene("Menu");
        host = &engine->ActiveScene().CreateObject("host").AddComponent<Host>();
        engine.Frames(1);
    }
    void TearDown() override {
        engine::AudioListener::SetVolume(1);
        engine::Resources::SetAssetRoot(previousRoot);
    }

    /// Seconds of one-sixtieth frames.
    void Run(float seconds) { engine.Frames(static_cast<int>(seconds * 60 + 0.5f)); }

    TempDataFolder data;
    testing_support::HeadlessEngine engine;
    engine::NullAudioDevice* device = nullptr;
    BaseManager* catalogue = nullptr;
    Host* host = nullptr;
    std::filesystem::path previousRoot;
};
