#pragma once
// The voices that play single notes: the tunes are made of these, and some effects reuse them.
#include <cstdint>

#include "Dsp.h"

namespace synth {

enum class Voice {
    Marimba,  ///< struck wooden bar: round body, short bright knock
    Chip,     ///< soft square lead with a little delayed vibrato
    Pluck,    ///< short narrow-pulse pluck for arpeggios
    Bass,     ///< round triangle bass with a short pluck
    Bell,     ///< small glassy bell for sparkles
    Kick,     ///< soft kick drum
    Snare,    ///< light snare, mostly noise
    Hat,      ///< closed hi-hat tick
    Shaker,   ///< egg shaker, softer and slower than the hat
};

/// Renders one note of `voice`: held for `length` seconds, with its natural tail after that.
/// The result starts and ends at silence. Drums ignore `hz`; `seed` feeds their noise.
Buffer RenderNote(Voice voice, double hz, double length, float velocity, std::uint32_t seed);

}  // namespace synth
