// The bot's copy of a board: the live bubbles of the scene's board as a plain play::Field.
#include "BoardModel.h"

#include <map>

#include "board/BubbleBoardEndless.h"
#include "board/IBubbleBoard.h"
#include "bubble/Bubble.h"

// Works in two passes: nodes first, then links, because a bubble may link to one that stands later
// in the list.
play::Field FieldFromBoard(IBubbleBoard& board) {
    const MapData* map = board.getMapData();
    const bool endless = dynamic_cast<BubbleBoardEndless*>(&board) != nullptr;
    // For an endless board the last argument is its newest row: with 12 rows counted, row 11.
    play::Field model(map && map->isStartWithLeft, endless, endless ? board._currentRowCount - 1 : 0);
    std::map<const Bubble*, int> index;
    const auto* list = board.getBubbleList();
    if (!list) return model;
    for (const engine::Ref<Bubble>& b : *list) {
        // A bubble listed twice becomes one node.
        if (!b || index.count(b.Get())) continue;
        index[b.Get()] = model.AddNode({.x = b->_positionX,
                                        .y = b->_positionY,
                                        .id = b->ID,
                                        .special = b->special,
                                        .frozen = b->isFreezed});
    }
    for (const engine::Ref<Bubble>& b : *list) {
        if (!b) continue;
        const int n = index[b.Get()];
        // Links already copied mean a repeated entry; links to bubbles outside the list are
        // dropped below.
        if (!model.nodes()[n].links.empty()) continue;
        for (const engine::Ref<Bubble>& l : b->linkedBubbles)
            if (l && index.count(l.Get())) model.LinkTo(n, index[l.Get()]);
    }
    return model;
}
