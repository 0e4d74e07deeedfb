#pragma once
// A puzzle board started on a field built cell by cell, row 0 at the top limit, with nothing
// left for its first frame to do: what the board tests set up before they throw.
#include <vector>

#include "board/BoardPrefabs.h"
#include "board/BubbleBoard.h"
#include "bubble/PlayField.h"
#include "level/MapData.h"

inline void StartOnField(BubbleBoard& board, bool startWithLeft, const std::vector<MapData::Entry>& cells) {
    board.mapData.isStartWithLeft = startWithLeft;
    board.transform().SetPosition({BOARD_TEMPLATE_X, PlayField::TopLimit, 0});
    for (const MapData::Entry& e : cells) board.CreateBubbleAt(e.x, e.y, e.kind);
    board.didFinishLoading = true;
    board.Start();
    board.needUpdateBoard = false;
    board.needUpdateMoving = false;
}
