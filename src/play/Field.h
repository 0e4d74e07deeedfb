#pragma once
// The field as plain data: the bubbles in their cells with their links, and what one shot
// landing in a cell does to it (thunder and plasma neighbours, the colour group, rainbow and
// bomb shots, bursts with thawing, drops from the root bubbles), with the board's own order of
// links, scans and fills and the burst delays the fills hand out. The scene's boards keep one
// in step with their bubbles and resolve every shot on it; the bot tries hundreds of landings
// a shot on copies of it; the model game (play/Game.h) plays whole levels on it.
#include <algorithm>
#include <cstddef>
#include <vector>

#include "play/Kinds.h"

namespace play {

/// A node's links, kept inline so that copying a field copies no lists: a cell has six
/// neighbours, and the room beyond them only guards against a damaged copy.
class Links {
public:
    static constexpr int CAPACITY = 12;
    const int* begin() const { return items_; }
    const int* end() const { return items_ + size_; }
    std::size_t size() const { return static_cast<std::size_t>(size_); }
    bool empty() const { return size_ == 0; }
    bool contains(int n) const { return std::find(begin(), end(), n) != end(); }
    void push_back(int n) {
        if (size_ < CAPACITY) items_[size_++] = n;
    }
    /// Removes every link to n, keeping the order of the others.
    void erase(int n) { size_ = static_cast<int>(std::remove(items_, items_ + size_, n) - items_); }

private:
    int items_[CAPACITY] = {};
    int size_ = 0;
};

class Field {
public:
    struct Node {
        int x = 0;
        int y = 0;
        int id = 0;
        int special = 0;
        bool frozen = false;
        bool changing = false;  ///< takes a colour of the field after every shot
        bool alive = true;
        Links links;  ///< indices of the linked nodes, in the board's link order
        /// The burst delay, in steps of the exit's delay: from a fill, the grid distance from
        /// `root`; from thunder, the column distance; from plasma, the place in the list.
        int delay = 0;
        /// The node the delay is measured from (the origin of the fill that reached this one
        /// last), or -1.
        int root = -1;
        /// A shot attached on a board: the board lists it before the bubbles it loaded,
        /// newest first (see `ForEachListed`).
        bool front = false;
        /// Its bubble no longer exists (a board's view): it is no origin for a delay any more.
        bool gone = false;
    };

    /// What a landing did.
    struct Outcome {
        int burst = 0;
        int fell = 0;
        int squirrelsFreed = 0;
        int blanksBurst = 0;  ///< each one costs a shot
        int points = 0;       ///< burst, fall and combo points (10 a bubble plus the bonuses)
        bool match = false;   ///< a colour group (or a bomb) counted as a combo
        bool won = false;     ///< the required squirrels are free or the field is empty
        int sameColourNeighbours = 0;
        /// How many bubbles stand between the remaining squirrels and the cat, after the shot.
        int squirrelCover = 0;
    };

    Field() = default;
    /// An empty field; an endless field hangs from `rootRow` and plays a rainbow as a wildcard.
    Field(bool isStartWithLeft, bool endless, int rootRow)
        : isStartWithLeft_(isStartWithLeft), endless_(endless), rootRow_(rootRow) {}

    /// Appends a node without links (for copies of a board whose links are known).
    int AddNode(const Node& node);
    /// Appends a bubble of kind `code` (a level file's code) in cell (x, y) and links it to
    /// its neighbours as the board does.
    int Place(int x, int y, int code);
    void LinkTo(int n, int other) { nodes_[n].links.push_back(other); }
    /// Links node n with the live nodes in its six neighbour cells, in the neighbour order:
    /// each is appended to n's links (again when n was linked before), and n to each of theirs
    /// unless it is there. Returns the neighbours found.
    Links Link(int n);

    // The rules of a landing, one step at a time, as a board runs them. Each appends what it
    // queues to burst to `queue` unless it is there, and sets the burst delays it hands out.

    /// The depth-first fill over links: `times` levels deep (-1 unbounded), into `container`
    /// (which the fill does not enter twice); `sameColour` keeps to unfrozen nodes of the
    /// expanded node's kind. Each node collected takes its delay from the expanded node's
    /// root, or becomes a root of its own.
    void Fill(int from, std::vector<int>& container, int times, bool sameColour);
    /// A shot attached in node n next to thunder and plasma nodes: each thunder neighbour
    /// bursts its row, each plasma neighbour every node of kind `shotId` and itself. The thunder
    /// nodes fired are added to `thunders` when given.
    void NeighbourEffects(int n, int shotId, std::vector<int>& queue, std::vector<int>* thunders = nullptr);
    /// Thunder: the row of node `thunder`, in list order, each delayed by its column distance.
    void ThunderRow(int thunder, std::vector<int>& queue);
    /// Plasma: every node of kind `colour`, in list order, delayed 1, 2, 3...
    void PlasmaColour(int colour, std::vector<int>& queue);
    /// A colour shot in node n: true when its group has three or more nodes, which are queued.
    bool ColourGroup(int n, std::vector<int>& queue);
    /// A rainbow shot in node n: every group of two or more around its colour neighbours, and n.
    void RainbowShot(int n, std::vector<int>& queue);
    /// A bomb shot in node n: n and the nodes within two links that the fill reaches.
    void BombShot(int n, std::vector<int>& queue);
    /// The endless wildcard: the colour a rainbow shot in node n takes, and whether it joins a
    /// pair; -1 when no neighbour has a colour.
    int WildcardColour(int n, bool& joinsPair);
    /// Root nodes hold the field up: those of the root row and anchors, never iron ones.
    bool IsRoot(int n) const;
    /// The live nodes that no root holds up, in list order (the fill from the roots sets the
    /// delays of those it holds).
    std::vector<int> Unheld();
    /// Node n leaves the field: its neighbours forget it, and a burst (`killed`) thaws them.
    void Disconnect(int n, bool killed);

    /// The endless field hangs from its newest row.
    void SetRootRow(int row) { rootRow_ = row; }
    int rootRow() const { return rootRow_; }

    /// Calls f(n) for each live node in the order a board lists its bubbles: attached shots
    /// first, newest first, then the others in the order they were added.
    template <class F>
    void ForEachListed(F&& f) const {
        if (fronts_ > 0)
            for (std::size_t i = nodes_.size(); i-- > 0;)
                if (nodes_[i].alive && nodes_[i].front) f(static_cast<int>(i));
        for (std::size_t i = 0; i < nodes_.size(); ++i)
            if (nodes_[i].alive && !nodes_[i].front) f(static_cast<int>(i));
    }

    /// Drops the nodes that are dead and gone, keeping the order of the others; `remap` gets
    /// each old index's new one (-1 for a dropped node). Delays measured from a dropped node
    /// have no root any more, as from any gone one.
    void Compact(std::vector<int>& remap);

    /// The outcome of a shot of kind `shotId` attached in cell (x, y), on a copy.
    Outcome Land(int x, int y, int shotId, int comboCount, int squirrelsLeft) const;
    /// The same, played on this field.
    Outcome Resolve(int x, int y, int shotId, int comboCount, int squirrelsLeft);

    /// Bubbles below or beside the remaining squirrels, towards the cat, in a cone.
    int SquirrelCover() const;

    /// The live node in cell (x, y), the first in list order, or -1.
    int Find(int x, int y) const;
    int LiveCount() const;
    bool endless() const { return endless_; }
    bool isStartWithLeft() const { return isStartWithLeft_; }

    const std::vector<Node>& nodes() const { return nodes_; }
    std::vector<Node>& nodes() { return nodes_; }

private:
    void Fill(int from, std::vector<int>& container, int times, bool sameColour, std::vector<char>& in);
    /// Node c is reached by a fill expanding node `from`.
    void Reach(int from, int c);
    static void Queue(std::vector<int>& queue, int n);
    void Burst(const std::vector<int>& queue, Outcome& out, int squirrelsLeft);
    void DropUnheld(Outcome& out, int squirrelsLeft);

    std::vector<Node> nodes_;
    int fronts_ = 0;  ///< nodes with `front` set
    bool isStartWithLeft_ = false;
    bool endless_ = false;
    int rootRow_ = 0;
};

}  // namespace play
