/*
 * Checks the arithmetic of the bubble grid against tables of inputs and wanted results, with no
 * engine or scene. One rule runs through it: the parity of a row, together with startWithLeft,
 * decides whether the row is shifted right by half a pitch. Cell centres, neighbours, the way back
 * from a position to a cell and a puzzle's sideways displacement all depend on that shift.
 * Rounding and the contact test are checked on their exact limits.
 */
#include "board/BoardGeometry.h"

#include <gtest/gtest.h>

namespace {

using Cell = BoardGeometry::Cell;
// The pitch both between columns and between rows.
constexpr float R = BoardGeometry::R;

TEST(BoardGeometryTest, RowShiftFollowsParityOfTheRowNumber) {
    struct Case {
        int y;
        bool startWithLeft;
        float shift;
    };
    // Negative odd rows matter here: in C++ -3 % 2 is -1, so a parity test against 1 would miss
    // them.
    const Case cases[] = {
        {0, true, 0},      {-2, true, 0},  {-1, true, R / 2},  {-3, true, R / 2},
        {0, false, R / 2}, {-1, false, 0}, {-4, false, R / 2},
    };
    for (const Case& c : cases) {
        EXPECT_FLOAT_EQ(BoardGeometry::RowShift(c.y, c.startWithLeft), c.shift) << "row " << c.y;
        const engine::Vec3 centre = BoardGeometry::CellCentre({0, c.y}, c.startWithLeft);
        EXPECT_FLOAT_EQ(centre.x, c.shift);
        EXPECT_FLOAT_EQ(centre.y, R * c.y);
        EXPECT_FLOAT_EQ(centre.z, -0.5f);
    }
    EXPECT_FLOAT_EQ(BoardGeometry::CellCentre({4, -1}, true).x, 4 * R + R / 2);
}

TEST(BoardGeometryTest, NeighbourCellsComeInLinkOrder) {
    // The order is left, upper left, upper right, right, lower left, lower right. A shifted row
    // touches columns x and x + 1 above and below, an unshifted one x - 1 and x.
    const auto shifted = BoardGeometry::NeighbourCells({4, -1}, true);
    const std::array<Cell, 6> shiftedWant{{{3, -1}, {4, 0}, {5, 0}, {5, -1}, {4, -2}, {5, -2}}};
    EXPECT_EQ(shifted, shiftedWant);
    const auto unshifted = BoardGeometry::NeighbourCells({4, 0}, true);
    const std::array<Cell, 6> unshiftedWant{{{3, 0}, {3, 1}, {4, 1}, {5, 0}, {3, -1}, {4, -1}}};
    EXPECT_EQ(unshifted, unshiftedWant);
}

TEST(BoardGeometryTest, RoundingTiesGoToTheEvenInteger) {
    // Halves are exact in a float, so these are true ties; std::round would turn 0.5 into 1.
    const std::pair<float, int> cases[] = {{0.5f, 0},   {1.5f, 2},  {2.5f, 2},    {-0.5f, 0},
                                           {-1.5f, -2}, {0.49f, 0}, {-2.51f, -3}, {3.0f, 3}};
    for (auto [q, want] : cases) EXPECT_EQ(BoardGeometry::RoundToEven(q), want) << q;
}

TEST(BoardGeometryTest, CellOfRoundsTheRowFirstThenTheColumnInThatRowsShift) {
    struct Case {
        engine::Vec3 local;
        bool startWithLeft;
        Cell want;
    };
    const Case cases[] = {
        {{3 * R + R / 2 + 0.1f, -R}, true, {3, -1}},  // shifted row: the half pitch comes off first
        {{3 * R + 0.1f, -R}, true, {3, -1}},          // 0.1 left of centre 3 in a shifted row
        {{R / 2, 0}, true, {0, 0}},                   // column tie in an unshifted row: to 0
        {{0, R / 2}, true, {0, 0}},                   // row tie: to 0
        {{0, -R / 2}, true, {0, 0}},                  // -0.5 rows is row 0
        {{-0.3f, -2 * R - 0.1f}, true, {-1, -2}},     // left of the field: no limit here
        {{9 * R + 0.1f, -R}, false, {9, -1}},         // row -1 unshifted when rows start shifted
    };
    for (const Case& c : cases) {
        // In the first case the row is -1, and 3.5R + 0.1 less R/2 leaves column 3; without the
        // shift it would round to 4.
        const Cell got = BoardGeometry::CellOf(c.local, c.startWithLeft);
        EXPECT_EQ(got, c.want) << c.local.x << "," << c.local.y;
    }
}

TEST(BoardGeometryTest, PuzzleDisplacementDependsOnTheColumnsTheLevelUses) {
    struct Case {
        bool startWithLeft;
        std::vector<MapData::Entry> entries;
        float want;
    };
    // Entries start with column and row. Column 10 gives 0 in unshifted row -2 but -R/2 in shifted
    // row -1, and an empty map gives -R/2, not 0.
    const Case cases[] = {
        {true, {{0, 0, 1}, {10, -2, 1}, {0, -1, 1}}, 0},  // column 10 in an unshifted row
        {true, {{1, 0, 1}, {0, -1, 1}}, R / 2},           // column 0 in a shifted row
        {true, {{10, -1, 1}, {0, 0, 1}}, -R / 2},         // column 10 only in a shifted row
        {false, {{0, -1, 1}}, R / 2},                     // row -1 is unshifted here
        {false, {{0, 0, 1}, {10, -1, 1}}, 0},
        {true, {}, -R / 2},
    };
    for (const Case& c : cases) {
        MapData map;
        map.isStartWithLeft = c.startWithLeft;
        map.BubbleData = c.entries;
        EXPECT_FLOAT_EQ(BoardGeometry::PuzzleDisplacement(map), c.want);
    }
}

TEST(BoardGeometryTest, ContactSquareIsStrict) {
    const engine::Vec3 bubble{1, 2, -0.5f};
    EXPECT_FALSE(BoardGeometry::WithinContact(bubble, {1, 1.75f, 0}));
    EXPECT_TRUE(BoardGeometry::WithinContact(bubble, {1, 2 - 0.2499f, 0}));
    EXPECT_FALSE(BoardGeometry::WithinContact(bubble, {1.25f, 2, 0}));
    // Each axis is compared alone: 0.2 and 0.2 pass although the distance is about 0.28. The 0.5
    // between the z values does not count.
    EXPECT_TRUE(BoardGeometry::WithinContact(bubble, {1.2f, 2.2f, 0}));
}

}  // namespace
