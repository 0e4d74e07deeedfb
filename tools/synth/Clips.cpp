/*
 * Ties each sound's file name to its intended length, loop flag and rendering function; building
 * the table renders nothing.
 */
#include "Clips.h"

#include "Effects.h"
#include "Music.h"

namespace synth {

// Both loop lengths come out as whole samples at 22050 Hz: 432000 and 504000.
std::span<const Clip> AllClips() {
    // The loop lengths are whole bars: 8 bars at 98 and 12 bars at 126 beats a minute.
    static const Clip clips[] = {
        {"sfxBomb.wav", 0.6, false, MakeBomb},
        {"sfxSwap.wav", 0.15, false, MakeSwap},
        {"sfxTouched.wav", 0.12, false, MakeTouched},
        {"sfxThrow.wav", 0.25, false, MakeThrow},
        {"sfxVictory.wav", 1.5, false, MakeVictory},
        {"sfxFailed.wav", 1.2, false, MakeFailed},
        {"sfxButton.wav", 0.06, false, MakeButton},
        {"sfxStar.wav", 0.4, false, MakeStar},
        {"sfxWarning.wav", 0.6, false, MakeWarning},
        {"sfxLowShots.wav", 0.45, false, MakeLowShots},
        {"musicMenu.wav", 8 * 4 * 60.0 / 98.0, true, MakeMenuMusic},
        {"musicGame.wav", 12 * 4 * 60.0 / 126.0, true, MakeGameMusic},
    };
    // The array is static, so the span stays valid after the return.
    return clips;
}

}  // namespace synth
