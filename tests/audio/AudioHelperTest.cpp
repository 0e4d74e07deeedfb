// Music objects and their fades, and one-shot effects.
#include "audio/AudioHelper.h"

#include <gtest/gtest.h>

#include "AudioFixture.h"
#include "platform/anim/Animation.h"

using namespace engine;

namespace {

using AudioHelperTest = AudioFixture;

// The catalogue's fade animation lasts 1 s: a fade-in at 0.5 takes 2 s.
TEST_F(AudioHelperTest, AFadeInEndsAtFullVolumeAndAFadeOutDestroysTheObject) {
    // The object is created silent and idle; only the FadeAudioObject sequences below start it,
    // drive its volume and destroy it.
    Ref<GameObject> music = AudioHelper::CreateGetFadeAudioObject(catalogue->gameMusic, true,
                                                                  catalogue->fadeClip, "Audio-GameMusic");
    ASSERT_TRUE(music);
    EXPECT_EQ(music->name, "Audio-GameMusic");
    EXPECT_TRUE(device->playing().empty()) << "not playing until a fade starts it";
    // This reference is good only while the music object lives, so after the fade-out the test
    // asks the Ref and the device instead.
    AudioSource& source = *music->GetComponent<AudioSource>();
    EXPECT_TRUE(source.loop);

    host->StartSequence(AudioHelper::FadeAudioObject(music, 0.5f));
    EXPECT_TRUE(source.isPlaying());
    EXPECT_NEAR(source.volume, 0, 1e-6f) << "a fade-in starts silent";
    // One second at speed 0.5 plays half of the clip, hence 0.5; the tolerance leaves room for a
    // frame or two, each worth about 0.008.
    Run(1);
    EXPECT_NEAR(source.volume, 0.5f, 0.02f);
    Run(2);
    EXPECT_FALSE(music->GetComponent<Animation>()->isPlaying());
    EXPECT_EQ(source.volume, 1) << "the music stays at the volume the fade left";
    Run(1);
    ASSERT_EQ(device->playing().size(), 1u);
    EXPECT_FLOAT_EQ(device->playing()[0].volume, AudioHelper::MUSIC_GAIN) << "the music sits in the mix";

    // The negative speed plays the clip backwards at its full rate, so the way from 1 to 0 takes 1
    // s.
    host->StartSequence(AudioHelper::FadeAudioObject(music, -1));
    Run(0.5f);
    ASSERT_TRUE(music);
    EXPECT_NEAR(source.volume, 0.5f, 0.02f);
    Run(0.6f);
    EXPECT_FALSE(music) << "destroyed once the fade-out is over";
    EXPECT_TRUE(device->playing().empty());
}

TEST_F(AudioHelperTest, WithoutAFadeAnimationAFadeInStartsTheMusicAndAFadeOutDestroysItAtOnce) {
    Ref<GameObject> music =
        AudioHelper::CreateGetFadeAudioObject(catalogue->menuMusic, true, nullptr, "Audio-MenuMusic");
    // No frame runs before the checks: with no clip to play, the sequence sets full volume in its
    // first step, inside StartSequence.
    host->StartSequence(AudioHelper::FadeAudioObject(music, 0.5f));
    EXPECT_TRUE(music->GetComponent<AudioSource>()->isPlaying());
    EXPECT_EQ(music->GetComponent<AudioSource>()->volume, 1);
    host->StartSequence(AudioHelper::FadeAudioObject(music, -1));
    engine.Frames(1);
    EXPECT_FALSE(music);
}

TEST_F(AudioHelperTest, AFadeOutWhoseOwnerEndsLeavesTheMusicAliveAndSilent) {
    Ref<GameObject> music = AudioHelper::CreateGetFadeAudioObject(catalogue->menuMusic, true,
                                                                  catalogue->fadeClip, "Audio-MenuMusic");
    host->StartSequence(AudioHelper::FadeAudioObject(music, 0.5f));
    // Longer than the 2 s fade-in, so that the fade-out starts from full volume.
    Run(2.5f);
    host->StartSequence(AudioHelper::FadeAudioObject(music, -1));
    Run(0.2f);
    // Ends the sequence that waits to destroy the music. The animation sits on the music object
    // itself, so it still runs down to 0.
    engine->ActiveScene().Destroy(host->gameObject());
    Run(1.5f);
    ASSERT_TRUE(music) << "kept across scenes, and no fade left to destroy it";
    EXPECT_EQ(music->GetComponent<AudioSource>()->volume, 0);
}

TEST_F(AudioHelperTest, AnEffectPlaysOnceAndGoesWhenItsClipIsOver) {
    Ref<GameObject> effect = AudioHelper::CreatePlayAudioObject(catalogue->sfxThrow, 0.5f);
    ASSERT_TRUE(effect);
    EXPECT_EQ(effect->name, "AudioPlayObject");
    EXPECT_EQ(effect->transform().position(), (Vec3{0, 0, 0}));
    ASSERT_EQ(device->playing().size(), 1u);
    EXPECT_FALSE(device->playing()[0].loop);
    EXPECT_FLOAT_EQ(device->playing()[0].volume, 0.5f * AudioHelper::EFFECT_GAIN);
    // The extra 0.1 s is six frames, enough to pass the clip's end whatever Run rounds off.
    Run(catalogue->sfxThrow->length() + 0.1f);
    EXPECT_FALSE(effect);
}

}  // namespace
