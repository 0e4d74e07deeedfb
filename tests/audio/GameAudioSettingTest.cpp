// The sound button: its sprite, the listener's volume and the saved choice.
#include "audio/GameAudioSetting.h"

#include <gtest/gtest.h>

#include "AudioFixture.h"
#include "audio/AudioHelper.h"
#include "persistence/PlayerPrefs.h"
#include "persistence/ProgressKeys.h"
#include "platform/ui/Image.h"

using namespace engine;
using Utilities::PlayerPrefs;

namespace {

class GameAudioSettingTest : public AudioFixture {
protected:
    // Builds the button as a scene would. The image and both sprites are set before the frame
    // runs, because the component needs them to show its state; index 0 is sound on, index 1 sound
    // off. A saved choice has to be written before this call.
    GameAudioSetting& Button() {
        GameObject& obj = engine->ActiveScene().CreateObject("SoundButton");
        auto& setting = obj.AddComponent<GameAudioSetting>();
        setting.buttonSound = &obj.AddComponent<Image>();
        setting.spriteSound = {MakeSprite("art/icon_sound_on.svg", {10, 10}),
                               MakeSprite("art/icon_sound_off.svg", {10, 10})};
        engine.Frames(1);
        return setting;
    }
    /// The record as the save file holds it.
    static bool Saved() {
        // Dropping the loaded preferences makes the read below come from the file, so a press that
        // changed only memory would fail the test.
        PlayerPrefs::Unload();
        return PlayerPrefs::GetBool(ProgressKeys::AUDIO_ENABLE);
    }
};

TEST_F(GameAudioSettingTest, EachPressSwitchesTheSpriteAndTheVolumeAndSavesTheChoice) {
    GameAudioSetting& button = Button();
    EXPECT_TRUE(GameAudioSetting::AudioEnabling) << "a fresh installation starts with sound on";
    EXPECT_EQ(button.buttonSound->sprite, button.spriteSound[0]);
    EXPECT_EQ(AudioListener::volume(), 1);
    EXPECT_TRUE(PlayerPrefs::HasKey(ProgressKeys::AUDIO_ENABLE)) << "created by the first read";

    button.ClickButtonSound();
    EXPECT_EQ(button.buttonSound->sprite, button.spriteSound[1]);
    EXPECT_EQ(AudioListener::volume(), 0);
    EXPECT_FALSE(Saved());

    // Saved() has just unloaded the preferences, so this press also has to work on freshly loaded
    // ones.
    button.ClickButtonSound();
    EXPECT_EQ(button.buttonSound->sprite, button.spriteSound[0]);
    EXPECT_EQ(AudioListener::volume(), 1);
    EXPECT_TRUE(Saved());
}

TEST_F(GameAudioSettingTest, WithSoundOffTheButtonStartsSilentAndMusicStillFades) {
    // Written before the button exists, since it takes up the saved choice as it starts.
    PlayerPrefs::SetBool(ProgressKeys::AUDIO_ENABLE, false);
    GameAudioSetting& button = Button();
    EXPECT_FALSE(GameAudioSetting::AudioEnabling);
    EXPECT_EQ(button.buttonSound->sprite, button.spriteSound[1]);
    EXPECT_EQ(AudioListener::volume(), 0);

    Ref<GameObject> music = AudioHelper::CreateGetFadeAudioObject(catalogue->menuMusic, true,
                                                                  catalogue->fadeClip, "Audio-MenuMusic");
    host->StartSequence(AudioHelper::FadeAudioObject(music, 0.5f));
    // The 1 s clip at speed 0.5 needs 2 s, so the fade is over here.
    Run(2.5f);
    // The fade moves only the source's own volume; the listener's 0 is applied on the way to the
    // device.
    EXPECT_EQ(music->GetComponent<AudioSource>()->volume, 1);
    ASSERT_EQ(device->playing().size(), 1u);
    EXPECT_EQ(device->playing()[0].volume, 0) << "heard at the listener's volume";
}

}  // namespace
