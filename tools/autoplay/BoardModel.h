#pragma once
// The bot's copy of a board as plain data (play::Field): the live bubbles of the scene's board,
// their links in the board's order and the level's row pattern.
#include "play/Field.h"

class IBubbleBoard;

using BoardModel = play::Field;

/// Copies the live bubbles of the board, their links and the level's row pattern. An endless
/// board hangs from its newest row and treats a rainbow shot as a wildcard.
play::Field FieldFromBoard(IBubbleBoard& board);
