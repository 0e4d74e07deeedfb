/*
 * Checks that a grid starts at zero, that at() throws outside the bounds where valueOr() gives the
 * fallback, and that a negative row count makes an empty grid which keeps its column count.
 */
#include "level/IntGrid.h"

#include <gtest/gtest.h>

#include <stdexcept>

TEST(IntGridTest, StartsAtZeroAndChecksItsBounds) {
    IntGrid grid(2, 3);
    EXPECT_EQ(grid.rows(), 2);
    EXPECT_EQ(grid.cols(), 3);
    grid.at(1, 2) = 7;
    EXPECT_EQ(grid.at(0, 0), 0);
    EXPECT_EQ(grid.at(1, 2), 7);
    EXPECT_THROW(grid.at(2, 0), std::out_of_range);
    EXPECT_THROW(grid.at(0, -1), std::out_of_range);
    EXPECT_EQ(grid.valueOr(1, 2, -9), 7);
    EXPECT_EQ(grid.valueOr(1, 3, -9), -9);
    EXPECT_EQ(grid.valueOr(-1, 0, -9), -9);
    EXPECT_TRUE(IntGrid(-1, 4).empty());
    EXPECT_EQ(IntGrid(-1, 4).cols(), 4);
}
