#pragma once
// The field as plain data: the bubbles in their cells with their links, and what one shot
// landing in a cell does to it (thunder and plasma neighbours, the colour group, rainbow and
// bomb shots, bursts with thawing, drops from the root bubbles), with the board's own order of
// links and fills. The bot tries hundreds of landings a shot on copies of it; the model game
// (play/Game.h) plays whole levels on it.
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

    /// The outcome of a shot of kind `shotId` attached in cell (x, y), on a copy.
    Outcome Land(int x, int y, int shotId, int comboCount, int squirrelsLeft) const;
    /// The same, played on this field.
    Outcome Resolve(int x, int y, int shotId, int comboCount, int squirrelsLeft);

    /// Bubbles below or beside the remaining squirrels, towards the cat, in a cone.
    int SquirrelCover() const;

    /// The live node in cell (x, y), or -1.
    int Find(int x, int y) const;
    int LiveCount() const;
    bool endless() const { return endless_; }
    bool isStartWithLeft() const { return isStartWithLeft_; }

    const std::vector<Node>& nodes() const { return nodes_; }
    std::vector<Node>& nodes() { return nodes_; }

private:
    void Link(int n);
    void Fill(int from, std::vector<int>& container, int times, bool sameColour) const;
    void Fill(int from, std::vector<int>& container, int times, bool sameColour, std::vector<char>& in) const;
    void Queue(std::vector<int>& queue, int n) const;
    void NeighbourEffects(int n, int shotId, std::vector<int>& queue) const;
    void Burst(const std::vector<int>& queue, Outcome& out, int squirrelsLeft);
    void DropUnheld(Outcome& out, int squirrelsLeft);
    void Disconnect(int n, bool killed);

    /// The endless wildcard: the colour a rainbow shot in node n takes, and whether it joins a pair.
    int WildcardColour(int n, bool& joinsPair) const;

    std::vector<Node> nodes_;
    bool isStartWithLeft_ = false;
    bool endless_ = false;
    int rootRow_ = 0;
};

}  // namespace play
