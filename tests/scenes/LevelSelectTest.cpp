#include <string>

#include "persistence/PlayerPrefs.h"
#include "persistence/ProgressKeys.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "scenes/LevelSelectController.h"
#include "scenes/SceneFixture.h"
#include "scenes/SelectLevel.h"

using Utilities::PlayerPrefs;

class LevelSelectTest : public SceneFixture {
protected:
    SelectLevel* Button(int level) {
        for (SelectLevel* b : engine->ActiveScene().FindObjectsOfType<SelectLevel>(true))
            if (b->ID == level) return b;
        return nullptr;
    }
    static int StarsShown(const SelectLevel& b) {
        int n = 0;
        for (const auto& star : b.Stars) n += star && star->activeSelf() ? 1 : 0;
        return n;
    }
    // Screen point of a level button while the grid shows its top: four columns of 110 px.
    static engine::Vec2 ButtonPoint(int level) {
        int i = level - 1;
        return {20 + 24 + 110 * (i % 4 + 0.5f), 90 + 24 + 128.0f * static_cast<float>(i / 4) + 43};
    }
};

TEST_F(LevelSelectTest, ButtonsFollowTheLockAndStarRecords) {
    PlayerPrefs::SetBool(ProgressKeys::LevelUnlockedKey(1), false);
    PlayerPrefs::SetBool(ProgressKeys::LevelUnlockedKey(2), true);
    PlayerPrefs::SetInt(ProgressKeys::LevelStarKey(1), 3);
    PlayerPrefs::SetInt(ProgressKeys::LevelStarKey(2), 2);
    PlayerPrefs::SetInt(ProgressKeys::LevelStarKey(3), 3);  // stars of a locked level are not shown
    Load("LevelSelect");
    EXPECT_EQ(engine->ActiveScene().FindObjectsOfType<SelectLevel>(true).size(), 120u);
    struct Case {
        int level;
        bool playable;
        int stars;
    };
    for (Case k : {Case{1, true, 3}, Case{2, true, 2}, Case{3, false, 0}, Case{120, false, 0}}) {
        SCOPED_TRACE(k.level);
        SelectLevel* b = Button(k.level);
        ASSERT_NE(b, nullptr);
        EXPECT_EQ(b->button->interactable, k.playable);
        EXPECT_EQ(b->MapName->gameObject().activeSelf(), k.playable);
        EXPECT_EQ(b->StarContainer->activeSelf(), k.playable);
        if (k.playable) {
            EXPECT_EQ(StarsShown(*b), k.stars);
        }
    }
}

TEST_F(LevelSelectTest, PressingAPlayableButtonStartsItsLevelAndALockedOneDoesNothing) {
    PlayerPrefs::SetBool(ProgressKeys::LevelUnlockedKey(2), true);
    Load("LevelSelect");
    Click(ButtonPoint(3));
    EXPECT_EQ(ActiveScene(), "LevelSelect");
    GlobalData::gameMode = GlobalData::GameMode::ENDLESS_MODE;
    Click(ButtonPoint(2));
    EXPECT_EQ(ActiveScene(), "GameScene");
    EXPECT_EQ(GlobalData::GetCurrentLevel(), 2);
    EXPECT_EQ(GlobalData::gameMode, GlobalData::GameMode::PUZZLE_MODE);
    EXPECT_EQ(PlayerPrefs::GetInt(ProgressKeys::LAST_VISITED_LEVEL), 2);
}

TEST_F(LevelSelectTest, AQueuedDialogOpensOnArrivalAndItsPlayButtonStartsTheLevel) {
    PlayerPrefs::SetInt(ProgressKeys::LevelStarKey(120), 2);
    PlayerPrefs::SetInt(ProgressKeys::LevelHighScoreKey(120), 4321);
    LevelSelectController::ShowPlayDialog(121);
    Load("LevelSelect");
    auto* map = engine->ActiveScene().FindObjectOfType<LevelSelectController>();
    ASSERT_TRUE(map->ConfirmPlayMenu->activeSelf());
    EXPECT_EQ(map->LevelText->text, "Level : 120");
    EXPECT_EQ(map->HighScoreText->text, "Highscore: 4321");
    EXPECT_TRUE(map->HighestStars[1]->activeSelf());
    EXPECT_FALSE(map->HighestStars[2]->activeSelf());

    PressEscape();
    EXPECT_FALSE(map->ConfirmPlayMenu->activeSelf()) << "the back key first closes the dialog";
    EXPECT_EQ(ActiveScene(), "LevelSelect");

    LevelSelectController::ShowPlayDialog(7);
    engine.Frames(30);
    ASSERT_TRUE(map->ConfirmPlayMenu->activeSelf());
    EXPECT_EQ(map->LevelText->text, "Level : 07");
    Click({240, 504});  // the dialog's play button
    EXPECT_EQ(ActiveScene(), "GameScene");
    EXPECT_EQ(GlobalData::GetCurrentLevel(), 7);
}

TEST_F(LevelSelectTest, ALevelUnlockedByAVictoryIsOfferedOnce) {
    LevelSelectController::NewUnlockedLevel = 5;
    LevelSelectController::needUpdateMoveSquirrelIcon = true;
    Load("LevelSelect");
    auto* map = engine->ActiveScene().FindObjectOfType<LevelSelectController>();
    EXPECT_TRUE(map->ConfirmPlayMenu->activeSelf());
    EXPECT_EQ(map->LevelText->text, "Level : 05");
    EXPECT_EQ(LevelSelectController::NewUnlockedLevel, -1);
    EXPECT_FALSE(LevelSelectController::needUpdateMoveSquirrelIcon);
}
