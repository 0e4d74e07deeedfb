// The plain field a trial flight meets answers as the board's own contact test does.
#include <gtest/gtest.h>

#include <cmath>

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

// The contact test the boards and the model's flights both ask, over a field of three bubbles
// hanging from a top row at height 3: the lowest at the origin, one surrounded, one free.
TEST(PlayContact, FlightMeetsTheFieldWithinItsBoundsAndTheSquaresOfReachableBubbles) {
    struct Bubble {
        engine::Vec3 centre;
        std::size_t links;
    };
    const Bubble bubbles[] = {{{0, 0, 0}, 3}, {{1, 2, 0}, 6}, {{-1, 3, 0}, 5}};
    play::ContactField field;
    for (const Bubble& b : bubbles) field.Add(b.centre, 0, 0, b.links);
    field.Seal();
    const play::ContactBounds bounds{.lowest = 0, .top = 3};

    struct Case {
        const char* what;
        engine::Vec3 point;
        play::ContactBounds bounds;
        bool meets;
        bool walks;  ///< whether the field's bubbles are asked at all
    };
    const float in = Grid::COLLIDE * 0.99f;
    const float cut = bounds.lowest - Grid::R;
    const Case cases[] = {
        {"just inside the lowest bubble's square", {in, -in, 0}, bounds, true, true},
        {"on the square's side", {Grid::COLLIDE, 0, 0}, bounds, false, true},
        {"on the square's top", {0, Grid::COLLIDE, 0}, bounds, false, true},
        {"on a bubble with no free side", {1, 2, 0}, bounds, false, true},
        {"just inside a free bubble's square", {-1 + in, 3 - in, 0}, bounds, true, true},
        {"in a gap of the field", {5, 2, 0}, bounds, false, true},
        {"at the top", {5, 3, 0}, bounds, false, true},
        {"just above the top", {5, std::nextafter(3.0f, 4.0f), 0}, bounds, true, false},
        {"at the lowest bubble less a radius", {5, cut, 0}, bounds, false, true},
        {"below the lowest bubble less a radius", {5, std::nextafter(cut, -1.0f), 0}, bounds, false, false},
        {"far above a field with no top", {5, 1e6f, 0}, {.lowest = 0}, false, true},
        // A field the flight has not yet reached, by the bounds, is not met even in a square.
        {"in a square below the field's bounds", {0, 0, 0}, {.lowest = 1, .top = 3}, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        bool walked = false;
        // The boards' walk, bubble by bubble, and the model's plain field answer alike.
        const bool board = play::MeetsField(c.point, c.bounds, [&](engine::Vec3 p) {
            walked = true;
            for (const Bubble& b : bubbles)
                if (play::MeetsBubble(b.centre, b.links, p)) return true;
            return false;
        });
        EXPECT_EQ(board, c.meets);
        EXPECT_EQ(walked, c.walks);
        EXPECT_EQ(play::MeetsField(c.point, c.bounds, [&](engine::Vec3 p) { return field.Meets(p); }),
                  c.meets);
    }
}

}  // namespace
