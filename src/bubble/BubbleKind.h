#pragma once
// The kind codes of bubbles, shared by the bubble, the board and the shot queue. A code up to
// 100 is an ID; a larger code is ID * 100 + modifier.
namespace BubbleKind {

/// Colour bubbles are IDs 1 to COLOURS.
inline constexpr int COLOURS = 10;

// IDs of the special bubbles.
inline constexpr int IRON = 13;
inline constexpr int THUNDER = 14;
inline constexpr int ANCHOR = 15;
inline constexpr int PLASMA = 17;
inline constexpr int RAINBOW = 19;
inline constexpr int BOMB = 20;

// Modifiers of a composite code.
inline constexpr int SQUIRREL = 1;
inline constexpr int BLANK = 3;
inline constexpr int FROZEN = 4;

/// A composite code is ID * CODE_FACTOR + modifier.
inline constexpr int CODE_FACTOR = 100;
/// A changing bubble's code is CHANGING_BASE + its colour.
inline constexpr int CHANGING_BASE = 3000;

/// The code of a bubble of `id` with `modifier` (0: none).
constexpr int Code(int id, int modifier) {
    return modifier == 0 ? id : id * CODE_FACTOR + modifier;
}

}  // namespace BubbleKind
