/*
 * Warns the player while an endless board reports danger, with a flashing line, a countdown and a
 * sound. Update reads the board's state every frame, plays the sound when danger begins and hands
 * the state to Show, which alone changes the visuals.
 */
#include "scenes/DangerWarning.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "audio/AudioHelper.h"
#include "audio/BaseManager.h"
#include "board/BubbleBoardEndless.h"
#include "gameplay/GameplayController.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/render/TextMesh.h"
#include "platform/resources/Translation.h"

void DangerWarning::Start() {
    // The calm colour must be taken before the first Show, which paints the line with it.
    if (line) calmColor_ = line->color;
    Show(false, 0);
}

void DangerWarning::Update() {
    GameplayController* game = controller.Get();
    // Any other kind of board makes the cast give null, which counts as no danger.
    const auto* board = game ? dynamic_cast<const BubbleBoardEndless*>(game->_bubbleBoard.Get()) : nullptr;
    const bool danger = board && board->onWarning && !game->gameEnded;
    if (danger && !warning_)
        if (BaseManager* sounds = BaseManager::GetInstance())
            AudioHelper::CreatePlayAudioObject(sounds->sfxWarning, 1);
    // Keeping the last state limits the sound to once per spell of danger; it can sound again
    // after a calm frame.
    warning_ = danger;
    Show(danger, board ? board->dangerTimer : 0);
}

void DangerWarning::Show(bool danger, float secondsLeft) {
    if (line) {
        // On for the first half of each flash, so the line turns red at once when danger starts.
        const bool lit = danger && std::fmod(engine::Time::time() * flashRate, 1.0f) < 0.5f;
        const engine::Color color = lit ? flashColor : calmColor_;
        if (line->color != color) line->color = color;
    }
    if (countdown) {
        if (countdown->gameObject().activeSelf() != danger) countdown->gameObject().SetActive(danger);
        // Rounding up shows 3 for 2.1 seconds left and reaches 0 only when the time has run out.
        const std::string text =
            engine::Fill(engine::Tr("Danger! %s"),
                         {std::to_string(static_cast<int>(std::ceil(std::max(secondsLeft, 0.0f))))});
        if (danger && countdown->text != text) countdown->text = text;
    }
}
