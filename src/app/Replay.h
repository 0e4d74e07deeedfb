#pragma once
// Replay files: scripted input for a run, one event a line.
//   FRAME down X Y | FRAME move X Y | FRAME up X Y | FRAME key escape | FRAME pad a | FRAME focus-lost
// X and Y are design pixels from the top left of the 480 x 800 screen.
#include <string>
#include <vector>

struct ReplayEvent {
    enum class Kind { Down, Move, Up, Key, Pad, FocusLost };
    long long frame = 0;
    Kind kind = Kind::Down;
    float x = 0, y = 0;
    std::string key;  ///< for Key: escape, left, right, up, down, space, enter, tab, shift, pause;
                      ///< for Pad: a, b, x, y, back, start
};

struct ReplayParse {
    std::vector<ReplayEvent> events;
    std::string error;  ///< "line N: ..." for the first bad line; empty when all lines are good
};

ReplayParse ParseReplay(const std::string& text);
