#pragma once
// Static helpers that create, play and fade the sound objects and set the global volume.
#include <string>

#include "platform/anim/AnimationClip.h"
#include "platform/audio/Audio.h"
#include "platform/core/GameObject.h"
#include "platform/core/Object.h"
#include "platform/core/Sequence.h"

class AudioHelper {
public:
    /// The mix: every clip peaks at -1 dBFS, so effects play 3 dB down and the music 6 dB under
    /// them, and a throw over the music stays under full scale. (The window backend's limiter
    /// catches the rare pile-up of several effects.)
    static constexpr float EFFECT_GAIN = 0.7f;
    static constexpr float MUSIC_GAIN = 0.35f;
    static constexpr float CLIP_PEAK = 0.891f;  // -1 dBFS, as tools/synth writes every clip
    static_assert((EFFECT_GAIN + MUSIC_GAIN) * CLIP_PEAK < 1,
                  "an effect over the music stays under full scale");

    /// Plays a one-shot effect from an object that removes itself when the clip is over.
    static engine::Ref<engine::GameObject> CreatePlayAudioObject(
        const engine::AudioClipPtr& aClip, float vol = 1, const std::string& objName = "AudioPlayObject");
    /// A music object kept across scenes, not playing until a fade starts it.
    static engine::Ref<engine::GameObject> CreateGetFadeAudioObject(
        const engine::AudioClipPtr& aClip, bool dLoop = true, engine::ClipPtr fadeClip = nullptr,
        const std::string& objName = "ReturnedAudioPlayObject");
    /// The fade of a music object; the caller runs it as its own sequence. A negative speed
    /// fades out and then destroys the object; zero or more fades in (or just starts it).
    static engine::Sequence FadeAudioObject(engine::Ref<engine::GameObject> aObject, float fadeSpeed);
    /// Starts a fade that runs on the music object itself, in place of the fade it runs, so
    /// that it goes on whatever happens to the scene or the controller that asked for it.
    static void StartFade(const engine::Ref<engine::GameObject>& music, float fadeSpeed);
    /// The music change when a scene opens: `leaving` fades out and goes; `coming` is created
    /// from `clip` (with the catalogue's fade animation) when absent, and faded in unless it
    /// already plays at full volume or is on its way there.
    static void ChangeMusic(engine::Ref<engine::GameObject>& leaving, engine::Ref<engine::GameObject>& coming,
                            const engine::AudioClipPtr& clip, const std::string& name);
    /// Global volume: 1 when enabled, 0 otherwise.
    static void SetAudioEnable(bool enable);
};
