// The model's field as the boards use it: scans in the board's list order, burst delays
// measured from a fill's origin, and dropping the nodes of bubbles long gone.
#include <gtest/gtest.h>

#include <vector>

#include "play/Field.h"
#include "play/Kinds.h"

namespace {

using play::Field;

/// A shot attached on a board, listed at the front.
int AttachShot(Field& f, int x, int y, int id) {
    Field::Node shot{.x = x, .y = y, .id = id};
    shot.front = true;
    const int n = f.AddNode(shot);
    f.Link(n);
    return n;
}

std::vector<int> Listed(const Field& f) {
    std::vector<int> order;
    f.ForEachListed([&](int n) { order.push_back(n); });
    return order;
}

TEST(PlayField, ScansRunInTheBoardsListOrderShotsFirstNewestFirst) {
    Field f(true, false, 0);
    for (int x = 0; x < 4; ++x) f.Place(x, 0, 1 + x % 2);  // 1 2 1 2
    const int older = AttachShot(f, 0, -3, 1);             // hanging from nothing
    const int newer = AttachShot(f, 5, -3, 1);
    EXPECT_EQ(Listed(f), (std::vector<int>{newer, older, 0, 1, 2, 3}));

    // Plasma numbers its colour in that order.
    std::vector<int> queue;
    f.PlasmaColour(1, queue);
    EXPECT_EQ(queue, (std::vector<int>{newer, older, 0, 2}));
    for (int i = 0; i < 4; ++i) EXPECT_EQ(f.nodes()[queue[i]].delay, i + 1);

    // Thunder: the row outwards from the thunder node, already queued nodes kept once.
    f.ThunderRow(1, queue);
    EXPECT_EQ(queue, (std::vector<int>{newer, older, 0, 2, 1, 3}));
    EXPECT_EQ(f.nodes()[0].delay, 1);
    EXPECT_EQ(f.nodes()[3].delay, 2);

    // What no root holds up comes back in list order too.
    f.Disconnect(0, true);
    f.Disconnect(2, true);
    EXPECT_EQ(f.Unheld(), (std::vector<int>{newer, older}));
}

TEST(PlayField, DelaysRunFromTheFillsOriginUntilItsBubbleIsGone) {
    Field f(true, false, 0);
    for (int x = 0; x < 5; ++x) f.Place(x, 0, 1);
    f.nodes()[1].root = 1;  // node 1 was an origin before
    std::vector<int> near;
    f.Fill(1, near, 1, false);
    EXPECT_EQ(near, (std::vector<int>{0, 2}));
    EXPECT_EQ(f.nodes()[2].root, 1);
    EXPECT_EQ(f.nodes()[2].delay, 1);

    std::vector<int> further;
    f.Fill(2, further, 1, false);  // from node 2, whose delay runs from node 1
    EXPECT_EQ(f.nodes()[3].root, 1);
    EXPECT_EQ(f.nodes()[3].delay, 2);

    f.nodes()[1].gone = true;  // its bubble has left the scene: the next fill starts afresh
    further.clear();
    f.Fill(2, further, 1, false);
    EXPECT_EQ(f.nodes()[3].root, 3);
    EXPECT_EQ(f.nodes()[3].delay, 0);

    // The colour group of a shot runs from the shot itself.
    std::vector<int> queue;
    EXPECT_TRUE(f.ColourGroup(4, queue));
    EXPECT_EQ(f.nodes()[4].delay, 0);
    EXPECT_EQ(f.nodes()[0].delay, 4);
}

TEST(PlayField, CompactDropsTheDeadAndGoneAndKeepsOrderLinksAndRoots) {
    Field f(true, false, 0);
    for (int x = 0; x < 4; ++x) f.Place(x, 0, 1);
    const int shot = AttachShot(f, 1, -1, 2);
    f.nodes()[3].root = 0;
    f.Disconnect(0, false);
    f.nodes()[0].gone = true;  // dropped: dead and gone
    f.Disconnect(1, true);     // dead but its bubble still falls: kept
    std::vector<int> remap;
    f.Compact(remap);
    EXPECT_EQ(remap, (std::vector<int>{-1, 0, 1, 2, 3}));
    ASSERT_EQ(f.nodes().size(), 4u);
    EXPECT_EQ(f.nodes()[2].root, -1);  // its origin went with node 0
    EXPECT_EQ(Listed(f), (std::vector<int>{remap[shot], 1, 2}));
    EXPECT_TRUE(f.nodes()[1].links.contains(2));
    EXPECT_EQ(f.Find(2, 0), 1);
    EXPECT_EQ(f.Find(0, 0), -1);
}

}  // namespace

namespace {

// Freeing the last squirrel drops the whole field: a blank still queued behind it falls with
// the field instead of bursting, and costs no shot; queued before it, it bursts and costs one.
TEST(PlayField, ABlankQueuedAfterTheLastSquirrelCostsNoShot) {
    constexpr int RED_SQUIRREL = 1 * play::kind::CODE_FACTOR + play::kind::SQUIRREL;
    constexpr int RED_BLANK = 1 * play::kind::CODE_FACTOR + play::kind::BLANK;
    struct Case {
        int atZero, atOne;  // the two bubbles beside the shot, the shot's neighbour at x = 1
        int blanksBurst;
    };
    for (const Case c : {Case{RED_BLANK, RED_SQUIRREL, 0}, Case{RED_SQUIRREL, RED_BLANK, 1}}) {
        Field f(true, false, 0);
        f.Place(0, 0, c.atZero);
        f.Place(1, 0, c.atOne);
        const Field::Outcome o = f.Resolve(2, 0, 1, 0, 1);
        EXPECT_TRUE(o.won);
        EXPECT_EQ(o.blanksBurst, c.blanksBurst) << "squirrel at x = " << (c.atOne == RED_SQUIRREL ? 1 : 0);
    }
}

}  // namespace
