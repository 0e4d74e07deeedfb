/*
 * Builds board objects ready for InitBubbleBoard, which loads the puzzle level and adds its
 * sideways offset to the x set here. Callers receive the board through its IBubbleBoard interface.
 */
#include "board/BoardPrefabs.h"

#include "board/BubbleBoard.h"
#include "board/BubbleBoardEndless.h"
#include "bubble/BubbleTemplates.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"

namespace {
// UpdateMoving steps this far per call and snaps to the target once within it: a glide of one row,
// 0.425, takes 14 steps and a final snap.
constexpr float PUZZLE_MOVING_SPEED = 0.03f;
}

engine::Ref<IBubbleBoard> PuzzleBoardPrefab(engine::Scene& scene, const BubbleTemplate& bubble) {
    engine::GameObject& object = scene.CreateObject("BubbleBoard");
    object.transform().localPosition = {BOARD_TEMPLATE_X, 0, 0};
    BubbleBoard& board = object.AddComponent<BubbleBoard>();
    board.movingspeed = PUZZLE_MOVING_SPEED;
    board.BubblePrefab = bubble;
    return engine::Ref<IBubbleBoard>(&board);
}

engine::Ref<IBubbleBoard> PuzzleBoardPrefab(engine::Scene& scene) {
    return PuzzleBoardPrefab(scene, ::BubblePrefab);
}

engine::Ref<IBubbleBoard> EndlessBoardPrefab(engine::Scene& scene, const BubbleTemplate& bubble) {
    engine::GameObject& object = scene.CreateObject("BubbleBoardEndless");
    object.transform().localPosition = {BOARD_TEMPLATE_X, 0, 0};
    BubbleBoardEndless& board = object.AddComponent<BubbleBoardEndless>();
    board.BubblePrefab = bubble;
    return engine::Ref<IBubbleBoard>(&board);
}

engine::Ref<IBubbleBoard> EndlessBoardPrefab(engine::Scene& scene) {
    return EndlessBoardPrefab(scene, ::BubblePrefab);
}
