#pragma once
// The list of files the game loads, with what the checker expects of each.
#include <span>

#include "Dsp.h"

namespace synth {

struct Clip {
    const char* fileName;
    double seconds;  ///< intended length
    bool loops;      ///< music: the end must join the start
    Buffer (*make)();
};

std::span<const Clip> AllClips();

}  // namespace synth
