#include "scenes/MenuMusic.h"

#include "audio/AudioHelper.h"
#include "audio/BaseManager.h"
#include "platform/core/Component.h"

void MenuMusic::SwitchTo(engine::Component& owner) {
    if (BaseManager::globalGameMusic)
        owner.StartSequence(AudioHelper::FadeAudioObject(BaseManager::globalGameMusic, -1));
    if (!BaseManager::globalMenuMusic) {
        BaseManager* sounds = BaseManager::GetInstance();
        BaseManager::globalMenuMusic = AudioHelper::CreateGetFadeAudioObject(
            sounds->menuMusic, true, sounds->fadeClip, "Audio-MenuMusic");
        owner.StartSequence(AudioHelper::FadeAudioObject(BaseManager::globalMenuMusic, 0.5f));
    }
}
