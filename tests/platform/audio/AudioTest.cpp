/*
 * Tests sound playback at two levels. The first group plays clips through AudioSource on a
 * headless engine, where a null device keeps a list of what is playing, and time passes only as
 * frames are stepped, 60 to the second. The second group opens the SDL device itself, on drivers
 * that need no sound hardware, and checks its voices and the samples it mixes. Clips are loaded
 * from the source assets, so the expected lengths are those of the real files.
 */
#include <gtest/gtest.h>

#include <SDL.h>

#include <chrono>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <thread>
#include <vector>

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
        // The asset root is static and outlives the fixture, so the old one is kept here and put
        // back in TearDown.
        previousRoot = Resources::AssetRoot();
        Resources::SetAssetRoot(BUBBLEGROVE_SOURCE_ASSETS);
        auto null = std::make_unique<NullAudioDevice>();
        // Taken before the move: the service owns the device afterwards, and the tests look
        // through this pointer at what plays.
        device = null.get();
        engine->AddService<AudioService>(std::move(null));
        engine->RegisterScene("Empty", [](Scene&) {});
        engine->LoadScene("Empty");
        // The paths are relative to the asset root, so it must be set before this.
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
        // Matches by the sound the clip holds. With several voices of one clip it gives the volume
        // of the first in the list.
        for (const auto& p : device->playing())
            if (p.sound == clip->chunk()) return p.volume;
        return -1;
    }

    std::filesystem::path previousRoot;
    testing_support::HeadlessEngine engine;
    NullAudioDevice* device = nullptr;
    // Declared after the engine, so these references are released before it is destroyed.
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
    // 30 and 30 frames are 1 s since the first Play, well over 0.6 s, so only a restart explains a
    // sound that is still playing.
    source.Play();  // from the start again: another 0.6 s
    engine.Frames(30);
    EXPECT_TRUE(source.isPlaying());
    source.Stop();
    EXPECT_FALSE(source.isPlaying());
    // The empty list also shows that the second Play replaced the first sound and did not lay
    // another over it.
    EXPECT_TRUE(device->playing().empty());

    source.loop = true;
    source.Play();
    // 5 s, more than eight times the clip's length.
    engine.Frames(300);
    EXPECT_TRUE(source.isPlaying()) << "a looping sound plays until stopped";
}

TEST_F(AudioTest, OneShotsPlayOverTheClipAndStopWithTheSource) {
    AudioSource& source = Source(bomb);
    source.Play();
    source.PlayOneShot(button, 0.5f);
    source.PlayOneShot(button, 0.5f);
    // The clip and both one-shots are voices of their own, even though the two one-shots share a
    // sound.
    EXPECT_EQ(device->playing().size(), 3u);
    EXPECT_FLOAT_EQ(Heard(button), 0.5f);
    engine.Frames(6);  // the one-shots (0.06 s) are over, the clip is not
    EXPECT_EQ(device->playing().size(), 1u);
    source.Stop();
    EXPECT_FALSE(source.isPlaying());

    // With no clip set, isPlaying can only be true because of the one-shot.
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
    // A change to the source's volume is heard after the next frame; the listener's volume below
    // is heard at once, with no frame between.
    engine.Frames(1);
    EXPECT_FLOAT_EQ(Heard(bomb), 0.2f);

    AudioListener::SetVolume(0);
    EXPECT_EQ(AudioListener::volume(), 0);
    EXPECT_FLOAT_EQ(Heard(bomb), 0) << "muted";
    EXPECT_TRUE(source.isPlaying()) << "muted sounds keep playing";
    // The source's own 0.2 was kept apart from the listener's 0 and comes back when the listener
    // returns to 1.
    AudioListener::SetVolume(1);
    EXPECT_FLOAT_EQ(Heard(bomb), 0.2f);
    // The listener's volume is limited to 1 at the top.
    AudioListener::SetVolume(3);
    EXPECT_EQ(AudioListener::volume(), 1);
}

TEST_F(AudioTest, DisablingOrDestroyingASourceStopsItAndPlayOnAwakeStartsIt) {
    // The clip and flags are set inside the builder, so they are in place when the source wakes;
    // it plays as soon as Instantiate returns, before any frame.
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
    // playOnAwake acts on each enable and not just the first.
    source->SetEnabled(true);
    EXPECT_TRUE(source->isPlaying());
    source->gameObject().SetActive(false);
    EXPECT_TRUE(device->playing().empty());
    // Active again, so that Destroy meets a source that is playing.
    source->gameObject().SetActive(true);
    engine->ActiveScene().Destroy(source->gameObject());
    // Gives Destroy a frame to take effect before the Ref and the device are checked.
    engine.Frames(1);
    EXPECT_FALSE(source);
    EXPECT_TRUE(device->playing().empty());
}

TEST_F(AudioTest, AMissingFileLogsAndGivesASilentClip) {
    LogCapture log;
    AudioClipPtr missing = AudioClip::Load("sounds/sfxNothing.wav");
    EXPECT_TRUE(log.Contains("Missing sound: sounds/sfxNothing.wav"));
    // The clip is an object of length 0 and not null, so callers can play it without a check of
    // their own.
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
    // The last argument, 0, leaves a driver already set in the environment alone.
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    auto device = SdlAudioDevice::OpenOrNull();
    // OpenOrNull returns the general device type, so the cast tells whether it really opened SDL.
    ASSERT_TRUE(dynamic_cast<SdlAudioDevice*>(device.get())) << "the dummy driver always opens";
    LoadedSound bomb = device->Load(std::filesystem::path(BUBBLEGROVE_SOURCE_ASSETS) / "sounds/sfxBomb.wav");
    ASSERT_TRUE(bomb.sound);
    EXPECT_NEAR(bomb.length, kBombLength, 1e-3f);
    EXPECT_FALSE(device->Load("/nonexistent.wav").sound);
    // Looping keeps the short sound from ending by itself between the checks.
    Voice voice = device->Play(bomb.sound, 0.5f, true);
    ASSERT_TRUE(voice);
    EXPECT_TRUE(device->IsPlaying(voice));
    device->SetMasterVolume(0);
    EXPECT_TRUE(device->IsPlaying(voice));
    device->Stop(voice);
    EXPECT_FALSE(device->IsPlaying(voice));
    // If a voice were just a channel number, the stopped one would now seem to play again in the
    // channel this sound took.
    Voice next = device->Play(bomb.sound, 1, true);
    EXPECT_FALSE(device->IsPlaying(voice)) << "a stale voice does not see the channel's new sound";
    EXPECT_TRUE(device->IsPlaying(next));
    // Freeing a sound also stops the voice that plays it, so no voice is left on released samples.
    device->Free(bomb.sound);
    EXPECT_FALSE(device->IsPlaying(next));
}

// The music plays from its file (SDL's disk driver writes the mix to a file): the samples mixed
// are the file's own, converted to float stereo at the voice's gain, two pieces play at once for
// a cross-fade, and the length is the one the headless device reads.
TEST(SdlAudioDeviceTest, MusicStreamsFromItsFileAsItWouldPlayDecoded) {
    const std::filesystem::path music =
        std::filesystem::path(BUBBLEGROVE_SOURCE_ASSETS) / "sounds/musicMenu.wav";
    const std::filesystem::path out = std::filesystem::path(BUBBLEGROVE_TEST_DATA) / "disk-audio.raw";
    std::filesystem::create_directories(out.parent_path());
    // Copied into a string before setenv, which may invalidate the pointer that getenv returned.
    const std::string previous = std::getenv("SDL_AUDIODRIVER") ? std::getenv("SDL_AUDIODRIVER") : "";
    setenv("SDL_AUDIODRIVER", "disk", 1);
    // SDL reads both variables when it opens the device, so they must be set before that.
    setenv("SDL_DISKAUDIOFILE", out.c_str(), 1);
    std::vector<float> mixed;
    {
        // The device lives in this block so that it is closed, and its output file complete,
        // before the file is read back.
        auto device = SdlAudioDevice::OpenOrNull();
        ASSERT_TRUE(dynamic_cast<SdlAudioDevice*>(device.get()));
        LoadedSound menu = device->Load(music);
        LoadedSound game =
            device->Load(std::filesystem::path(BUBBLEGROVE_SOURCE_ASSETS) / "sounds/musicGame.wav");
        ASSERT_TRUE(menu.sound && game.sound);
        EXPECT_NEAR(menu.length, NullAudioDevice().Load(music).length, 1e-4f);
        Voice voice = device->Play(menu.sound, 0.5f, true);
        // Gain 0 keeps the second piece playing without adding to the mix, so the output can be
        // compared with the menu music alone.
        Voice other = device->Play(game.sound, 0, true);
        ASSERT_TRUE(voice && other);
        EXPECT_TRUE(device->IsPlaying(voice) && device->IsPlaying(other));
        // Mixing runs on SDL's own thread in real time; stepping frames would not move it.
        std::this_thread::sleep_for(std::chrono::milliseconds(150));
        device->Stop(other);
        EXPECT_FALSE(device->IsPlaying(other));
        EXPECT_TRUE(device->IsPlaying(voice));
        // Frees the menu sound while its voice still plays, which must end that voice as well.
        device->Free(menu.sound);
        EXPECT_FALSE(device->IsPlaying(voice));
    }
    setenv("SDL_AUDIODRIVER", previous.c_str(), 1);
    // The device mixed silence until the music started; the music begins at its first sound.
    std::ifstream in(out, std::ios::binary);
    const std::string raw((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // The division drops a last float that was only partly written. Copying with memcpy avoids
    // reading the bytes through a pointer of another type.
    std::vector<float> all(raw.size() / sizeof(float));
    std::memcpy(all.data(), raw.data(), all.size() * sizeof(float));
    std::size_t start = 0;
    while (start < all.size() && all[start] == 0) ++start;
    // Left and right samples alternate, so a pair begins at an even index: a first sound at 1001
    // gives a start of 1000.
    start -= start % 2;
    // Checked before the copy, which would otherwise run past the end. 4096 floats are 2048 stereo
    // pairs.
    ASSERT_GE(all.size(), start + 4096) << "the disk driver wrote the start of the music";
    mixed.assign(all.begin() + static_cast<std::ptrdiff_t>(start),
                 all.begin() + static_cast<std::ptrdiff_t>(start + 4096));

    SDL_AudioSpec spec;
    Uint8* samples = nullptr;
    Uint32 bytes = 0;
    ASSERT_TRUE(SDL_LoadWAV(music.c_str(), &spec, &samples, &bytes));
    // The comparison rests on these two checks: 16-bit samples allow the cast below, and one
    // channel makes each sample stand for a whole stereo pair.
    ASSERT_EQ(spec.format, AUDIO_S16LSB);
    ASSERT_EQ(spec.channels, 1);
    const auto* pcm = reinterpret_cast<const Sint16*>(samples);
    float loudest = 0;
    for (std::size_t i = 0; i < mixed.size(); ++i) {
        // The mono sample goes to both sides: mixed[10] and mixed[11] both come from pcm[5]. A
        // value of 16384 gives 16384 / 32768 = 0.5, and the voice's gain of 0.5 makes it 0.25. One
        // source sample for each pair also means that the mix is not resampled.
        const float expected = 0.5f * static_cast<float>(pcm[i / 2]) / 32768.0f;
        ASSERT_NEAR(mixed[i], expected, 1e-4f) << "sample " << i;
        // The loop above would also pass on silence compared with silence, so the loudest sample
        // is kept for a check of its own.
        loudest = std::max(loudest, std::fabs(mixed[i]));
    }
    // SDL_LoadWAV allocated this buffer, and SDL_FreeWAV has to release it once the comparison is
    // over.
    SDL_FreeWAV(samples);
    EXPECT_GT(loudest, 0.01f) << "the start of the music is not silence";
}

}  // namespace
