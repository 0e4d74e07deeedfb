// The game screen's settings panel: the music and effects rows under the sound switch, pressed
// through the real input path, their saved choices and what the mix then plays at.
#include "audio/AudioChannelSetting.h"
#include "audio/AudioHelper.h"
#include "audio/AudioMix.h"
#include "audio/BaseManager.h"
#include "gameplay/GameplayFixture.h"
#include "persistence/ProgressKeys.h"
#include "platform/audio/Audio.h"
#include "platform/core/Log.h"
#include "platform/resources/Translation.h"
#include "scenes/GameLanguage.h"

using Utilities::PlayerPrefs;

// Drives the panel by clicks at fixed positions and reads the result back from the label texts,
// the saved preferences and the mix, so a test covers the whole way from a press to the sound.
class GameSettingsTest : public GameplayFixture {
protected:
    // Call this first in a test that uses the panel: VolumeText looks it up through
    // `menus->OptionMenu`. The settings are opened from a paused game, with frames run after each
    // step so that the menus can catch up.
    void OpenSettings() {
        LoadAndPlay();
        menus->PauseGame();
        engine.Frames(40);
        menus->OpenSetting();
        engine.Frames(2);
    }
    /// Presses the panel's element at (x, y) design pixels from the panel's centre.
    void Press(float x, float y) {
        // The panel's centre is (240, 400) on the screen, and y counts upwards in the panel but
        // downwards in a click, hence the minus: (50, 100) is pressed at (290, 300). The click is
        // set for the next frame, so it has no effect until the frames below have run.
        engine.ScriptClick(NextFrame(), {240 + x, 400 - y});
        engine.Frames(3);
    }
    // Builds the element's name from the row, so "Music" reads "MusicVolume". A missing panel or
    // row gives "?", which fails the comparison with a readable value instead of following a null
    // pointer.
    std::string VolumeText(const char* row) {
        engine::Transform* panel = menus->OptionMenu->transform().Find("Panel");
        engine::Transform* text = panel ? panel->Find((std::string(row) + "Volume").c_str()) : nullptr;
        return text ? text->gameObject().GetComponent<engine::Text>()->text : "?";
    }
};

TEST_F(GameSettingsTest, MusicAndEffectsHaveTheirOwnSwitchAndVolumeUnderTheSoundSwitch) {
    OpenSettings();
    EXPECT_EQ(VolumeText("Music"), "100%");
    EXPECT_EQ(VolumeText("Effects"), "100%");
    // This has to come before the first press, since a press on the row saves its value.
    EXPECT_FALSE(PlayerPrefs::HasKey(ProgressKeys::MUSIC_VOLUME)) << "showing the settings writes nothing";

    // Each press moves the volume by 20 points: two softer ones go from 100 to 80 to 60, and the
    // louder one after them comes back to 80.
    Press(V::SETTINGS_SOFTER_X, V::SETTINGS_MUSIC_Y);
    Press(V::SETTINGS_SOFTER_X, V::SETTINGS_MUSIC_Y);
    EXPECT_EQ(VolumeText("Music"), "60%");
    Press(V::SETTINGS_LOUDER_X, V::SETTINGS_MUSIC_Y);
    // The effects already stand at 100%, so all four presses run into the upper limit.
    for (int i = 0; i < 4; ++i) Press(V::SETTINGS_LOUDER_X, V::SETTINGS_EFFECTS_Y);
    EXPECT_EQ(VolumeText("Music"), "80%");
    EXPECT_EQ(VolumeText("Effects"), "100%") << "never above full";
    Press(V::SETTINGS_SWITCH_X, V::SETTINGS_EFFECTS_Y);
    EXPECT_EQ(VolumeText("Effects"), "Off");

    // Saved at once, and the mix follows: the music playing now and the effects to come.
    PlayerPrefs::Unload();
    // The preferences were unloaded just above, so these reads show what was really stored and not
    // values left in memory.
    EXPECT_FLOAT_EQ(PlayerPrefs::GetFloat(ProgressKeys::MUSIC_VOLUME), 0.8f);
    EXPECT_FALSE(PlayerPrefs::GetBool(ProgressKeys::EFFECTS_ENABLE));
    // The default is true, so this holds whether the key is missing or stored as true; it fails
    // only if a press on a row had switched the master off.
    EXPECT_TRUE(PlayerPrefs::GetBool(ProgressKeys::AUDIO_ENABLE, true)) << "the master switch is its own";
    EXPECT_FLOAT_EQ(AudioMix::Gain(AudioMix::Channel::Music), AudioHelper::MUSIC_GAIN * 0.8f);
    // The row last showed 100%, so the zero comes from its switch and not from its volume.
    EXPECT_EQ(AudioMix::Gain(AudioMix::Channel::Effects), 0);
    // Music may not be playing in this run, so its source is checked only when there is one.
    if (BaseManager::globalGameMusic) {
        EXPECT_FLOAT_EQ(BaseManager::globalGameMusic->GetComponent<engine::AudioSource>()->gain,
                        AudioHelper::MUSIC_GAIN * 0.8f);
    }
    // The effect is created after the switch went off. It must still come back as an object, only
    // with a gain of 0, so callers get the same kind of result with the effects on or off.
    engine::Ref<engine::GameObject> effect =
        AudioHelper::CreatePlayAudioObject(engine::AudioClip::Load("sounds/sfxSwap.wav"));
    ASSERT_TRUE(effect);
    EXPECT_EQ(effect->GetComponent<engine::AudioSource>()->gain, 0);
}

// Volumes are written straight to the preferences, past the panel and its limits. Reading brings
// them to the nearest end of 0 to 1: 7.5 becomes 1 and -2 becomes 0.
TEST_F(GameSettingsTest, ADamagedVolumePlaysAtFull) {
    PlayerPrefs::SetFloat(ProgressKeys::MUSIC_VOLUME, 7.5f);
    PlayerPrefs::SetFloat(ProgressKeys::EFFECTS_VOLUME, -2);
    EXPECT_EQ(AudioMix::Volume(AudioMix::Channel::Music), 1);
    EXPECT_EQ(AudioMix::Volume(AudioMix::Channel::Effects), 0);
    EXPECT_EQ(AudioChannelSetting::VolumeText(0.6f), "60%");
}

// The Language button walks the system's choice, English, then each language; the choice is
// saved, and what the panel and the pause menu show changes at once.
TEST_F(GameSettingsTest, TheLanguageButtonCyclesSavesAndRelabelsThePanel) {
    engine::Translation::SetCatalogueFolder(BUBBLEGROVE_LOCALE);
    OpenSettings();
    // The pointer is taken once and used to the end, so a change of language has to relabel this
    // same panel and not build another.
    engine::Transform* panel = menus->OptionMenu->transform().Find("Panel");
    auto shown = [panel](const char* element) {
        engine::Transform* t = panel->Find(element);
        engine::Text* text = t ? t->gameObject().GetComponentInChildren<engine::Text>() : nullptr;
        return text ? text->text : std::string("?");
    };
    EXPECT_EQ(shown("LanguageButton"), "Automatic");
    EXPECT_FALSE(PlayerPrefs::HasKey(ProgressKeys::LANGUAGE)) << "showing the settings writes nothing";
    // With the music off its label holds a word, which a translation changes; a percentage would
    // look the same in both languages checked here.
    Press(V::SETTINGS_SWITCH_X, V::SETTINGS_MUSIC_Y);
    EXPECT_EQ(VolumeText("Music"), "Off");
    Press(V::SETTINGS_LANGUAGE_X, V::SETTINGS_LANGUAGE_Y);
    EXPECT_EQ(shown("LanguageButton"), "English");
    Press(V::SETTINGS_LANGUAGE_X, V::SETTINGS_LANGUAGE_Y);
    EXPECT_EQ(shown("LanguageButton"), "Deutsch");
    EXPECT_EQ(engine::Translation::Current(), "de");
    EXPECT_EQ(shown("Title"), "Einstellungen");
    EXPECT_EQ(shown("LanguageLabel"), "Sprache");
    EXPECT_EQ(shown("BackButton"), "Zurück");
    // The pause menu was built before the language changed, so its texts have to be replaced in
    // place too.
    engine::Transform* pause = menus->PauseMenu->transform().Find("Panel");
    EXPECT_EQ(pause->Find("ResumeButton")->gameObject().GetComponentInChildren<engine::Text>()->text,
              "Weiter");
    EXPECT_EQ(pause->Find("txtLevel")->gameObject().GetComponent<engine::Text>()->text,
              "Level " + std::to_string(GlobalData::GetCurrentLevel()))
        << "a text made from a pattern is made again";
    EXPECT_EQ(VolumeText("Music"), "Aus");
    PlayerPrefs::Unload();
    EXPECT_EQ(PlayerPrefs::GetString(ProgressKeys::LANGUAGE), "de");
    EXPECT_EQ(GameLanguage::Saved(), "de");

    // The last language leads back to the system's, which is English here.
    for (std::size_t i = 2; i < engine::Translation::Languages().size(); ++i)
        Press(V::SETTINGS_LANGUAGE_X, V::SETTINGS_LANGUAGE_Y);
    // German was the second language, index 1, so the loop pressed once for each one after it:
    // with five languages, three presses lead from index 1 to index 4, the last.
    EXPECT_EQ(shown("LanguageButton"), "Ελληνικά");
    EXPECT_EQ(shown("Title"), "Ρυθμίσεις");
    Press(V::SETTINGS_LANGUAGE_X, V::SETTINGS_LANGUAGE_Y);
    EXPECT_EQ(GameLanguage::Saved(), "");
    EXPECT_EQ(shown("Title"), "Settings");
    // The language and the catalogue folder are static and outlive the test, so both are put back
    // for the tests that follow.
    engine::Translation::Use("en");
    engine::Translation::SetCatalogueFolder({});
}

TEST_F(GameSettingsTest, ASavedLanguageTheGameDoesNotSpeakFollowsTheSystem) {
    PlayerPrefs::SetString(ProgressKeys::LANGUAGE, "../../etc/passwd");
    // The capture has to exist before the first read, because that read is the one that logs.
    engine::LogCapture log;
    EXPECT_EQ(GameLanguage::Saved(), "");
    EXPECT_EQ(GameLanguage::Saved(), "");
    // The count covers everything logged since the capture began, so an unrelated line would fail
    // this as well.
    EXPECT_EQ(log.Lines().size(), 1u) << "one line, however often the settings ask";
    EXPECT_TRUE(log.Contains("is not one the game speaks"));
}
