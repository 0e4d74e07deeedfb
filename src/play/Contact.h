#pragma once
// A field as a flying bubble sees it, on plain numbers: the centres of the bubbles it can meet
// and the cells that are taken. Built once from a board, it answers the contact test and the
// free-cell question as the board does, for hundreds of trial flights.
#include <cstdint>
#include <unordered_set>
#include <vector>

#include "play/Grid.h"

namespace play {

class ContactField {
public:
    /// A bubble whose centre is `centre` (world units) in cell (x, y), with `links` neighbours.
    void Add(engine::Vec3 centre, int x, int y, std::size_t links);
    /// Orders the centres for lookups; call after the last Add.
    void Seal();

    /// The board's contact test: a bubble that can be met lies within the contact square.
    bool Meets(engine::Vec3 point) const;
    bool Taken(int x, int y) const { return taken_.count(Key(x, y)) != 0; }
    bool empty() const { return centres_.empty(); }

private:
    static std::int64_t Key(int x, int y) {
        return (static_cast<std::int64_t>(x) << 32) ^ static_cast<std::uint32_t>(y);
    }
    std::vector<engine::Vec3> centres_;  ///< by height once sealed
    std::unordered_set<std::int64_t> taken_;
};

}  // namespace play
