// Music objects and their fades, one-shot effects, and the sound button.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <memory>
#include <string>

#include "audio/AudioHelper.h"
#include "audio/BaseManager.h"
#include "audio/GameAudioSetting.h"
#include "persistence/PlayerPrefs.h"
#include "persistence/ProgressKeys.h"
#include "persistence/TempDataFolder.h"
#include "platform/anim/Animation.h"
#include "platform/anim/AnimationService.h"
#include "platform/audio/Audio.h"
#include "platform/audio/AudioService.h"
#include "platform/backend/headless/NullAudioDevice.h"
#include "platform/resources/Resources.h"
#include "platform/ui/Image.h"
#include "support/HeadlessEngine.h"

using namespace engine;
using Utilities::PlayerPrefs;

namespace {

// An empty component that owns the fade sequences; destroying its object ends the ones still
// running.
struct Host : Component {};

// Brings up an engine with sound, animation and one scene for each test. Tests start fades on
// host, advance time with Run, then compare the AudioSource's own volume with what the device
// reports as playing.
class MusicTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The asset root is static and outlives the fixture, so the old one is kept for TearDown
        // to put back.
        previousRoot = Resources::AssetRoot();
        Resources::SetAssetRoot(BUBBLEGROVE_SOURCE_ASSETS);
        auto null = std::make_unique<NullAudioDevice>();
        // Taken before the move below hands the device to the audio service; from then on this is
        // a borrowed pointer, good while the engine keeps the service.
        device = null.get();
        engine->AddService<AudioService>(std::move(null));
        engine->AddService<AnimationService>();
        // The scene builder runs at LoadScene, not here, so catalogue stays null until then.
        engine->RegisterScene("Menu", [this](Scene& s) { catalogue = &CreateBaseManager(s); });
        engine->LoadScene("Menu");
        host = &engine->ActiveScene().CreateObject("host").AddComponent<Host>();
        engine.Frames(1);
    }
    void TearDown() override {
        // The listener's volume is static too: a test that ends with the sound off would otherwise
        // silence the next one.
        AudioListener::SetVolume(1);
        Resources::SetAssetRoot(previousRoot);
    }

    /// Seconds of one-sixtieth frames.
    void Run(float seconds) { engine.Frames(static_cast<int>(seconds * 60 + 0.5f)); }

    // Declared before the engine, so it is built first and destroyed last: the save folder is
    // there for the engine's whole life.
    TempDataFolder data;
    testing_support::HeadlessEngine engine;
    NullAudioDevice* device = nullptr;
    BaseManager* catalogue = nullptr;
    Host* host = nullptr;
    std::filesystem::path previousRoot;
};

// The catalogue's fade animation lasts 1 s: a fade-in at 0.5 takes 2 s.
TEST_F(MusicTest, AFadeInEndsAtFullVolumeAndAFadeOutDestroysTheObject) {
    Ref<GameObject> music =
        AudioHelper::CreateGetFadeAudioObject(catalogue->gameMusic, true, catalogue->fadeClip, "Audio-GameMusic");
    // Stops the test here on an empty Ref, which the lines below would dereference.
    ASSERT_TRUE(music);
    EXPECT_EQ(music->name, "Audio-GameMusic");
    EXPECT_TRUE(device->playing().empty()) << "not playing until a fade starts it";
    AudioSource& source = *music->GetComponent<AudioSource>();
    EXPECT_TRUE(source.loop);

    // The first step of the sequence runs inside StartSequence, so the source already plays, at
    // volume 0, before any frame has passed.
    host->StartSequence(AudioHelper::FadeAudioObject(music, 0.5f));
    EXPECT_TRUE(source.isPlaying());
    EXPECT_NEAR(source.volume, 0, 1e-6f) << "a fade-in starts silent";
    // 60 frames at speed 0.5 cover half of the 1 s clip, which puts the volume at 0.5.
    Run(1);
    EXPECT_NEAR(source.volume, 0.5f, 0.02f);
    // Three seconds in all, well past the 2 s the fade takes, so this also shows that the volume
    // does not fall back when the animation stops.
    Run(2);
    EXPECT_FALSE(music->GetComponent<Animation>()->isPlaying());
    EXPECT_EQ(source.volume, 1) << "the music stays at the volume the fade left";
    Run(1);
    ASSERT_EQ(device->playing().size(), 1u);
    EXPECT_EQ(device->playing()[0].volume, 1);

    host->StartSequence(AudioHelper::FadeAudioObject(music, -1));
    // At speed -1 the clip runs backwards in 1 s: after 30 frames the volume is about 0.5 and the
    // object must still exist.
    Run(0.5f);
    ASSERT_TRUE(music);
    EXPECT_NEAR(source.volume, 0.5f, 0.02f);
    // 36 more frames make 66, a few past the 60 of the fade, which leaves the sequence time to
    // destroy the object. The source reference above is dead from here on.
    Run(0.6f);
    EXPECT_FALSE(music) << "destroyed once the fade-out is over";
    EXPECT_TRUE(device->playing().empty());
}

TEST_F(MusicTest, WithoutAFadeAnimationAFadeInStartsTheMusicAndAFadeOutDestroysItAtOnce) {
    Ref<GameObject> music = AudioHelper::CreateGetFadeAudioObject(catalogue->menuMusic, true, nullptr, "Audio-MenuMusic");
    host->StartSequence(AudioHelper::FadeAudioObject(music, 0.5f));
    EXPECT_TRUE(music->GetComponent<AudioSource>()->isPlaying());
    EXPECT_EQ(music->GetComponent<AudioSource>()->volume, 1);
    host->StartSequence(AudioHelper::FadeAudioObject(music, -1));
    // The destruction is checked after a frame rather than straight after the call.
    engine.Frames(1);
    EXPECT_FALSE(music);
}

TEST_F(MusicTest, AFadeOutWhoseOwnerEndsLeavesTheMusicAliveAndSilent) {
    Ref<GameObject> music =
        AudioHelper::CreateGetFadeAudioObject(catalogue->menuMusic, true, catalogue->fadeClip, "Audio-MenuMusic");
    host->StartSequence(AudioHelper::FadeAudioObject(music, 0.5f));
    // Lets the 2 s fade-in finish, so the fade-out starts from 1.
    Run(2.5f);
    host->StartSequence(AudioHelper::FadeAudioObject(music, -1));
    Run(0.2f);
    // At 0.2 s the volume is still about 0.8. The sequence dies with its host, but the animation
    // belongs to the music object and carries on to 0.
    engine->ActiveScene().Destroy(host->gameObject());
    Run(1.5f);
    ASSERT_TRUE(music) << "kept across scenes, and no fade left to destroy it";
    EXPECT_EQ(music->GetComponent<AudioSource>()->volume, 0);
}

TEST_F(MusicTest, AnEffectPlaysOnceAndGoesWhenItsClipIsOver) {
    Ref<GameObject> effect = AudioHelper::CreatePlayAudioObject(catalogue->sfxThrow, 0.5f);
    ASSERT_TRUE(effect);
    EXPECT_EQ(effect->name, "AudioPlayObject");
    EXPECT_EQ(effect->transform().position(), (Vec3{0, 0, 0}));
    // An effect needs no fade or sequence to start it: it is on the device before a frame has run.
    // The size is asserted because the next lines index the list.
    ASSERT_EQ(device->playing().size(), 1u);
    EXPECT_FALSE(device->playing()[0].loop);
    EXPECT_EQ(device->playing()[0].volume, 0.5f);
    Run(catalogue->sfxThrow->length() + 0.1f);
    EXPECT_FALSE(effect);
}

// --- The sound button ------------------------------------------------------------------------

class SoundSwitchTest : public MusicTest {
protected:
    // Sets the image and both sprites, on first and off second, before running the frame after
    // which the button's state is checked.
    GameAudioSetting& Button() {
        GameObject& obj = engine->ActiveScene().CreateObject("SoundButton");
        auto& setting = obj.AddComponent<GameAudioSetting>();
        setting.buttonSound = &obj.AddComponent<Image>();
        setting.spriteSound = {MakeSprite("art/icon_sound_on.svg", {10, 10}), MakeSprite("art/icon_sound_off.svg", {10, 10})};
        engine.Frames(1);
        return setting;
    }
    /// The record as the save file holds it.
    static bool Saved() {
        // Forces the next read to go to the file instead of the preferences in memory.
        PlayerPrefs::Unload();
        return PlayerPrefs::GetBool(ProgressKeys::AUDIO_ENABLE);
    }
};

TEST_F(SoundSwitchTest, EachPressSwitchesTheSpriteAndTheVolumeAndSavesTheChoice) {
    GameAudioSetting& button = Button();
    EXPECT_TRUE(GameAudioSetting::AudioEnabling) << "a fresh installation starts with sound on";
    EXPECT_EQ(button.buttonSound->sprite, button.spriteSound[0]);
    EXPECT_EQ(AudioListener::volume(), 1);
    EXPECT_TRUE(PlayerPrefs::HasKey(ProgressKeys::AUDIO_ENABLE)) << "created by the first read";

    button.ClickButtonSound();
    EXPECT_EQ(button.buttonSound->sprite, button.spriteSound[1]);
    EXPECT_EQ(AudioListener::volume(), 0);
    EXPECT_FALSE(Saved());

    button.ClickButtonSound();
    EXPECT_EQ(button.buttonSound->sprite, button.spriteSound[0]);
    EXPECT_EQ(AudioListener::volume(), 1);
    EXPECT_TRUE(Saved());
}

TEST_F(SoundSwitchTest, WithSoundOffTheButtonStartsSilentAndMusicStillFades) {
    // Has to come before Button(), which starts the component that reads it.
    PlayerPrefs::SetBool(ProgressKeys::AUDIO_ENABLE, false);
    GameAudioSetting& button = Button();
    EXPECT_FALSE(GameAudioSetting::AudioEnabling);
    EXPECT_EQ(button.buttonSound->sprite, button.spriteSound[1]);
    EXPECT_EQ(AudioListener::volume(), 0);

    Ref<GameObject> music =
        AudioHelper::CreateGetFadeAudioObject(catalogue->menuMusic, true, catalogue->fadeClip, "Audio-MenuMusic");
    host->StartSequence(AudioHelper::FadeAudioObject(music, 0.5f));
    Run(2.5f);
    // Sound off leaves the source's volume alone, so switching it on again in mid-track needs no
    // new fade.
    EXPECT_EQ(music->GetComponent<AudioSource>()->volume, 1);
    ASSERT_EQ(device->playing().size(), 1u);
    EXPECT_EQ(device->playing()[0].volume, 0) << "heard at the listener's volume";
}

}  // namespace

namespace {

// A run may start straight in a scene whose set-up asks for its music before that scene's
// catalogue has had its first frame; the scene's own catalogue answers then.
TEST(BaseManagerTest, ASceneSetUpFindsItsOwnCatalogueBeforeItStarts) {
    auto previousRoot = engine::Resources::AssetRoot();
    engine::Resources::SetAssetRoot(BUBBLEGROVE_SOURCE_ASSETS);
    // The variable shares its name with the namespace; before :: only the namespace is looked up,
    // so both uses work side by side.
    testing_support::HeadlessEngine engine;
    engine->AddService<engine::AudioService>(std::make_unique<engine::NullAudioDevice>());
    engine::AudioClipPtr heardAtAwake;
    struct AsksAtAwake : engine::Component {
        engine::AudioClipPtr* out = nullptr;
        // Writes through out, which the scene builder sets only after AddComponent has returned,
        // so Awake has to run later than that.
        void Awake() override { *out = BaseManager::GetInstance()->menuMusic; }
    };
    engine->RegisterScene("Home", [&heardAtAwake](engine::Scene& s) {
        // The asker is created before the catalogue on purpose: its Awake must find a catalogue
        // that was added after it.
        s.CreateObject("asker").AddComponent<AsksAtAwake>().out = &heardAtAwake;
        CreateBaseManager(s);
    });
    // GetInstance gives a usable object even with no scene loaded, so callers can read a clip and
    // get null.
    EXPECT_EQ(BaseManager::GetInstance()->menuMusic, nullptr) << "no scene yet: the silent catalogue has no clips";
    // No frame is run after this, so the clip can only have been found while the scene was
    // loading.
    engine->LoadScene("Home");
    EXPECT_NE(heardAtAwake, nullptr);
    // The checks above are EXPECTs, which do not leave the test, so the root is put back even when
    // one fails.
    engine::Resources::SetAssetRoot(previousRoot);
}

}  // namespace
