// The free-cell search that the boards and the model's flight share.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <utility>
#include <vector>

#include "play/FreeCell.h"

namespace {
using engine::Vec3;
using play::Grid;

// A flight in world units beside an origin, as the model keeps it, remembering where it went.
struct TracedFrame {
    Vec3 pos;
    Vec3 origin{};
    std::vector<Vec3> moves;
    Vec3 Local() const { return pos - origin; }
    Vec3 World() const { return pos; }
    void MoveTo(Vec3 world) {
        pos = world;
        moves.push_back(world);
    }
};

struct Taken {
    std::set<std::pair<int, int>> cells;
    bool all = false;
    bool operator()(int x, int y) const { return all || cells.contains({x, y}); }
};

constexpr bool LEFT = false;
constexpr float R = Grid::R;

TEST(PlayFreeCell, TheCellItStandsInWithinTheLimitsOrTheFirstFreeOneBackAlongThePath) {
    const Vec3 inCell = Grid::CellCentre({3, -2}, LEFT) + Vec3{R / 4, 0, 0};
    struct Case {
        const char* what;
        Vec3 at;
        Vec3 velocity;
        play::CellLimits limits;
        Taken taken;
        Grid::Cell expected;
        int moves;
    };
    const Case cases[] = {
        {"free where it stands", inCell, {0, 0.2f, 0}, {.columns = true, .maxRow = 0}, {}, {3, -2}, 0},
        {"a column past the puzzle's last keeps to it",
         Grid::CellCentre({12, -1}, LEFT),
         {0, 0.2f, 0},
         {.columns = true, .maxRow = 0},
         {},
         {play::LAST_COLUMN, -1},
         0},
        {"the endless board keeps any column",
         Grid::CellCentre({12, -1}, LEFT),
         {0, 0.2f, 0},
         {.columns = false, .maxRow = 0},
         {},
         {12, -1},
         0},
        {"no row above the highest a shot may take",
         Grid::CellCentre({2, 1}, LEFT),
         {0, 0.2f, 0},
         {.columns = true, .maxRow = 0},
         {},
         {2, 0},
         0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TracedFrame frame{.pos = c.at};
        const auto cell = play::FindFreeCell(frame, c.velocity, LEFT, c.limits, c.taken);
        ASSERT_TRUE(cell);
        EXPECT_EQ(*cell, c.expected);
        EXPECT_EQ(static_cast<int>(frame.moves.size()), c.moves);
    }

    // Taken where it stands: straight back down a tenth of a frame's step at a time, into one
    // of the two cells below.
    TracedFrame frame{.pos = inCell};
    const auto below = play::FindFreeCell(frame, {0, 0.2f, 0}, LEFT, {}, Taken{.cells = {{3, -2}}});
    ASSERT_TRUE(below);
    EXPECT_EQ(below->y, -3);
    const auto around = Grid::NeighbourCells({3, -2}, LEFT);
    EXPECT_TRUE(*below == around[4] || *below == around[5]) << below->x;
    ASSERT_FALSE(frame.moves.empty());
    EXPECT_FLOAT_EQ(frame.moves[0].y, inCell.y - 0.02f);
}

TEST(PlayFreeCell, StepsBackDownwardsBouncingOffTheWallsAndGivesUpOnAFullField) {
    // A shot flying up and to the left from the right wall steps back to the right and down;
    // the wall turns the step back as it turned the flight.
    TracedFrame frame{.pos = {play::flight::RIGHT_TURN - 0.01f, 1, 0}};
    Taken column{.cells = {}};
    for (int x = 0; x < 20; ++x) column.cells.insert({x, 2});
    const auto cell =
        play::FindFreeCell(frame, {-0.2f, 0.2f, 0}, LEFT, {.columns = false, .maxRow = 5}, column);
    ASSERT_TRUE(cell);
    EXPECT_LT(cell->y, 2);
    ASSERT_FALSE(frame.moves.empty());
    for (const Vec3& p : frame.moves) EXPECT_LE(p.x, play::flight::RIGHT_TURN);
    EXPECT_LT(frame.moves.back().x, frame.moves.front().x) << "it turned at the wall";

    // A throw that had no upward speed still steps down, by a tenth of a bubble.
    TracedFrame flat{.pos = {0, 1, 0}};
    play::FindFreeCell(flat, {0.1f, -0.05f, 0}, LEFT, {.columns = false, .maxRow = 5},
                       Taken{.cells = {{0, 2}, {-1, 2}}});
    ASSERT_FALSE(flat.moves.empty());
    EXPECT_FLOAT_EQ(flat.moves[0].y, 1 - R / 10);

    // A field with no free cell anywhere: the search ends, with none.
    TracedFrame full{.pos = {0, 1, 0}};
    EXPECT_FALSE(play::FindFreeCell(full, {0, 0.2f, 0}, LEFT, {}, Taken{.all = true}));
    EXPECT_EQ(static_cast<int>(full.moves.size()), play::MAX_STEPS_BACK);
}

}  // namespace
