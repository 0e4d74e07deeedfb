#include "audio/MusicFader.h"

#include "audio/AudioHelper.h"
#include "platform/anim/Animation.h"
#include "platform/audio/Audio.h"
#include "platform/core/GameObject.h"

using namespace engine;

// A finished clip rewinds its time to 0, so the volume is not followed past the end: it stays
// at the end the fade ran towards (full after a fade-in, silent after a fade-out).
void MusicFader::LateUpdate() {
    auto* animation = gameObject().GetComponent<Animation>();
    auto* source = gameObject().GetComponent<AudioSource>();
    if (!animation || !source || !animation->clip) return;
    if (animation->isPlaying()) {
        following = true;
        Follow();
        return;
    }
    if (!following) return;
    following = false;
    const AnimationState* state = (*animation)[animation->clip->name];
    if (state) source->volume = state->speed < 0 ? 0.0f : 1.0f;
}

void MusicFader::Follow() {
    auto* animation = gameObject().GetComponent<Animation>();
    auto* source = gameObject().GetComponent<AudioSource>();
    if (!animation || !source || !animation->clip) return;
    AnimationState* state = (*animation)[animation->clip->name];
    if (!state || state->length() <= 0) return;
    source->volume = Clamp01(state->time / state->length());
}

void MusicFader::Run(float fadeSpeed) {
    StopAllSequences();
    StartSequence(AudioHelper::FadeAudioObject(Ref<GameObject>(&gameObject()), fadeSpeed));
}

bool MusicFader::HeadsForFullVolume() const {
    auto* animation = gameObject().GetComponent<Animation>();
    auto* source = gameObject().GetComponent<AudioSource>();
    if (!source) return false;
    if (animation && animation->clip && animation->isPlaying()) {
        const AnimationState* state = (*animation)[animation->clip->name];
        return state && state->speed >= 0;
    }
    return source->volume >= 1;
}
