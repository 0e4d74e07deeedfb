/*
 * Works out what a shot does to a field held as a graph of linked bubbles. Resolve adds the shot,
 * links it, gathers a queue of nodes to burst, bursts them and then drops whatever no root holds;
 * Land does the same on a copy. Nodes are known by their index in nodes_, and a dead node keeps
 * its index until Compact renumbers them. The fills walk the links to find groups, blasts and
 * support, and leave a delay and a root on each node they reach.
 */
#include "play/Field.h"

#include <algorithm>
#include <cstdlib>

#include "level/GlobalData.h"
#include "play/Grid.h"
#include "play/Score.h"

namespace play {

namespace {
using namespace play::kind;
using play::score::POINTS_PER_BUBBLE;

int ComboReward(int combo) {
    return static_cast<int>(play::score::ComboReward(combo, GlobalData::PointReward));
}
int FallReward(int n) {
    return static_cast<int>(play::score::FallReward(n, GlobalData::PointReward));
}
}  // namespace

// The new node has no links yet; the caller follows with Link. Growing nodes_ may move its
// storage, so hold indices across this call, not references.
int Field::AddNode(const Node& node) {
    nodes_.push_back(node);
    if (node.front) ++fronts_;
    return static_cast<int>(nodes_.size()) - 1;
}

int Field::Place(int x, int y, int code) {
    const kind::Decoded k = kind::Decode(code);
    const int n = AddNode(
        {.x = x, .y = y, .id = k.id, .special = k.special, .frozen = k.frozen, .changing = k.changing});
    Link(n);
    return n;
}

int Field::LiveCount() const {
    return static_cast<int>(
        std::count_if(nodes_.begin(), nodes_.end(), [](const Node& k) { return k.alive; }));
}

// Live front nodes win over the others in the same cell, the newest front first; among the rest
// the oldest wins. Returns -1 for a cell with no live node.
int Field::Find(int x, int y) const {
    auto at = [&](std::size_t i) { return nodes_[i].alive && nodes_[i].x == x && nodes_[i].y == y; };
    if (fronts_ > 0)
        for (std::size_t i = nodes_.size(); i-- > 0;)
            if (nodes_[i].front && at(i)) return static_cast<int>(i);
    for (std::size_t i = 0; i < nodes_.size(); ++i)
        if (!nodes_[i].front && at(i)) return static_cast<int>(i);
    return -1;
}

// Links both ways, so the order in which bubbles are placed does not matter. Only the neighbour's
// list is checked for duplicates, so n must come in without links to these neighbours.
Links Field::Link(int n) {
    Links found;
    for (const Grid::Cell c : Grid::NeighbourCells({nodes_[n].x, nodes_[n].y}, isStartWithLeft_)) {
        const int m = Find(c.x, c.y);
        // A node linked to itself would make Disconnect erase from the list it is walking.
        if (m < 0 || m == n) continue;
        found.push_back(m);
        nodes_[n].links.push_back(m);
        if (!nodes_[m].links.contains(n)) nodes_[m].links.push_back(n);
    }
    return found;
}

// A node reached from `from` is delayed by its grid distance from the fill's origin, `from`'s
// root; with no root left it is an origin itself.
void Field::Reach(int from, int c) {
    const int r = nodes_[from].root;
    if (r >= 0 && !nodes_[r].gone) {
        // From a root at (2, 5), a node at (4, 4) gets delay 2 + 1 = 3.
        nodes_[c].delay = std::abs(nodes_[r].x - nodes_[c].x) + std::abs(nodes_[r].y - nodes_[c].y);
        nodes_[c].root = r;
    } else {
        nodes_[c].delay = 0;
        nodes_[c].root = c;
    }
}

// The board's depth-first fill: `times` levels deep (-1 unbounded); the colour fill keeps to
// unfrozen bubbles of the same kind as the one it expands.
void Field::Fill(int from, std::vector<int>& container, int times, bool sameColour) {
    if (times == 0) return;
    if (times > 0 && times <= 2) {
        // A shallow fill stays small: looking through the container is cheaper than marks.
        for (const int c : nodes_[from].links) {
            if (!nodes_[c].alive || std::find(container.begin(), container.end(), c) != container.end())
                continue;
            if (sameColour && (nodes_[c].id != nodes_[from].id || nodes_[c].frozen)) continue;
            Reach(from, c);
            container.push_back(c);
            Fill(c, container, times - 1, sameColour);
        }
        return;
    }
    std::vector<char> in(nodes_.size(), 0);
    // Nodes already in the container are marked first, so the fill neither adds them again nor
    // expands them.
    for (const int c : container) in[c] = 1;
    Fill(from, container, times, sameColour, in);
}

// `in` marks the container's members, so that a big field fills in linear time.
void Field::Fill(int from, std::vector<int>& container, int times, bool sameColour, std::vector<char>& in) {
    // A fill started at -1 counts down away from zero, so it ends only when no unmarked neighbour
    // is left.
    if (times == 0) return;
    for (const int c : nodes_[from].links) {
        if (!nodes_[c].alive || in[c]) continue;
        if (sameColour && (nodes_[c].id != nodes_[from].id || nodes_[c].frozen)) continue;
        Reach(from, c);
        in[c] = 1;
        container.push_back(c);
        Fill(c, container, times - 1, sameColour, in);
    }
}

// Keeps the first place of a node queued twice, since the queue's order is the order of bursting.
void Field::Queue(std::vector<int>& queue, int n) {
    if (std::find(queue.begin(), queue.end(), n) == queue.end()) queue.push_back(n);
}

// Reacts to the live direct neighbours only: a thunder or plasma that is merely queued by another
// effect does not go off in turn.
void Field::NeighbourEffects(int n, int shotId, std::vector<int>& queue, std::vector<int>* thunders) {
    std::vector<int> neighbours;
    Fill(n, neighbours, 1, false);
    for (const int m : neighbours) {
        if (nodes_[m].id == THUNDER) {
            if (thunders) thunders->push_back(m);
            ThunderRow(m, queue);
        } else if (nodes_[m].id == PLASMA) {
            PlasmaColour(shotId, queue);
            // PlasmaColour picks nodes of the shot's kind, so the plasma itself has to be queued
            // separately.
            Queue(queue, m);
        }
    }
}

void Field::ThunderRow(int thunder, std::vector<int>& queue) {
    const Node t = nodes_[thunder];
    ForEachListed([&](int i) {
        if (nodes_[i].y != t.y) return;
        // The delay grows with the distance along the row: a thunder at x 4 gives a bubble at x 7
        // a delay of 3.
        nodes_[i].delay = std::abs(nodes_[i].x - t.x);
        Queue(queue, i);
    });
}

void Field::PlasmaColour(int colour, std::vector<int>& queue) {
    int k = 1;
    ForEachListed([&](int i) {
        // Only the kind is compared, so frozen bubbles of the colour are queued too, with delays
        // 1, 2, 3 in the order visited.
        if (nodes_[i].id != colour) return;
        nodes_[i].delay = k++;
        Queue(queue, i);
    });
}

bool Field::ColourGroup(int n, std::vector<int>& queue) {
    // The shot must be its own root before the fill, because Reach measures the group's delays
    // from it.
    nodes_[n].delay = 0;
    nodes_[n].root = n;
    std::vector<int> group{n};
    Fill(n, group, -1, true);
    // The group already contains the shot, so two more bubbles are enough. A smaller group leaves
    // the queue untouched.
    if (group.size() < 3) return false;
    for (const int g : group) Queue(queue, g);
    return true;
}

void Field::RainbowShot(int n, std::vector<int>& queue) {
    const Links neighbours = nodes_[n].links;
    for (const int c : neighbours) {
        if (!nodes_[c].alive || !IsColour(nodes_[c].id)) continue;
        std::vector<int> group;
        Fill(c, group, -1, true);
        // The group starts without c, which joins when a like neighbour leads back to it. A lone c
        // therefore gives 0, an unfrozen pair gives 2, and a frozen c is not counted.
        if (group.size() >= 2)
            for (const int g : group) Queue(queue, g);
    }
    nodes_[n].delay = 0;
    nodes_[n].root = n;
    // The shot bursts even when no neighbour belongs to a pair.
    Queue(queue, n);
}

void Field::BombShot(int n, std::vector<int>& queue) {
    nodes_[n].delay = 0;
    nodes_[n].root = n;
    Queue(queue, n);
    std::vector<int> near;
    // Two levels of links regardless of colour. The fill can lead back to the shot, which Queue
    // then ignores.
    Fill(n, near, 2, false);
    for (const int g : near) Queue(queue, g);
}

// The first neighbour whose group has two or more bubbles decides the colour. Without one, the
// last coloured neighbour does: lone neighbours 2 and then 5 give 5. With no coloured neighbour
// the result is -1. joinsPair is only ever set to true, so the caller must start it at false.
int Field::WildcardColour(int n, bool& joinsPair) {
    int colour = -1;
    const Links neighbours = nodes_[n].links;
    for (const int c : neighbours) {
        if (!nodes_[c].alive || !IsColour(nodes_[c].id)) continue;
        colour = nodes_[c].id;
        std::vector<int> group;
        Fill(c, group, -1, true);
        if (group.size() >= 2) {
            joinsPair = true;
            return colour;
        }
    }
    return colour;
}

// Iron in the root row holds nothing by itself, while an anchor holds from any row.
bool Field::IsRoot(int n) const {
    const Node& r = nodes_[n];
    return r.alive && r.id != IRON && (r.y == rootRow_ || r.id == ANCHOR);
}

std::vector<int> Field::Unheld() {
    std::vector<int> held;
    std::vector<char> isHeld(nodes_.size(), 0);
    ForEachListed([&](int n) {
        if (isHeld[n] || !IsRoot(n)) return;
        isHeld[n] = 1;
        held.push_back(n);
        // Support passes through every kind of bubble, frozen or not. The marks are shared by all
        // roots, so a node already held is not walked again.
        Fill(n, held, -1, false, isHeld);
    });
    std::vector<int> falling;
    ForEachListed([&](int n) {
        if (!isHeld[n]) falling.push_back(n);
    });
    return falling;
}

// The node leaves its neighbours' lists but keeps its own. Only a burst (killed true) thaws the
// neighbours; a fall does not.
void Field::Disconnect(int n, bool killed) {
    nodes_[n].alive = false;
    for (const int m : nodes_[n].links) {
        nodes_[m].links.erase(n);
        if (killed) nodes_[m].frozen = false;
    }
}

// Drops the nodes that are both dead and gone. remap gives each old index its new one, or -1, so
// that the caller can correct indices it holds: with node 1 of four dropped it is 0, -1, 1, 2. It
// is filled completely first because links may point to later nodes.
void Field::Compact(std::vector<int>& remap) {
    remap.assign(nodes_.size(), -1);
    int kept = 0;
    for (std::size_t i = 0; i < nodes_.size(); ++i)
        if (nodes_[i].alive || !nodes_[i].gone) remap[i] = kept++;
    std::vector<Node> compact;
    compact.reserve(static_cast<std::size_t>(kept));
    fronts_ = 0;
    for (std::size_t i = 0; i < nodes_.size(); ++i) {
        if (remap[i] < 0) continue;
        Node k = nodes_[i];
        k.links = {};
        for (const int l : nodes_[i].links)
            if (remap[l] >= 0) k.links.push_back(remap[l]);
        // A root that was dropped becomes -1, which makes Reach start a new origin.
        k.root = k.root >= 0 ? remap[k.root] : -1;
        if (k.front) ++fronts_;
        compact.push_back(k);
    }
    nodes_ = std::move(compact);
}

void Field::Burst(const std::vector<int>& queue, Outcome& out, int squirrelsLeft) {
    for (const int c : queue) {
        if (!nodes_[c].alive) continue;
        ++out.burst;
        if (nodes_[c].special == SQUIRREL && ++out.squirrelsFreed >= squirrelsLeft) out.won = true;
        // Freeing the last squirrel drops the whole field: a blank queued after that falls
        // with it instead of bursting, and costs no shot.
        if (nodes_[c].special == BLANK && !out.won) ++out.blanksBurst;
        Disconnect(c, true);
    }
}

void Field::DropUnheld(Outcome& out, int squirrelsLeft) {
    // The whole list is taken before the first Disconnect. Squirrels in it add to the count Burst
    // began, and a falling blank is not counted in blanksBurst.
    const std::vector<int> falling = Unheld();
    const int fell = static_cast<int>(falling.size());
    for (const int n : falling) {
        if (nodes_[n].special == SQUIRREL && ++out.squirrelsFreed >= squirrelsLeft) out.won = true;
        Disconnect(n, false);
    }
    if (fell > 0) out.points += FallReward(fell) + fell * POINTS_PER_BUBBLE;
    out.fell += fell;
}

Field::Outcome Field::Land(int x, int y, int shotId, int comboCount, int squirrelsLeft) const {
    // Everything below changes the copy, so a caller can try many cells against the same field.
    Field copy = *this;
    return copy.Resolve(x, y, shotId, comboCount, squirrelsLeft);
}

Field::Outcome Field::Resolve(int x, int y, int shotId, int comboCount, int squirrelsLeft) {
    Outcome out;
    const int n = AddNode({.x = x, .y = y, .id = shotId});
    Link(n);
    // Counted before anything bursts and while a wildcard still has its own kind.
    for (const int l : nodes_[n].links)
        if (nodes_[l].id == shotId && !nodes_[l].frozen) ++out.sameColourNeighbours;

    std::vector<int> queue;
    // This comes before the wildcard takes a colour, so a plasma beside it looks for the kind as
    // shot.
    NeighbourEffects(n, shotId, queue);
    if (endless_ && shotId == RAINBOW) {
        // The wildcard bursts only with a pair it joins, as a shot of that colour.
        bool joinsPair = false;
        shotId = WildcardColour(n, joinsPair);
        nodes_[n].id = shotId;
        if (!joinsPair) shotId = 0;
    }
    if (IsColour(shotId)) {
        if (ColourGroup(n, queue)) {
            out.match = true;
            // The reward is for the count this shot brings: a combo of 2 before it pays as 3.
            out.points += ComboReward(comboCount + 1);
        }
    } else if (shotId == RAINBOW) {
        RainbowShot(n, queue);
    } else if (shotId == BOMB) {
        BombShot(n, queue);
        out.match = true;
        out.points += ComboReward(comboCount + 1);
    }
    // An empty queue breaks no link, so nothing needs a fall check. Thunder or plasma alone can
    // fill the queue, which then pays per bubble but leaves match false.
    if (!queue.empty()) {
        Burst(queue, out, squirrelsLeft);
        out.points += out.burst * POINTS_PER_BUBBLE;
        if (!out.won) DropUnheld(out, squirrelsLeft);
    }
    // The shot's own bubble counts as well, so the field is empty only once that has gone too.
    const bool empty = std::none_of(nodes_.begin(), nodes_.end(), [](const Node& k) { return k.alive; });
    if (empty) out.won = true;
    out.squirrelCover = out.won ? 0 : SquirrelCover();
    return out;
}

int Field::SquirrelCover() const {
    // Endless squirrels free nothing that matters.
    if (endless_) return 0;
    // A squirrel is easy to reach when few bubbles hang below it, in the cone of shots that
    // could come at it from the cat.
    int cover = 0;
    for (const Node& s : nodes_) {
        if (!s.alive || s.special != SQUIRREL) continue;
        for (const Node& b : nodes_) {
            if (!b.alive || b.y >= s.y) continue;
            const int rows = s.y - b.y;
            // The cone widens by one column every second row: 1 or 2 rows below allow 1 column to
            // either side, 3 or 4 rows allow 2. A bubble under two squirrels counts twice.
            if (std::abs(b.x - s.x) <= (rows + 1) / 2) ++cover;
        }
    }
    return cover;
}

}  // namespace play
