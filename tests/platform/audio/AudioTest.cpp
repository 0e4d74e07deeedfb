#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "platform/audio/Audio.h"
#include "platform/audio/AudioService.h"
#include "platform/backend/headless/NullAudioDevice.h"
#include "platform/backend/sdl/SdlAudioDevice.h"
#include "platform/core/Log.h"
#include "platform/resources/Resources.h"
#include "support/HeadlessEngine.h"

using namespace engine;

namespace {

// Our synthesised clips (assets/sounds/README.md): sfxBomb 0.6 s, sfxButton 0.06 s.
constexpr float kBombLength = 0.6f;

class AudioTest : public ::testing::Test {
protected:
    void SetUp() override {
        previousRoot = Resources::AssetRoot();
        Resources::SetAssetRoot(BUBBLEGROVE_SOURCE_ASSETS);
        auto null = std::make_unique<NullAudioDevice>();
        device = null.get();
        engine->AddService<AudioService>(std::move(null));
        engine->RegisterScene("Empty", [](Scene&) {});
        engine->LoadScene("Empty");
        bomb = AudioClip::Load("sounds/sfxBomb.wav");
        button = AudioClip::Load("sounds/sfxButton.wav");
    }
    void TearDown() override { Resources::SetAssetRoot(previousRoot); }

    AudioSource& Source(const AudioClipPtr& clip) {
        auto& source = engine->ActiveScene().CreateObject("sound").AddComponent<AudioSource>();
        source.clip = clip;
        return source;
    }
    /// The volume at which the device plays a clip now, or -1 when it does not play it.
    float Heard(const AudioClipPtr& clip) const {
        for (const auto& p : device->playing())
            if (p.sound == clip->chunk()) return p.volume;
        return -1;
    }

    std::filesystem::path previousRoot;
    testing_support::HeadlessEngine engine;
    NullAudioDevice* device = nullptr;
    AudioClipPtr bomb, button;
};

TEST_F(AudioTest, ClipsKnowTheirNameAndLength) {
    EXPECT_EQ(bomb->name(), "sfxBomb");
    EXPECT_NEAR(bomb->length(), kBombLength, 1e-3f);
    EXPECT_NEAR(button->length(), 0.06f, 1e-3f);
}

TEST_F(AudioTest, ASoundPlaysForItsLengthRestartsAndStops) {
    AudioSource& source = Source(bomb);
    EXPECT_FALSE(source.isPlaying());
    source.Play();
    engine.Frames(35);  // 0.583 s
    EXPECT_TRUE(source.isPlaying());
    engine.Frames(2);  // 0.617 s
    EXPECT_FALSE(source.isPlaying());

    source.Play();
    engine.Frames(30);
    source.Play();  // from the start again: another 0.6 s
    engine.Frames(30);
    EXPECT_TRUE(source.isPlaying());
    source.Stop();
    EXPECT_FALSE(source.isPlaying());
    EXPECT_TRUE(device->playing().empty());

    source.loop = true;
    source.Play();
    engine.Frames(300);
    EXPECT_TRUE(source.isPlaying()) << "a looping sound plays until stopped";
}

TEST_F(AudioTest, OneShotsPlayOverTheClipAndStopWithTheSource) {
    AudioSource& source = Source(bomb);
    source.Play();
    source.PlayOneShot(button, 0.5f);
    source.PlayOneShot(button, 0.5f);
    EXPECT_EQ(device->playing().size(), 3u);
    EXPECT_FLOAT_EQ(Heard(button), 0.5f);
    engine.Frames(6);  // the one-shots (0.06 s) are over, the clip is not
    EXPECT_EQ(device->playing().size(), 1u);
    source.Stop();
    EXPECT_FALSE(source.isPlaying());

    source.clip = nullptr;
    source.PlayOneShot(bomb);
    EXPECT_TRUE(source.isPlaying()) << "a one-shot alone counts as playing";
    source.Stop();
    EXPECT_TRUE(device->playing().empty());
}

TEST_F(AudioTest, SourceAndListenerVolumesReachThePlayingSound) {
    AudioSource& source = Source(bomb);
    source.volume = 0.5f;
    source.loop = true;
    source.Play();
    EXPECT_FLOAT_EQ(Heard(bomb), 0.5f);
    source.volume = 0.2f;
    engine.Frames(1);
    EXPECT_FLOAT_EQ(Heard(bomb), 0.2f);

    AudioListener::SetVolume(0);
    EXPECT_EQ(AudioListener::volume(), 0);
    EXPECT_FLOAT_EQ(Heard(bomb), 0) << "muted";
    EXPECT_TRUE(source.isPlaying()) << "muted sounds keep playing";
    AudioListener::SetVolume(1);
    EXPECT_FLOAT_EQ(Heard(bomb), 0.2f);
    AudioListener::SetVolume(3);
    EXPECT_EQ(AudioListener::volume(), 1);
}

TEST_F(AudioTest, DisablingOrDestroyingASourceStopsItAndPlayOnAwakeStartsIt) {
    Ref<AudioSource> source = engine->ActiveScene().Instantiate([this](Scene& s) {
        auto& made = s.CreateObject("music").AddComponent<AudioSource>();
        made.clip = bomb;
        made.loop = true;
        made.playOnAwake = true;
        return Ref<AudioSource>(made);
    });
    EXPECT_TRUE(source->isPlaying());
    source->SetEnabled(false);
    EXPECT_FALSE(source->isPlaying());
    source->SetEnabled(true);
    EXPECT_TRUE(source->isPlaying());
    source->gameObject().SetActive(false);
    EXPECT_TRUE(device->playing().empty());
    source->gameObject().SetActive(true);
    engine->ActiveScene().Destroy(source->gameObject());
    engine.Frames(1);
    EXPECT_FALSE(source);
    EXPECT_TRUE(device->playing().empty());
}

TEST_F(AudioTest, AMissingFileLogsAndGivesASilentClip) {
    LogCapture log;
    AudioClipPtr missing = AudioClip::Load("sounds/sfxNothing.wav");
    EXPECT_TRUE(log.Contains("Missing sound: sounds/sfxNothing.wav"));
    ASSERT_TRUE(missing);
    EXPECT_EQ(missing->length(), 0);
    AudioSource& source = Source(missing);
    source.Play();
    source.PlayOneShot(missing);
    EXPECT_FALSE(source.isPlaying());
    EXPECT_TRUE(device->playing().empty());
}

// The SDL device on SDL's dummy driver (as CTest runs it): it opens, loads and plays.
TEST(SdlAudioDeviceTest, PlaysAndStopsThroughTheMixer) {
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    auto device = SdlAudioDevice::OpenOrNull();
    ASSERT_TRUE(dynamic_cast<SdlAudioDevice*>(device.get())) << "the dummy driver always opens";
    LoadedSound bomb = device->Load(std::filesystem::path(BUBBLEGROVE_SOURCE_ASSETS) / "sounds/sfxBomb.wav");
    ASSERT_TRUE(bomb.sound);
    EXPECT_NEAR(bomb.length, kBombLength, 1e-3f);
    EXPECT_FALSE(device->Load("/nonexistent.wav").sound);
    Voice voice = device->Play(bomb.sound, 0.5f, true);
    ASSERT_TRUE(voice);
    EXPECT_TRUE(device->IsPlaying(voice));
    device->SetMasterVolume(0);
    EXPECT_TRUE(device->IsPlaying(voice));
    device->Stop(voice);
    EXPECT_FALSE(device->IsPlaying(voice));
    Voice next = device->Play(bomb.sound, 1, true);
    EXPECT_FALSE(device->IsPlaying(voice)) << "a stale voice does not see the channel's new sound";
    EXPECT_TRUE(device->IsPlaying(next));
    device->Free(bomb.sound);
    EXPECT_FALSE(device->IsPlaying(next));
}

}  // namespace
