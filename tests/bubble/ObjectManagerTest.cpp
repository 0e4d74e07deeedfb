// The effect pools: one object per overlapping effect, reused once it has been hidden.
#include "BubbleSceneFixture.h"
#include "platform/core/Log.h"

using ObjectManagerTest = BubbleSceneFixture;

TEST_F(ObjectManagerTest, PoolsGrowForOverlapsAndReuseHiddenObjects) {
    manager->CreateBubbleEffectExplostion({1, 2, 0});
    manager->CreateBubbleEffectExplostion({1, 2, 0});
    // A reference to the manager's own vector, so later growth or reuse shows up without asking
    // again.
    const auto& pool = manager->BubbleExplosions();
    ASSERT_EQ(pool.size(), 2u);
    EXPECT_FALSE(pool[0] == pool[1]);
    EXPECT_EQ(ActiveEffects(pool), 2);
    for (const auto& e : pool) {
        EXPECT_EQ(e->transform().position(), (engine::Vec3{1, 2, 0}));
        // Effects hang on no parent, so an effect isn't carried off when the bubble that caused it
        // is moved or destroyed.
        EXPECT_EQ(e->transform().parent(), nullptr);
    }

    // 35 frames are 0.583 s and 37 are 0.617 s, which puts the default lifetime at about 0.6 s.
    engine.Frames(35);  // 0.58 s
    EXPECT_EQ(ActiveEffects(pool), 2);
    engine.Frames(2);  // past time_explostion
    EXPECT_EQ(ActiveEffects(pool), 0);

    // Both objects are hidden now, and the pool hands out the earliest one again: it is moved and
    // switched on, and the size stays at 2.
    engine::Ref<engine::GameObject> first = pool[0];
    manager->CreateBubbleEffectExplostion({-1, 0, 0});
    EXPECT_EQ(pool.size(), 2u);
    EXPECT_TRUE(pool[0] == first);
    EXPECT_TRUE(first->activeSelf());
    EXPECT_EQ(first->transform().position(), (engine::Vec3{-1, 0, 0}));
}

TEST_F(ObjectManagerTest, EachKindHasItsOwnPoolAndLifetime) {
    // This value is static and so outlives the test; the fixture resets GlobalData before the next
    // one.
    GlobalData::time_explostion = 0.1f;
    manager->CreateBombEffectExplostion({});
    manager->CreateRainbowEffectExplostion({});
    manager->CreateThunderEffectExplostion({0, 1.5f, 0});
    EXPECT_EQ(manager->BubbleExplosions().size(), 0u);
    EXPECT_EQ(ActiveEffects(manager->BombExplosions()), 1);
    EXPECT_EQ(ActiveEffects(manager->RainbowExplosions()), 1);
    EXPECT_EQ(ActiveEffects(manager->ThunderExplosionsPool()), 1);
    // Seven frames are 0.117 s, just past the shortened lifetime of 0.1 s. Of the three pools
    // filled here, this check follows the thunder one.
    engine.Frames(7);
    EXPECT_EQ(ActiveEffects(manager->ThunderExplosionsPool()), 0);
}

TEST_F(ObjectManagerTest, AMissingTemplateLogsAndShowsNothing) {
    manager->bombPrefabs = nullptr;
    engine::LogCapture log;
    manager->CreateBombEffectExplostion({});
    // No dead entry may be added, as later calls search the pool for a hidden object to reuse.
    EXPECT_EQ(manager->BombExplosions().size(), 0u);
    EXPECT_EQ(log.Lines().size(), 1u);
}
