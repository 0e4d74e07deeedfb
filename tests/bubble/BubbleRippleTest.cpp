// The hit ripple: a shot's neighbours give way and come back.
#include <algorithm>
#include <vector>

#include "BubbleSceneFixture.h"

// A hit spreads along the neighbour links, and each bubble it reaches is pushed away from the hit
// point and brought home over the next frames. The tests link bubbles by hand, start the ripple
// with PlayHitAnim on the shot, and then read AnimStarted and the local positions. AnimStarted
// clears when a ripple runs to its end, and stays set on a bubble that was marked or began to
// fall. The controller is created in SetUp, before the bubbles, because they look for it on their
// first frame.
class BubbleRippleTest : public BubbleSceneFixture {
protected:
    void SetUp() override {
        BubbleSceneFixture::SetUp();
        engine->AddService<engine::PhysicsWorld>();
        MakeController();
    }
};

namespace {
// Links a row of bubbles as a chain: each to the one before and after it.
void Chain(const std::vector<Bubble*>& row) {
    // The end bubbles get one link and the inner ones two. A row of one gets none, and an empty
    // row is left alone.
    for (std::size_t i = 0; i < row.size(); ++i) {
        if (i > 0) row[i]->linkedBubbles.emplace_back(*row[i - 1]);
        if (i + 1 < row.size()) row[i]->linkedBubbles.emplace_back(*row[i + 1]);
    }
}
}  // namespace

// In a chain the ripple can reach one new bubble per link, so the limit shows as a sharp edge:
// bubbles 1 to 30 start and 31 does not. The shot is linked back from bubble 1 but is not counted.
TEST_F(BubbleRippleTest, AtMostThirtyRipplesAndNeverTheShot) {
    std::vector<Bubble*> row;
    for (int i = 0; i < 40; ++i) row.push_back(&Ready(1, {-2 + 0.1f * i, 0}));
    Chain(row);
    row[0]->PlayHitAnim(row[0]->transform().position());
    int rippling = 0;
    for (Bubble* b : row) rippling += b->AnimStarted();
    EXPECT_EQ(rippling, 30);
    EXPECT_FALSE(row[0]->AnimStarted());
    EXPECT_TRUE(row[30]->AnimStarted());
    EXPECT_FALSE(row[31]->AnimStarted());
}

TEST_F(BubbleRippleTest, NeighboursGiveWayAndComeBack) {
    Bubble& shot = Ready(1, {0, 0});
    Bubble& near = Ready(2, {0.85f, 0});
    Bubble& marked = Ready(3, {-0.85f, 0});
    shot.linkedBubbles = {near, marked};
    // A bubble marked for its burst is flagged as started but never moved. With no ripple to
    // finish, its flag is still set at the end.
    marked.markedToKill = true;
    shot.PlayHitAnim(shot.transform().position());

    float furthest = 0.85f;
    for (int i = 0; i < 40; ++i) {
        engine.Frames(1);
        furthest = std::max(furthest, near.transform().localPosition.x);
        EXPECT_EQ(marked.transform().localPosition, (engine::Vec3{-0.85f, 0}));
    }
    // Pushed away from the shot by (0.15 + 1 / 0.85) / 20, then back home.
    EXPECT_NEAR(furthest, 0.85f + (0.15f + 1 / 0.85f) / 20, 0.01f);
    // The comparison is exact: the ripple must restore the home position, or bubbles would creep
    // off their places hit by hit.
    EXPECT_EQ(near.transform().localPosition, (engine::Vec3{0.85f, 0}));
    EXPECT_FALSE(near.AnimStarted());
    EXPECT_TRUE(marked.AnimStarted());
}

TEST_F(BubbleRippleTest, AFallingBubbleStopsWhereTheRippleLeftIt) {
    Bubble& shot = Ready(1, {0, 0});
    Bubble& near = Ready(2, {0, 0.85f});
    shot.linkedBubbles = {near};
    shot.PlayHitAnim({0, 0, 0});
    engine.Frames(3);
    near.falling = true;
    engine.Frames(1);
    // Read one frame after the flag is set, so that the ripple has had the chance to notice it.
    // From then on the bubble must neither go on nor return home, since its fall now decides where
    // it is.
    const engine::Vec3 left = near.transform().localPosition;
    engine.Frames(20);
    EXPECT_EQ(near.transform().localPosition, left);
    EXPECT_GT(left.y, 0.85f);
    EXPECT_TRUE(near.AnimStarted());
}
