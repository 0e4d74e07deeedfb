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

int Field::AddNode(const Node& node) {
    nodes_.push_back(node);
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

int Field::Find(int x, int y) const {
    for (std::size_t i = 0; i < nodes_.size(); ++i)
        if (nodes_[i].alive && nodes_[i].x == x && nodes_[i].y == y) return static_cast<int>(i);
    return -1;
}

void Field::Link(int n) {
    for (const Grid::Cell c : Grid::NeighbourCells({nodes_[n].x, nodes_[n].y}, isStartWithLeft_)) {
        const int m = Find(c.x, c.y);
        if (m < 0 || m == n) continue;
        nodes_[n].links.push_back(m);
        if (!nodes_[m].links.contains(n)) nodes_[m].links.push_back(n);
    }
}

// The board's depth-first fill: `times` levels deep (−1 unbounded); the colour fill keeps to
// unfrozen bubbles of the same kind as the one it expands.
void Field::Fill(int from, std::vector<int>& container, int times, bool sameColour) const {
    if (times == 0) return;
    if (times > 0 && times <= 2) {
        // A shallow fill stays small: looking through the container is cheaper than marks.
        for (const int c : nodes_[from].links) {
            if (!nodes_[c].alive || std::find(container.begin(), container.end(), c) != container.end())
                continue;
            if (sameColour && (nodes_[c].id != nodes_[from].id || nodes_[c].frozen)) continue;
            container.push_back(c);
            Fill(c, container, times - 1, sameColour);
        }
        return;
    }
    std::vector<char> in(nodes_.size(), 0);
    for (const int c : container) in[c] = 1;
    Fill(from, container, times, sameColour, in);
}

// `in` marks the container's members, so that a big field fills in linear time.
void Field::Fill(int from, std::vector<int>& container, int times, bool sameColour,
                 std::vector<char>& in) const {
    if (times == 0) return;
    for (const int c : nodes_[from].links) {
        if (!nodes_[c].alive || in[c]) continue;
        if (sameColour && (nodes_[c].id != nodes_[from].id || nodes_[c].frozen)) continue;
        in[c] = 1;
        container.push_back(c);
        Fill(c, container, times - 1, sameColour, in);
    }
}

void Field::Queue(std::vector<int>& queue, int n) const {
    if (std::find(queue.begin(), queue.end(), n) == queue.end()) queue.push_back(n);
}

void Field::NeighbourEffects(int n, int shotId, std::vector<int>& queue) const {
    std::vector<int> neighbours;
    Fill(n, neighbours, 1, false);
    for (const int m : neighbours) {
        if (nodes_[m].id == THUNDER) {
            for (std::size_t i = 0; i < nodes_.size(); ++i)
                if (nodes_[i].alive && nodes_[i].y == nodes_[m].y) Queue(queue, static_cast<int>(i));
        } else if (nodes_[m].id == PLASMA) {
            for (std::size_t i = 0; i < nodes_.size(); ++i)
                if (nodes_[i].alive && nodes_[i].id == shotId) Queue(queue, static_cast<int>(i));
            Queue(queue, m);
        }
    }
}

void Field::Disconnect(int n, bool killed) {
    nodes_[n].alive = false;
    for (const int m : nodes_[n].links) {
        nodes_[m].links.erase(n);
        if (killed) nodes_[m].frozen = false;
    }
}

void Field::Burst(const std::vector<int>& queue, Outcome& out, int squirrelsLeft) {
    for (const int c : queue) {
        if (!nodes_[c].alive) continue;
        ++out.burst;
        if (nodes_[c].special == SQUIRREL && ++out.squirrelsFreed >= squirrelsLeft) out.won = true;
        if (nodes_[c].special == BLANK) ++out.blanksBurst;
        Disconnect(c, true);
    }
}

void Field::DropUnheld(Outcome& out, int squirrelsLeft) {
    std::vector<int> held;
    std::vector<char> isHeld(nodes_.size(), 0);
    for (std::size_t i = 0; i < nodes_.size(); ++i) {
        const Node& r = nodes_[i];
        const int n = static_cast<int>(i);
        if (!r.alive || r.id == IRON || !(r.y == rootRow_ || r.id == ANCHOR)) continue;
        if (isHeld[i]) continue;
        isHeld[i] = 1;
        held.push_back(n);
        Fill(n, held, -1, false, isHeld);
    }
    int fell = 0;
    for (std::size_t i = 0; i < nodes_.size(); ++i) {
        if (!nodes_[i].alive || isHeld[i]) continue;
        ++fell;
        if (nodes_[i].special == SQUIRREL && ++out.squirrelsFreed >= squirrelsLeft) out.won = true;
        Disconnect(static_cast<int>(i), false);
    }
    if (fell > 0) out.points += FallReward(fell) + fell * POINTS_PER_BUBBLE;
    out.fell += fell;
}

Field::Outcome Field::Land(int x, int y, int shotId, int comboCount, int squirrelsLeft) const {
    Field copy = *this;
    return copy.Resolve(x, y, shotId, comboCount, squirrelsLeft);
}

Field::Outcome Field::Resolve(int x, int y, int shotId, int comboCount, int squirrelsLeft) {
    Field& m = *this;
    Outcome out;
    const int n = static_cast<int>(m.nodes_.size());
    m.nodes_.push_back({.x = x, .y = y, .id = shotId});
    m.Link(n);
    for (const int l : m.nodes_[n].links)
        if (m.nodes_[l].id == shotId && !m.nodes_[l].frozen) ++out.sameColourNeighbours;

    std::vector<int> queue;
    m.NeighbourEffects(n, shotId, queue);
    if (endless_ && shotId == RAINBOW) {
        // The wildcard bursts only with a pair it joins, as a shot of that colour.
        bool joinsPair = false;
        shotId = m.WildcardColour(n, joinsPair);
        m.nodes_[n].id = shotId;
        if (!joinsPair) shotId = 0;
    }
    if (IsColour(shotId)) {
        std::vector<int> group{n};
        m.Fill(n, group, -1, true);
        if (group.size() >= 3) {
            out.match = true;
            out.points += ComboReward(comboCount + 1);
            for (const int g : group) m.Queue(queue, g);
        }
    } else if (shotId == RAINBOW) {
        for (const int c : m.nodes_[n].links) {
            if (!IsColour(m.nodes_[c].id)) continue;
            std::vector<int> group;
            m.Fill(c, group, -1, true);
            if (group.size() >= 2)
                for (const int g : group) m.Queue(queue, g);
        }
        m.Queue(queue, n);
    } else if (shotId == BOMB) {
        m.Queue(queue, n);
        std::vector<int> near;
        m.Fill(n, near, 2, false);
        out.match = true;
        out.points += ComboReward(comboCount + 1);
        for (const int g : near) m.Queue(queue, g);
    }
    if (!queue.empty()) {
        m.Burst(queue, out, squirrelsLeft);
        out.points += out.burst * POINTS_PER_BUBBLE;
        if (!out.won) m.DropUnheld(out, squirrelsLeft);
    }
    const bool empty = std::none_of(m.nodes_.begin(), m.nodes_.end(), [](const Node& k) { return k.alive; });
    if (empty) out.won = true;
    out.squirrelCover = out.won ? 0 : m.SquirrelCover();
    return out;
}

int Field::WildcardColour(int n, bool& joinsPair) const {
    int colour = -1;
    for (const int c : nodes_[n].links) {
        if (!IsColour(nodes_[c].id)) continue;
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
            if (std::abs(b.x - s.x) <= (rows + 1) / 2) ++cover;
        }
    }
    return cover;
}

}  // namespace play
