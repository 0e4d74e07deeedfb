#include "audio/MusicFader.h"

#include "platform/anim/Animation.h"
#include "platform/audio/Audio.h"
#include "platform/core/GameObject.h"

using namespace engine;

void MusicFader::LateUpdate() {
    auto* animation = gameObject().GetComponent<Animation>();
    auto* source = gameObject().GetComponent<AudioSource>();
    if (!animation || !source || !animation->clip) return;
    AnimationState* state = (*animation)[animation->clip->name];
    if (!state || state->length() <= 0) return;
    source->volume = Clamp01(state->time / state->length());
}
