#include "audio/BaseManager.h"

#include "audio/AudioMix.h"
#include "platform/engine/Engine.h"
#include "platform/ui/UiService.h"

using namespace engine;

namespace {
constexpr float kFadeSeconds = 1.0f;
}

BaseManager* BaseManager::GetInstance() {
    if (instance) return instance;
    // A run that starts straight in a game or menu scene asks for sounds while that scene is
    // being set up, before its catalogue has started: lend it the scene's own catalogue.
    if (Engine* engine = Engine::CurrentOrNull())
        if (Scene* scene = engine->ActiveSceneOrNull())
            if (auto* unstarted = scene->FindObjectOfType<BaseManager>(true)) return unstarted;
    static BaseManager silent;  // fields only: never attached to an object
    return &silent;
}

void BaseManager::Start() {
    if (instance) return;
    instance = this;
    Engine::Current().DontDestroyOnLoad(gameObject());
    // Buttons click through a source that outlives the scene, so a button that switches
    // scenes is still heard.
    auto& clicks = gameObject().AddComponent<AudioSource>();
    if (UiService* ui = UiService::Current()) {
        Ref<AudioSource> source(clicks);
        AudioClipPtr click = sfxButton;
        ui->pressSound = [source, click] {
            if (!source) return;
            source->gain = AudioMix::Gain(AudioMix::Channel::Effects);
            source->PlayOneShot(click);
        };
    }
}

void BaseManager::OnDestroy() {
    if (instance != this) return;
    instance = nullptr;
    if (UiService* ui = UiService::Current()) ui->pressSound = nullptr;
}

BaseManager& CreateBaseManager(Scene& scene) {
    auto& manager = scene.CreateObject("BaseManager").AddComponent<BaseManager>();
    manager.menuMusic = AudioClip::Load("sounds/musicMenu.wav");
    manager.gameMusic = AudioClip::Load("sounds/musicGame.wav");
    manager.sfxBomb = AudioClip::Load("sounds/sfxBomb.wav");
    manager.sfxSwap = AudioClip::Load("sounds/sfxSwap.wav");
    manager.sfxTouched = AudioClip::Load("sounds/sfxTouched.wav");
    manager.sfxThrow = AudioClip::Load("sounds/sfxThrow.wav");
    manager.sfxVictory = AudioClip::Load("sounds/sfxVictory.wav");
    manager.sfxFailed = AudioClip::Load("sounds/sfxFailed.wav");
    manager.sfxWarning = AudioClip::Load("sounds/sfxWarning.wav");
    manager.sfxLowShots = AudioClip::Load("sounds/sfxLowShots.wav");
    manager.sfxButton = AudioClip::Load("sounds/sfxButton.wav");
    auto fade = std::make_shared<AnimationClip>();
    fade->name = "MusicFade";
    fade->length = kFadeSeconds;  // the volume follows the clip's time (see MusicFader)
    manager.fadeClip = fade;
    return manager;
}
