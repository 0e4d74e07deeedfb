/*
 * Passes both music objects and the menu clip to AudioHelper; the BaseManager instance must
 * already exist.
 */
#include "scenes/MenuMusic.h"

#include "audio/AudioHelper.h"
#include "audio/BaseManager.h"

void MenuMusic::SwitchTo() {
    AudioHelper::ChangeMusic(BaseManager::globalGameMusic, BaseManager::globalMenuMusic,
                             BaseManager::GetInstance()->menuMusic, "Audio-MenuMusic");
}
