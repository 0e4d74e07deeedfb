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

/// A colour ID, 1 to COLOURS.
constexpr bool IsColour(int id) {
    return id >= 1 && id <= COLOURS;
}

}  // namespace play::kind
