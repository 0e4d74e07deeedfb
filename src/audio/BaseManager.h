#pragma once
// The catalogue of sounds that lives across scenes: the two music clips, their music objects,
// the fade animation and the effects.
#include "platform/anim/AnimationClip.h"
#include "platform/audio/Audio.h"
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Object.h"
#include "platform/core/Scene.h"

class BaseManager : public engine::Component {
public:
    engine::AudioClipPtr menuMusic;
    engine::AudioClipPtr gameMusic;
    engine::ClipPtr fadeClip;
    engine::AudioClipPtr sfxBomb;
    engine::AudioClipPtr sfxSwap;
    engine::AudioClipPtr sfxTouched;
    engine::AudioClipPtr sfxThrow;
    engine::AudioClipPtr sfxVictory;
    engine::AudioClipPtr sfxFailed;
    /// The endless field has sunk below the danger line.
    engine::AudioClipPtr sfxWarning;
    /// A puzzle level is down to its last three shots.
    engine::AudioClipPtr sfxLowShots;
    /// A button is pressed.
    engine::AudioClipPtr sfxButton;

    /// The menu and game music objects; a destroyed one reads as absent.
    static inline engine::Ref<engine::GameObject> globalMenuMusic;
    static inline engine::Ref<engine::GameObject> globalGameMusic;

    /// The catalogue in use. Before any catalogue has started it is the active scene's own
    /// catalogue, and without one a silent one with no clips, so a sound asked for too early
    /// is simply not heard.
    static BaseManager* GetInstance();

    void Start() override;
    void OnDestroy() override;

private:
    static inline BaseManager* instance = nullptr;
};

/// Adds a catalogue with the game's clips to a scene. Every scene has one; the first to
/// start becomes the catalogue and stays, the others end with their scenes.
BaseManager& CreateBaseManager(engine::Scene& scene);
