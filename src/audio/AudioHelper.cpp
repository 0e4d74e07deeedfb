/*
 * Creates sound objects and moves music between silence and full volume. Effects play at once and
 * are removed after their clip; music objects survive scene changes and stay silent until a fade
 * starts them. ChangeMusic decides what should fade and StartFade hands the fade to the object's
 * MusicFader, while FadeAudioObject holds the steps of a fade as a sequence.
 */
#include "audio/AudioHelper.h"

#include "audio/AudioMix.h"
#include "audio/BaseManager.h"
#include "audio/MusicFader.h"
#include "platform/anim/Animation.h"
#include "platform/engine/Engine.h"

using namespace engine;

Ref<GameObject> AudioHelper::CreatePlayAudioObject(const AudioClipPtr& aClip, float vol,
                                                   const std::string& objName) {
    Engine* engine = Engine::CurrentOrNull();
    if (!engine || !aClip) return {};
    Scene& scene = engine->ActiveScene();
    GameObject& obj = scene.CreateObject(objName);
    auto& source = obj.AddComponent<AudioSource>();
    source.clip = aClip;
    source.volume = vol;
    source.gain = AudioMix::Gain(AudioMix::Channel::Effects);
    source.loop = false;
    source.Play();
    // The removal is delayed by the clip's length, so the sound is not cut off.
    scene.Destroy(obj, aClip->length());
    return obj;
}

Ref<GameObject> AudioHelper::CreateGetFadeAudioObject(const AudioClipPtr& aClip, bool dLoop, ClipPtr fadeClip,
                                                      const std::string& objName) {
    Engine* engine = Engine::CurrentOrNull();
    if (!engine) return {};
    GameObject& obj = engine->ActiveScene().CreateObject(objName);
    engine->DontDestroyOnLoad(obj);
    auto& source = obj.AddComponent<AudioSource>();
    source.clip = aClip;
    source.loop = dLoop;
    source.volume = 1;
    source.gain = AudioMix::Gain(AudioMix::Channel::Music);
    if (fadeClip) {
        auto& animation = obj.AddComponent<Animation>();
        animation.AddClip(fadeClip);
        animation.clip = fadeClip;
        // The fade has to wait until FadeAudioObject has set its start time and speed.
        animation.playAutomatically = false;
    }
    obj.AddComponent<MusicFader>();
    return obj;
}

// The Ref is taken by value because the coroutine can outlive the caller's argument. The objects
// may vanish during a wait, so the code tests them again afterwards.
Sequence AudioHelper::FadeAudioObject(Ref<GameObject> aObject, float fadeSpeed) {
    if (!aObject) co_return;
    Ref<Animation> animation = aObject->GetComponent<Animation>();
    Ref<AudioSource> source = aObject->GetComponent<AudioSource>();
    if (!animation || !animation->clip) {
        if (fadeSpeed <= 0) {
            aObject->scene().Destroy(*aObject);
        } else if (source) {
            source->Play();
        }
        co_await NextFrame();
        co_return;
    }
    const std::string name = animation->clip->name;
    AnimationState* state = (*animation)[name];
    if (state) {
        // A fade-out plays the same clip backwards from its end: a 2-second clip at speed -1 runs
        // from 2 down to 0 in 2 seconds.
        state->time = fadeSpeed < 0 ? state->length() : 0;
        state->speed = fadeSpeed;
    }
    // The fade's first volume reaches the sound before it starts, so a fade-in begins silent.
    if (MusicFader* fader = aObject->GetComponent<MusicFader>()) fader->Follow();
    if (source && !source->isPlaying()) source->Play();
    animation->Play(name);
    // A fade-in needs no follow-up and the animation runs on alone; a fade-out must wait here for
    // its end before it removes the object.
    if (fadeSpeed >= 0) co_return;
    while (animation && animation->isPlaying()) co_await EndOfFrame();
    if (aObject) aObject->scene().Destroy(*aObject);
}

void AudioHelper::StartFade(const Ref<GameObject>& music, float fadeSpeed) {
    if (!music) return;
    MusicFader* fader = music->GetComponent<MusicFader>();
    if (!fader) fader = &music->AddComponent<MusicFader>();
    fader->Run(fadeSpeed);
}

namespace {
constexpr float kFadeOutSpeed = -1;
constexpr float kFadeInSpeed = 0.5f;  // twice the fade animation's length
}  // namespace

void AudioHelper::ChangeMusic(Ref<GameObject>& leaving, Ref<GameObject>& coming, const AudioClipPtr& clip,
                              const std::string& name) {
    if (leaving) StartFade(leaving, kFadeOutSpeed);
    if (!coming) {
        // The new object is stored in the caller's Ref, so the next call finds it and does not
        // create a second one. Without an engine it stays empty, and StartFade ignores it.
        coming = CreateGetFadeAudioObject(clip, true, BaseManager::GetInstance()->fadeClip, name);
        StartFade(coming, kFadeInSpeed);
        return;
    }
    // Left silent or half faded, say by a fade cut off in an earlier scene: bring it back.
    MusicFader* fader = coming->GetComponent<MusicFader>();
    if (!fader || !fader->HeadsForFullVolume()) {
        StartFade(coming, kFadeInSpeed);
        return;
    }
    // Music already at full volume, or on its way there, keeps its fade; it is only started again
    // if it has stopped.
    AudioSource* source = coming->GetComponent<AudioSource>();
    if (source && !source->isPlaying()) source->Play();
}

void AudioHelper::SetAudioEnable(bool enable) {
    AudioListener::SetVolume(enable ? 1.0f : 0.0f);
}
