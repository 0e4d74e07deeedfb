#include "play/Contact.h"

#include <algorithm>

namespace play {

void ContactField::Add(engine::Vec3 centre, int x, int y, std::size_t links) {
    taken_.insert(Key(x, y));
    if (Grid::CanBeMet(links)) centres_.push_back(centre);
}

void ContactField::Seal() {
    std::sort(centres_.begin(), centres_.end(),
              [](const engine::Vec3& a, const engine::Vec3& b) { return a.y < b.y; });
}

bool ContactField::Meets(engine::Vec3 point) const {
    // Only centres near the point's height can be within the square; the band is a little
    // wider than the square so that the exact test below decides every case.
    const float band = Grid::COLLIDE * 1.01f;
    auto it = std::lower_bound(centres_.begin(), centres_.end(), point.y - band,
                               [](const engine::Vec3& c, float y) { return c.y < y; });
    for (; it != centres_.end() && it->y <= point.y + band; ++it)
        if (Grid::WithinContact(*it, point)) return true;
    return false;
}

}  // namespace play
