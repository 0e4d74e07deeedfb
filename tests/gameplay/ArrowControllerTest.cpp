// The aim guide: its direct row, the bounce off a wall and the mirrored row, and its colour.
#include "gameplay/GameplayFixture.h"

class ArrowControllerTest : public GameplayFixture {
protected:
    void Open(int level = 12) {
        SetLevel(level, 1, 10, 100, 200, 300);
        fakeRows = 1;
        Load();
        engine.Frames(1);
    }
    int ShownDots(const std::vector<engine::Ref<engine::GameObject>>& dots) {
        int n = 0;
        for (const auto& d : dots) n += d->activeSelf() ? 1 : 0;
        return n;
    }
    // Shown, as while the player aims (the scene builds the guide hidden).
    void Aim(float degrees) {
        arrow->gameObject().SetActive(true);
        arrow->transform().SetRotation(degrees);
        arrow->UpdateArrow();
    }
};

TEST_F(ArrowControllerTest, TheRowStopsAtTheFieldOrBouncesOffAWall) {
    Open();
    EXPECT_EQ(arrow->transform().position(), kLoadedSlot);
    const int length = V::ARROW_LENGTH_NORMAL;
    ASSERT_EQ(static_cast<int>(arrow->ArrowParts.size()), length);

    Aim(90);
    EXPECT_EQ(ShownDots(arrow->ArrowParts), length);
    EXPECT_FALSE(arrow->extender->activeSelf());

    // Dot 12 (2.4 units out) is the first past the left margin at 150 degrees.
    Aim(150);
    EXPECT_EQ(arrow->NeedExtend(), -1);
    EXPECT_EQ(ShownDots(arrow->ArrowParts), 11);
    EXPECT_TRUE(arrow->extender->activeSelf());
    const engine::Vec3 holder = arrow->extender->transform().position();
    EXPECT_NEAR(holder.x, GameplayController::LeftWall + 0.2125f, 1e-5f);
    EXPECT_NEAR(holder.y, kLoadedSlot.y + 2.4f * 0.5f, 1e-4f);
    EXPECT_NEAR(arrow->extender->transform().rotation(), 30, 1e-3f);

    Aim(30);
    EXPECT_EQ(arrow->NeedExtend(), 1);
    EXPECT_NEAR(arrow->extender->transform().position().x, GameplayController::RightWall - 0.2125f, 1e-5f);

    // The field comes first (0.9 above the loaded bubble): the row ends there and nothing is
    // mirrored.
    fake->ceiling = kLoadedSlot.y + 0.9f;
    Aim(150);
    EXPECT_TRUE(arrow->Stopped());
    EXPECT_EQ(arrow->NeedExtend(), 0);
    EXPECT_FALSE(arrow->extender->activeSelf());
    Aim(90);
    EXPECT_EQ(ShownDots(arrow->ArrowParts), 4);
}

TEST_F(ArrowControllerTest, MirroredRowLengthDependsOnLevelAndMode) {
    struct Case {
        bool endless;
        int level, mirrored;
    };
    // Below the scene's limit level the mirrored row is short.
    const Case cases[] = {
        {false, V::ARROW_LIMIT_LEVEL - 1, 2}, {false, V::ARROW_LIMIT_LEVEL, 20}, {true, 3, 8}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.level);
        GlobalData::gameMode =
            c.endless ? GlobalData::GameMode::ENDLESS_MODE : GlobalData::GameMode::PUZZLE_MODE;
        Open(c.level);
        EXPECT_EQ(arrow->lengthExtend, c.mirrored);
        EXPECT_EQ(static_cast<int>(arrow->extenderParts.size()), c.mirrored);
    }
}

TEST_F(ArrowControllerTest, DotsTakeOnlyPlainColours) {
    Open();
    arrow->UpdateDotColor(4);
    const engine::SpritePtr four = arrow->colorPack[3];
    for (int id : {0, 4, 19, 20, 11}) {
        arrow->UpdateDotColor(id);
        EXPECT_EQ(arrow->currentID, 4) << id;
    }
    EXPECT_EQ(arrow->ArrowParts[0]->GetComponent<engine::SpriteRenderer>()->sprite, four);
    EXPECT_EQ(arrow->extenderParts.back()->GetComponent<engine::SpriteRenderer>()->sprite, four);
}
