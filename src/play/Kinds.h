#pragma once
// The bubble kinds as constants, from the one kind table (play/Kinds.def), and the small
// questions every part of the game asks of a code.
namespace play::kind {

#define PLAY_COLOURS(name, count, letters) inline constexpr int name = count;
#define PLAY_KIND(name, code, letter) inline constexpr int name = code;
#define PLAY_MODIFIER(name, code, letter) inline constexpr int name = code;
#define PLAY_CODE_RULE(name, value, letter) inline constexpr int name = value;
#include "play/Kinds.def"
#undef PLAY_COLOURS
#undef PLAY_KIND
#undef PLAY_MODIFIER
#undef PLAY_CODE_RULE

/// The code of a bubble of `id` with `modifier` (0: none).
constexpr int Code(int id, int modifier) {
    return modifier == 0 ? id : id * CODE_FACTOR + modifier;
}

/// What a kind code makes of a bubble, as the bubble reads it: its ID, its modifier, whether
/// it is frozen and whether it is a changing bubble (whose ID is then its colour).
struct Decoded {
    int id = 0;
    int special = 0;
    bool frozen = false;
    bool changing = false;
};

constexpr Decoded Decode(int code) {
    Decoded d;
    if (code <= CODE_FACTOR) {
        d.id = code;
        return d;
    }
    d.id = code / CODE_FACTOR;
    d.special = code % CODE_FACTOR;
    if (d.id == CHANGING_BASE / CODE_FACTOR) {
        d.id = d.special;
        d.special = 0;
        d.changing = true;
    }
    d.frozen = d.special == FROZEN;
    return d;
}

/// A colour ID, 1 to COLOURS.
constexpr bool IsColour(int id) {
    return id >= 1 && id <= COLOURS;
}

}  // namespace play::kind
