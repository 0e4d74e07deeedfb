#pragma once
// The two looping tunes and the little step sequencer that plays them.
#include <string_view>
#include <vector>

#include "Dsp.h"
#include "Instruments.h"

namespace synth {

/// One note on a sixteenth-note grid.
struct Note {
    int step;    ///< start, in sixteenths from the top of the loop
    int length;  ///< in sixteenths
    int midi;    ///< pitch; drums ignore it
    float velocity;
};

struct Track {
    Voice voice;
    float gain;
    float echoSend;  ///< how much of this track feeds the echo
    std::vector<Note> notes;
};

struct Song {
    int samplesPerStep;  ///< one sixteenth; a whole number so bars line up to the sample
    int steps;           ///< loop length in sixteenths (whole bars)
    int echoSteps;       ///< echo delay
    float echoFeedback;
    std::vector<Track> tracks;
};

/// Reads a melody line such as "D5.2 B4.2 -.4 F#4.8": a pitch (or "-" for a rest) and its length in
/// sixteenths. Notes are appended from `startStep`; returns the step after the last one.
/// Throws std::invalid_argument on a malformed token, so a typo in a tune stops the build of the files.
int AddPhrase(Track& track, int startStep, std::string_view text, float velocity = 1.0f);

/// Renders the whole loop. Tails that run past the end wrap round to the start, so the last
/// sample flows into the first and the loop has no seam.
Buffer RenderSong(const Song& song);

Buffer MakeMenuMusic();
Buffer MakeGameMusic();

}  // namespace synth
