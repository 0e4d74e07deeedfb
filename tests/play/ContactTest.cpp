// The plain field a trial flight meets answers as the board's own contact test does.
#include <gtest/gtest.h>

#include "play/Contact.h"

namespace {
using play::Grid;

TEST(PlayContact, MeetsTheSquareAroundEveryReachableBubbleAndKnowsTheTakenCells) {
    play::ContactField field;
    field.Add({0, 0, 0}, 0, 0, 3);
    field.Add({1, 2, 0}, 2, 5, 6);  // surrounded: nothing reaches it
    field.Add({-1, 3, 0}, -2, 7, 5);
    field.Seal();
    struct Case {
        engine::Vec3 point;
        bool meets;
    };
    const float in = Grid::COLLIDE * 0.99f;
    const Case cases[] = {
        {{in, -in, 0}, true}, {{Grid::COLLIDE, 0, 0}, false}, {{0, Grid::COLLIDE, 0}, false},
        {{1, 2, 0}, false},   {{-1 + in, 3 - in, 0}, true},   {{5, 5, 0}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.point.x << "," << c.point.y);
        EXPECT_EQ(field.Meets(c.point), c.meets);
        bool board = false;  // the board's rule, bubble by bubble
        for (const auto& [centre, links] :
             {std::pair{engine::Vec3{0, 0, 0}, 3}, {{1, 2, 0}, 6}, {{-1, 3, 0}, 5}})
            board = board || (Grid::CanBeMet(links) && Grid::WithinContact(centre, c.point));
        EXPECT_EQ(field.Meets(c.point), board);
    }
    EXPECT_TRUE(field.Taken(2, 5));
    EXPECT_TRUE(field.Taken(-2, 7));
    EXPECT_FALSE(field.Taken(7, -2));
}

}  // namespace
