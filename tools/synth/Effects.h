#pragma once
// The one-shot sound effects. Each returns a finished clip: starts and ends at silence, peak at -1 dBFS.
#include "Dsp.h"

namespace synth {

Buffer MakeBomb();      ///< round cartoon boom over a noise burst
Buffer MakeSwap();      ///< quick rising blip with a little swish
Buffer MakeTouched();   ///< soft bloop when bubbles stick, burst or fall
Buffer MakeThrow();     ///< airy whoosh of a thrown bubble
Buffer MakeVictory();   ///< short happy fanfare
Buffer MakeFailed();    ///< sad falling "wah-wah"
Buffer MakeButton();    ///< UI click
Buffer MakeStar();      ///< sparkly chime, once per star
Buffer MakeWarning();   ///< three urgent two-tone beeps: the endless field is in danger
Buffer MakeLowShots();  ///< two soft falling bell notes: only three shots are left

/// The level every clip and tune is normalised to.
constexpr double kPeakDb = -1.0;

}  // namespace synth
