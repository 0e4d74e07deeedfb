/*
 * Watches the shots left in puzzle mode and drives the number's colour and scale. Start stores the
 * calm look, which Show uses as the base of its pulse and returns to when the warning ends. The
 * chime is decided apart from the look, by comparing this frame's count with the last one seen in
 * play.
 */
#include "scenes/ShotsWarning.h"

#include <cmath>
#include <numbers>

#include "audio/AudioHelper.h"
#include "audio/BaseManager.h"
#include "gameplay/GameplayController.h"
#include "level/GlobalData.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/render/TextMesh.h"

namespace {

constexpr float kChimeVolume = 0.6f;

}  // namespace

void ShotsWarning::Start() {
    if (!number) return;
    calmColor_ = number->color;
    calmScale_ = number->transform().localScale;
}

void ShotsWarning::Update() {
    const GameplayController* game = controller.Get();
    if (!game || GlobalData::gameMode != GlobalData::GameMode::PUZZLE_MODE) return;
    const int shots = game->ShotsShown();
    const bool playing = game->gameStarted && !game->gameEnded;
    // A won level turns its shots into bonus bubbles: no warning while they count down.
    Show(playing && shots > 0 && shots <= warnAt);
    // Sounds on crossing the limit, not on being below it: 4 to 3 chimes, and so does 4 to 2, but
    // 3 to 2 does not. As lastShots_ starts at -1, a level that opens with 3 shots stays silent.
    if (playing && lastShots_ > chimeAt && shots <= chimeAt && shots > 0) {
        ++chimes_;
        if (BaseManager* sounds = BaseManager::GetInstance())
            AudioHelper::CreatePlayAudioObject(sounds->sfxLowShots, kChimeVolume);
    }
    if (playing) lastShots_ = shots;
}

void ShotsWarning::Show(bool warning) {
    warning_ = warning;
    if (!number) return;
    const engine::Color color = warning ? warnColor : calmColor_;
    if (number->color != color) number->color = color;
    float growth = 0;
    if (warning) {
        const float phase = engine::Time::time() * pulseRate * 2 * std::numbers::pi_v<float>;
        // The cosine term runs from 0 to 2 and back, so growth goes from 0 to pulseGrowth and
        // back. At 2 pulses a second the peak of 0.18 comes 0.25 seconds into a pulse.
        growth = pulseGrowth * 0.5f * (1 - std::cos(phase));
    }
    // Built from the stored scale, not the current one, so growth does not add up over frames.
    const engine::Vec3 scale = calmScale_ * (1 + growth);
    if (!(number->transform().localScale == scale)) number->transform().localScale = scale;
}
