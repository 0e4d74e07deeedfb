#pragma once
// Where a flying bubble meets the field, the one rule the boards, the model's games and the
// planners all ask: `MeetsField` over the field's bounds and its bubbles, `MeetsBubble` for one
// attached bubble. `ContactField` is a field as a flying bubble sees it, on plain numbers: the
// centres of the bubbles it can meet and the cells that are taken. Built once from a board, it
// answers the contact test and the free-cell question as the board does, for hundreds of trial
// flights.
#include <cstddef>
#include <cstdint>
#include <limits>
#include <unordered_set>
#include <vector>

#include "play/Grid.h"

namespace play {

/// The heights that bound a field for a flying bubble.
struct ContactBounds {
    /// The lowest attached bubble's centre: a flight lower than this less a radius meets nothing.
    float lowest = 0;
    /// A flight higher than this meets the field at once (infinity: a field never met from above).
    float top = std::numeric_limits<float>::infinity();
};

/// Whether a flying bubble at `point` meets the attached bubble centred at `centre` with
/// `links` neighbours: one with a free side, within the contact square.
inline bool MeetsBubble(engine::Vec3 centre, std::size_t links, engine::Vec3 point) {
    return Grid::CanBeMet(links) && Grid::WithinContact(centre, point);
}

/// The contact test of a flying bubble at `point`: nothing is met below the field's lowest
/// bubble less a radius; above its top the bubble meets the field; in between it meets the
/// field when `anyBubbleMet(point)` finds a bubble it meets (`MeetsBubble` over the field's
/// bubbles, or `ContactField::Meets`). The bounds are tested first, so a flight far below the
/// field never walks its bubbles.
template <class AnyBubbleMet>
bool MeetsField(engine::Vec3 point, const ContactBounds& bounds, AnyBubbleMet&& anyBubbleMet) {
    if (point.y < bounds.lowest - Grid::R) return false;
    return point.y > bounds.top || anyBubbleMet(point);
}

class ContactField {
public:
    /// A bubble whose centre is `centre` (world units) in cell (x, y), with `links` neighbours.
    void Add(engine::Vec3 centre, int x, int y, std::size_t links);
    /// Orders the centres for lookups; call after the last Add.
    void Seal();

    /// Whether a bubble added here meets a flight at `point` (`MeetsBubble`: the bubbles
    /// that cannot be met are left out as they are added, the square is tested here).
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
