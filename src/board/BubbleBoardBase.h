#pragma once
// What the puzzle and the endless board share: cell lookups and links, the contact test, the
// colour draw, the flood fill, the special effects, the burst and drop steps and dropping the
// whole field. The variants add their loading, frame tick, scrolling and end test.
//
// The rules of a landing are the model's (play::Field): the board keeps a field in step with
// its bubbles, node for bubble, asks it what a shot does (what is queued to burst, with which
// delays, what no root holds up) and turns the answers into its own steps: the burst queue,
// the controller's kill and drop lists, combos, rewards and squirrels.
#include <optional>
#include <unordered_map>
#include <vector>

#include "board/BoardGeometry.h"
#include "board/IBubbleBoard.h"
#include "bubble/BubbleKind.h"
#include "play/Field.h"
#include "play/FreeCell.h"

class BubbleBoardBase : public IBubbleBoard {
public:
    using BubbleList = std::vector<engine::Ref<Bubble>>;

    bool isDoneLoading() override { return didFinishLoading; }
    MapData* getMapData() override { return &mapData; }
    BubbleList* getBubbleList() override { return &_bubbleList; }
    int GetRandomColor() override;
    void DropEveryThing() override;
    bool MeetAnyBubble(engine::Vec3 p) override;

    /// Looks up the scene's controller and raises both update flags.
    void Start() override;

    // Geometry.
    bool CheckLeftDisplacement(int y) const { return mapData.CheckLeftDisplacement(y); }
    /// Links a newly placed bubble with the bubbles in its six neighbour cells.
    void SetBubbleLinks(Bubble& bubble);
    /// The first live bubble of the list in cell (x, y), or an empty Ref.
    engine::Ref<Bubble> GetBubbleAtGrid(int x, int y) const;
    /// The sideways offset added to the template's x when a level is placed.
    virtual float GetMapDisplacement() = 0;

    /// A new bubble of a kind code in cell (x, y), a child of the board, appended and linked.
    engine::Ref<Bubble> CreateBubbleAt(int x, int y, int color);

    /// Depth-first fill over links: `times` levels deep (−1 for no limit); with `condition`
    /// 0 only unfrozen bubbles of the same ID qualify, otherwise every kind. Sets each
    /// collected bubble's burst delay from the wave's origin.
    void GetConnectedBubble(Bubble& bubble, BubbleList& container, int times, int condition);

    // Special effects.
    void ActiveThunderEffect(Bubble& root);
    void ActivePlasmaEffect(int color);
    void UpdateChangingBubbles();

    static bool Contains(const BubbleList& list, const engine::Ref<Bubble>& bubble);
    static bool IsColour(int id) { return BubbleKind::IsColour(id); }

protected:
    /// Where a thrown bubble may be attached: the puzzle board keeps to columns 0 to 9; both
    /// keep to rows up to their top row.
    using CellLimits = play::CellLimits;
    /// The cell a thrown bubble takes: the one it stands in, or else the first free one, within
    /// the limits, back along its path (play::FindFreeCell). Moves nothing. None (logged) when
    /// the search finds none, which a throw at a finite speed never meets.
    std::optional<BoardGeometry::Cell> FindFreeCell(const Bubble& b, CellLimits limits) const;
    /// Takes a thrown bubble out of the flight list and makes it the board's child where it
    /// stands.
    void TakeOffFlight(Bubble& b);
    /// Places b in its cell, links it and puts it at the front of the list.
    void AttachAt(Bubble& b, BoardGeometry::Cell cell);
    /// Thunder and plasma neighbours of a newly attached shot queue their bubbles.
    void RunNeighbourEffects(Bubble& b, bool thunderFlash);

    /// Appends to the burst queue unless the bubble is already there.
    void QueueToBurst(const engine::Ref<Bubble>& bubble);
    /// The colour group the shot completes; true when it has three or more bubbles.
    bool FindColourGroup(Bubble& shot);
    void ApplyRainbowShot(Bubble& shot);
    void ApplyBombShot(Bubble& shot);
    /// A colour shot: its group of three or more bursts and raises the combo count (up to
    /// `comboCap`) with its reward; no group ends the combo.
    void ScoreColourShot(Bubble& shot, int comboCap);
    /// Bursts the queued bubbles; false when nothing was queued.
    bool BurstQueuedBubbles();
    /// The burst step, and the drop step after it when something burst.
    void BurstAndDrop();
    /// Lets every bubble fall that no root bubble holds up.
    void DropUnheldBubbles();
    /// The row the field hangs from.
    virtual int RootRow() const = 0;

    void HandToKillList(const engine::Ref<Bubble>& bubble);
    void HandToDropList(const engine::Ref<Bubble>& bubble);
    void RemoveFromBoard(const engine::Ref<Bubble>& bubble);
    bool HasLiveBubble() const;

    // The field in step with the bubbles.

    /// The node of a bubble on the field, or -1.
    int NodeOf(const Bubble& bubble) const;
    /// A node for a bubble placed on the board; `front` for a shot listed at the front.
    int AddToField(Bubble& bubble, bool front);
    /// The bubble's kind changed (a changing bubble, the wildcard): so does its node's.
    void UpdateNodeKind(Bubble& bubble);
    /// The bubble leaves the field; a burst (`killed`) thaws its neighbours.
    void LeaveField(Bubble& bubble, bool killed);
    /// Forgets the nodes of bubbles that no longer exist (they go without the board: a scene
    /// torn down, a test), and builds the field again when the grid's row shift changed.
    void SyncField();
    /// The field built afresh from `_bubbleList` and the bubbles' links and delays.
    void RebuildField();
    /// The queued bubbles' nodes.
    std::vector<int> QueuedNodes() const;
    /// Appends the bubbles of the nodes `queue` gained from `from` on to the burst queue.
    void QueueNodes(const std::vector<int>& queue, std::size_t from);
    /// Gives each bubble on the field its node's burst delay and the bubble it is measured from.
    void WriteDelays();

    play::Field field_;
    BubbleList fieldBubbles_;  ///< node i's bubble
    std::unordered_map<const Bubble*, int> nodeOf_;
};
