#pragma once
// The board contract: the grid of attached bubbles, in a puzzle and an endless variant.
#include <memory>
#include <vector>

#include "level/MapData.h"
#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/Object.h"

class Bubble;
class GameplayController;

class IBubbleBoard : public engine::Component {
public:
    virtual bool isDoneLoading() { return false; }
    virtual MapData* getMapData() { return nullptr; }
    virtual std::vector<engine::Ref<Bubble>>* getBubbleList() { return nullptr; }
    virtual void InitBubbleBoard() {}
    virtual void increaseBubbleType() {}
    virtual void AddFlyingBubble(engine::Ref<Bubble> /*b*/) {}
    virtual int GetRandomColor() { return 0; }
    virtual void DropEveryThing() {}
    virtual bool MeetAnyBubble(engine::Vec3 /*p*/) { return false; }
};
