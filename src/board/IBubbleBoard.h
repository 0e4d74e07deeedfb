#pragma once
// The board contract: the grid of attached bubbles, in a puzzle and an endless variant. The
// controller talks to a board only through these operations; the fields below are the
// state both variants keep under the same names.
#include <functional>
#include <memory>
#include <vector>

#include "board/BoardObserver.h"
#include "bubble/PlayField.h"
#include "level/MapData.h"
#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/Object.h"
#include "play/Contact.h"

class Bubble;
class IBubbleBoard;

/// A board template: builds a fresh board object in a scene.
using BoardTemplate = std::function<engine::Ref<IBubbleBoard>(engine::Scene&)>;

class IBubbleBoard : public engine::Component {
public:
    /// The initial bubbles have all been created.
    virtual bool isDoneLoading() { return false; }
    /// The level map record.
    virtual MapData* getMapData() { return nullptr; }
    /// The board's own list of attached bubbles, not a copy.
    virtual std::vector<engine::Ref<Bubble>>* getBubbleList() { return nullptr; }
    /// Prepares the level and starts building the field; called once, right after cloning.
    virtual void InitBubbleBoard() {}
    /// Endless: allow one more colour.
    virtual void increaseBubbleType() {}
    /// Attaches a thrown bubble to the grid.
    virtual void AddFlyingBubble(engine::Ref<Bubble> /*b*/) {}
    /// A colour present on the board, or −1 when there is none to give.
    virtual int GetRandomColor() { return 0; }
    /// Lets every bubble of the board fall.
    virtual void DropEveryThing() {}
    /// Whether a world point touches an attached bubble that can be met.
    virtual bool MeetAnyBubble(engine::Vec3 /*p*/) { return false; }
    /// The heights a flying bubble meets the field between (with `MeetAnyBubble`, the contact
    /// test `play::MeetsField`), as the last frame's update left them.
    virtual play::ContactBounds FlightBounds() const { return {}; }
    /// Puzzle: the level had no file or no bubble, so there is no field to play.
    virtual bool isLevelMissing() { return false; }

    // Shared state of both variants.
    bool needUpdateBoard = true;                     ///< a shot was attached or bubbles were queued
    bool needUpdateMoving = true;                    ///< the scroll step is to run
    BubbleTemplate BubblePrefab;                     ///< set in the board's template
    engine::Ref<BoardObserver> _gameplayController;  ///< the scene's gameplay controller
    MapData mapData;
    int _currentRowCount = 0;  ///< endless: the next generated row
    int _bubbleEachRow = 10;
    bool didFinishLoading = false;
    int currentLoadState = 0;
    /// Every attached bubble: loaded ones in creation order, each attached shot at the front.
    std::vector<engine::Ref<Bubble>> _bubbleList;
    float lowestBubblePos = 0;                          ///< world y of the lowest attached bubble
    float highestBubblePos = 0;                         ///< endless only
    std::vector<engine::Ref<Bubble>> _nextProcessList;  ///< queued to burst at the next processing
    /// The match search's work list, kept under its name: the searches run on the board's
    /// play::Field now, so it stays empty.
    std::vector<engine::Ref<Bubble>> _connectedList;
    engine::Ref<Bubble> _lastFlyingBubble;  ///< attached, not yet processed
    float movingspeed = 0.03f;              ///< scroll speed, world units per frame
};
