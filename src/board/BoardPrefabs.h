#pragma once
// The board templates: builders that make a fresh board object with its values.
#include "board/IBubbleBoard.h"
#include "bubble/PlayField.h"

/// Where the board's origin (column 0 of an unshifted row, before the level's sideways
/// offset) stands: at the left wall, so that a level's leftmost bubbles sit half a bubble
/// inside it.
inline constexpr float BOARD_TEMPLATE_X = PlayField::LeftWall;

/// The puzzle board: an object "BubbleBoard" with a BubbleBoard component that builds its
/// bubbles from `bubble`, scrolling at 0.03 world units per frame.
engine::Ref<IBubbleBoard> PuzzleBoardPrefab(engine::Scene& scene, const BubbleTemplate& bubble);

/// The puzzle board with the game's bubble template: the controller's ModePuzzlePrefab.
engine::Ref<IBubbleBoard> PuzzleBoardPrefab(engine::Scene& scene);

/// The endless board: an object "BubbleBoardEndless" with a BubbleBoardEndless component that
/// builds its bubbles from `bubble`, starting with four colours.
engine::Ref<IBubbleBoard> EndlessBoardPrefab(engine::Scene& scene, const BubbleTemplate& bubble);

/// The endless board with the game's bubble template: the controller's ModeEndlessPrefab.
engine::Ref<IBubbleBoard> EndlessBoardPrefab(engine::Scene& scene);
