/*
 * Compares pairs of display lists with ChangedRects and checks the screen rectangles that cover
 * the difference. A changed item counts with its ItemBounds, which take in its turn and its clip,
 * cut to the screen. Positions, turns and colours are compared as they come out in pixels, so a
 * difference too small to show yields no rectangle.
 */
#include <gtest/gtest.h>

#include <vector>

#include "platform/render/DisplayDiff.h"

using namespace engine;

namespace {

// Ten columns by twelve rows. Items of 40 px on a pitch of 48 x 60 leave gaps between neighbours,
// so a change to one item can be told from the next. Item 55, for example, is in column 5 of row
// 5, at (240, 300).
DisplayList Grid() {
    DisplayList list;
    for (int i = 0; i < 120; ++i)
        list.items.push_back(
            {.texture = 1,
             .destination = {static_cast<float>(i % 10) * 48, static_cast<float>(i / 10) * 60, 40, 40}});
    return list;
}

constexpr Vec2 kScreen{480, 800};

// Bounds of an item at the edge can reach past the screen, but ChangedRects reports only the part
// on it, so expected values are cut the same way.
PixelRect OnScreen(const DrawItem& item) {
    return PixelRect::Intersection(ItemBounds(item), {0, 0, 480, 800});
}

TEST(DisplayDiffTest, ChangedRectanglesCoverExactlyWhatChanged) {
    const DisplayList before = Grid();

    EXPECT_TRUE(ChangedRects(before, before, kScreen).empty());

    DisplayList moved = before;
    // The item goes from (240, 300) to (246, 297). Both the place it left and the place it now
    // takes have changed; they overlap, and one rectangle covers them.
    moved.items[55].destination.x += 6;
    moved.items[55].destination.y -= 3;
    EXPECT_EQ(ChangedRects(before, moved, kScreen),
              (std::vector<PixelRect>{
                  PixelRect::Union(ItemBounds(before.items[55]), ItemBounds(moved.items[55]))}));

    DisplayList tinted = before;
    tinted.items[3].color.a = 0.5f;
    EXPECT_EQ(ChangedRects(before, tinted, kScreen), (std::vector<PixelRect>{OnScreen(before.items[3])}));

    // An item added in the middle (a new bubble) or removed costs only its own rectangle.
    DisplayList added = before;
    const DrawItem extra{.texture = 2, .destination = {100, 700, 30, 30}};
    // Every item from index 40 on moves up by one place, so comparing the lists index by index
    // would report those 80 as changed too.
    added.items.insert(added.items.begin() + 40, extra);
    EXPECT_EQ(ChangedRects(before, added, kScreen), (std::vector<PixelRect>{ItemBounds(extra)}));
    EXPECT_EQ(ChangedRects(added, before, kScreen), (std::vector<PixelRect>{ItemBounds(extra)}));

    // Two far-apart changes stay two rectangles.
    DisplayList two = before;
    two.items[0].texture = 3;
    two.items[119].texture = 3;
    EXPECT_EQ(ChangedRects(before, two, kScreen),
              (std::vector<PixelRect>{OnScreen(before.items[0]), OnScreen(before.items[119])}));

    // What lands on the same pixels has not changed: a move or a turn of less than a pixel.
    DisplayList nudged = before;
    nudged.items[10].destination.x += 0.3f;
    // The corners of a 40 px square are 28 px from its centre, so 0.2 degrees move them by only
    // about 0.1 px.
    nudged.items[11].rotation = 0.2f;
    nudged.items[12].color.r = 1 - 0.5f / 255;
    EXPECT_TRUE(ChangedRects(before, nudged, kScreen).empty());

    DisplayList recoloured = before;
    // The clear colour shows wherever no item covers it, so the whole screen counts as changed.
    recoloured.clearColor = {0.2f, 0.2f, 0.2f, 1};
    EXPECT_EQ(ChangedRects(before, recoloured, kScreen), (std::vector<PixelRect>{{0, 0, 480, 800}}));
}

TEST(DisplayDiffTest, TurnsRoundToStepsThatMoveACornerHalfAPixel) {
    struct Case {
        PixelRect destination;
        float degrees, step, drawn;
    };
    // The drawn angle is the nearest multiple of the step: 3.2 / 2 = 1.6 rounds to 2 steps, or 4
    // degrees, and 3.2 / 0.25 = 12.8 to 13 steps, or 3.25. -1.2 rounds to -2, which becomes 358.
    // The steps are binary fractions, so exact comparison works.
    const Case cases[] = {
        {{0, 0, 20, 20}, 3.2f, 2, 4},            // a corner 14 px out: 2 degrees move it 0.5 px
        {{0, 0, 60, 60}, 3.2f, 1, 3},            // 42 px out
        {{0, 0, 140, 100}, 3.2f, 0.5f, 3},       // 86 px out
        {{0, 0, 400, 300}, 3.2f, 0.25f, 3.25f},  // 250 px out
        {{0, 0, 20, 20}, -1.2f, 2, 358},         // clockwise, within a whole turn
        {{0, 0, 20, 20}, 0.9f, 2, 0},            // rounds to unturned
    };
    for (const Case& c : cases) {
        EXPECT_EQ(TurnStep(c.destination), c.step);
        const PixelRect& d = c.destination;
        const DrawItem item{.texture = 1,
                            .destination = {static_cast<float>(d.x), static_cast<float>(d.y),
                                            static_cast<float>(d.w), static_cast<float>(d.h)},
                            .rotation = c.degrees};
        EXPECT_EQ(ToPixels(item).rotation, c.drawn) << c.degrees << " degrees, " << d.w << " x " << d.h;
    }
}

TEST(DisplayDiffTest, BoundsTurnWithTheItemStayOnScreenAndAreFew) {
    const DrawItem turned{.texture = 1, .destination = {100, 100, 100, 20}, .rotation = 90};
    EXPECT_EQ(ItemBounds(turned), (PixelRect{138, 58, 24, 104}));  // 20 x 100 around (150, 110), 2 px margin
    const DrawItem clipped{.texture = 1, .destination = {0, 0, 100, 100}, .clip = {50, 50, 10, 10}};
    EXPECT_EQ(ItemBounds(clipped), (PixelRect{50, 50, 10, 10}));

    DisplayList scattered;
    for (int i = 0; i < 40; ++i)
        scattered.items.push_back(
            {.texture = 1,
             .destination = {static_cast<float>(i * 37 % 460), static_cast<float>(i * 53 % 780), 8, 8}});
    // Against an empty list all 40 items are new, far more than the limit of 6, so rectangles have
    // to be merged. They may then cover unchanged pixels, but must not miss an item.
    const std::vector<PixelRect> rects = ChangedRects({}, scattered, kScreen, 6);
    EXPECT_LE(rects.size(), 6u);
    for (const DrawItem& item : scattered.items) {
        const PixelRect bounds = OnScreen(item);
        bool covered = false;
        // The intersection equals the bounds only if the item lies wholly inside this one
        // rectangle; being covered by two together does not count.
        for (const PixelRect& r : rects) covered = covered || PixelRect::Intersection(r, bounds) == bounds;
        EXPECT_TRUE(covered);
    }
}

}  // namespace
