/*
 * Keeps the sound button's sprite, AudioHelper's switch and the stored choice in step, at start
 * and at each press.
 */
#include "audio/GameAudioSetting.h"

#include "audio/AudioHelper.h"
#include "persistence/PlayerPrefs.h"
#include "persistence/ProgressKeys.h"
#include "platform/ui/Image.h"

using Utilities::PlayerPrefs;

void GameAudioSetting::Start() {
    AudioEnabling = PlayerPrefs::GetBool(ProgressKeys::AUDIO_ENABLE, true);
    ShowSprite(AudioEnabling);
    AudioHelper::SetAudioEnable(AudioEnabling);
}

void GameAudioSetting::ClickButtonSound() {
    // Hands over the stored state, which SetAudioEnable inverts: stored true shows sprite 1, turns
    // sound off and stores false.
    SetAudioEnable(PlayerPrefs::GetBool(ProgressKeys::AUDIO_ENABLE, true));
}

void GameAudioSetting::SetAudioEnable(bool enable) {
    ShowSprite(!enable);
    AudioHelper::SetAudioEnable(!enable);
    PlayerPrefs::SetBool(ProgressKeys::AUDIO_ENABLE, !enable);
    PlayerPrefs::Flush();
}

void GameAudioSetting::ShowSprite(bool soundOn) {
    if (buttonSound) buttonSound->sprite = spriteSound[soundOn ? 0 : 1];
}
