// The game screen's guides, on the scene the game builds: the goal banner, the cards of the
// special bubbles, the low-shots warning and the lose menu's words.
#include "bubble/BubbleKind.h"
#include "gameplay/GameplayFixture.h"
#include "persistence/ProgressKeys.h"
#include "platform/audio/Audio.h"
#include "platform/render/Letterbox.h"
#include "platform/render/SpriteRenderer.h"
#include "scenes/BubbleTips.h"
#include "scenes/GoalBanner.h"
#include "scenes/LoseSummary.h"
#include "scenes/ShotsWarning.h"
#include "scenes/TipCard.h"

using Utilities::PlayerPrefs;

// Runs the game scene itself and checks what its on-screen guides tell the player. A typical test
// sets the level or game mode, loads the scene, scripts clicks or changes bubbles directly, steps
// the engine by frames and then reads the guide components found in the active scene. The wording
// and tip lookup helpers are also called directly, with tables of cases. Guide objects belong to
// the loaded scene, so they are looked up again after another load, while seen tips live in
// PlayerPrefs and carry over from one load to the next.
class GameGuidesTest : public GameplayFixture {
protected:
    template <class T>
    T& Find() {
        T* found = engine->ActiveScene().FindObjectOfType<T>(true);
        EXPECT_NE(found, nullptr);
        return *found;
    }
    /// A bubble of the given kind code on the fake board's field.
    void PutOnField(int code) {
        if (!fake) engine.Frames(1);  // the board is made as the scene starts
        Bubble* b = LooseBubble();
        b->SetBubbleColor(code, false);
        fake->_bubbleList.emplace_back(b);
    }
    // Waits until the next bubble is loaded before returning, so that calls can follow each other
    // directly without a click arriving between two bubbles.
    void ThrowStraightUp() {
        engine.ScriptClick(NextFrame(), Screen(0, 1));
        engine.Frames(30);
        RunUntilLoaded();
    }
    // Having no card is reported as an empty string, so one EXPECT_STREQ covers both outcomes. The
    // id is read as a C string and therefore has to end in a null.
    const char* CardShown() {
        const BubbleTips::Tip* tip = Find<TipCard>().showing();
        return tip ? tip->id.data() : "";
    }
};

TEST_F(GameGuidesTest, TheGoalBannerShowsDuringTheIntroAndGoesByTheFirstThrow) {
    // The first three arguments come back as the banner's words below: level 7, 3 squirrels to
    // free, 25 shots.
    SetLevel(7, 3, 25, 100, 200, 300);
    Load();
    engine.Frames(2);
    GoalBanner& banner = Find<GoalBanner>();
    ASSERT_TRUE(banner.showing());
    EXPECT_FALSE(ctrl->gameStarted) << "the intro scroll is still on";
    EXPECT_EQ(banner.txtTitle->text, "Level 7");
    EXPECT_EQ(banner.txtGoal->text, "Free 3 squirrels");
    EXPECT_EQ(banner.txtShots->text, "25 shots");
    ASSERT_TRUE(RunUntilPlaying());
    RunUntilLoaded();
    engine.ScriptClick(NextFrame(), Screen(0, 1));
    // The banner must stop counting as showing within 12 frames of the click; its object gets 30
    // more before it has to be inactive.
    engine.Frames(12);
    EXPECT_FALSE(banner.showing());
    engine.Frames(30);
    EXPECT_FALSE(banner.banner->activeSelf());

    // Left alone, it goes a little after play begins; an endless run has none.
    Load();
    ASSERT_TRUE(RunUntilPlaying());
    EXPECT_TRUE(Find<GoalBanner>().showing());
    // Turns seconds into frames at 60 a second, with two frames to spare: a linger of 1.5 would
    // run 92 frames.
    engine.Frames(static_cast<int>(Find<GoalBanner>().lingerSeconds * 60) + 2);
    EXPECT_FALSE(Find<GoalBanner>().showing());
    GlobalData::gameMode = GlobalData::GameMode::ENDLESS_MODE;
    Load();
    engine.Frames(5);
    EXPECT_FALSE(Find<GoalBanner>().showing());
}

TEST_F(GameGuidesTest, EachChapterPlaysInItsOwnWorldAndItsFirstLevelNamesIt) {
    struct Case {
        int level;
        const char* chapter;  // on the banner
        const char* background;
        const char* backdrop;
    };
    // Levels 21, 61 and 81 each open a chapter and so carry its name, while 22 and 60 lie inside
    // one and leave the text empty. The neighbours 60 and 61 check that the world changes exactly
    // at the boundary.
    const Case cases[] = {
        {1, "Meadow", "art/background_game.svg", "art/backdrop.svg"},
        {21, "Forest", "art/background_game_forest.svg", "art/backdrop_forest.svg"},
        {22, "", "art/background_game_forest.svg", "art/backdrop_forest.svg"},
        {60, "", "art/background_game_lake.svg", "art/backdrop_lake.svg"},
        {61, "Hills", "art/background_game_hills.svg", "art/backdrop_hills.svg"},
        {81, "Autumn", "art/background_game_autumn.svg", "art/backdrop_autumn.svg"},
        {120, "", "art/background_game_snow.svg", "art/backdrop_snow.svg"},
    };
    // Fetched once because this engine service is used across all the loads below, unlike the
    // banner and background, which are found anew for each level.
    auto* letterbox = engine->GetService<engine::Letterbox>();
    ASSERT_NE(letterbox, nullptr);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.level);
        SetLevel(c.level, 3, 25, 100, 200, 300);
        Load();
        engine.Frames(2);
        GoalBanner& banner = Find<GoalBanner>();
        ASSERT_TRUE(banner.showing());
        EXPECT_EQ(banner.txtChapter->text, c.chapter);
        EXPECT_EQ(banner.chapter(), c.chapter);
        engine::GameObject* background = engine->ActiveScene().Find("Background");
        ASSERT_NE(background, nullptr);
        EXPECT_EQ(background->GetComponent<engine::SpriteRenderer>()->sprite->asset, c.background);
        EXPECT_EQ(letterbox->backdrop, c.backdrop);
    }
    // Endless mode plays in the meadow.
    GlobalData::gameMode = GlobalData::GameMode::ENDLESS_MODE;
    // The last level loaded left the snow backdrop on the letterbox, so this load must replace it,
    // not merely leave a default in place.
    Load();
    engine.Frames(2);
    EXPECT_EQ(letterbox->backdrop, "art/backdrop.svg");
}

TEST_F(GameGuidesTest, GoalWordsTakeTheNumber) {
    EXPECT_EQ(GoalBanner::GoalText(1), "Free 1 squirrel");
    EXPECT_EQ(GoalBanner::GoalText(4), "Free 4 squirrels");
    EXPECT_EQ(GoalBanner::ShotsText(1), "1 shot");
    EXPECT_EQ(GoalBanner::ShotsText(30), "30 shots");
}

TEST_F(GameGuidesTest, EachSpecialBubbleHasACard) {
    struct Case {
        int code;
        const char* tip;
    };
    const Case cases[] = {
        {BubbleKind::THUNDER, "thunder"},
        {BubbleKind::PLASMA, "plasma"},
        {BubbleKind::IRON, "iron"},
        {BubbleKind::ANCHOR, "anchor"},
        {BubbleKind::RAINBOW, "rainbow"},
        {BubbleKind::BOMB, "bomb"},
        {301, "squirrel"},
        {503, "blank"},
        {804, "frozen"},
        {3004, "changing"},
        {4, ""},
    };
    SetLevel(3, 1, 20, 100, 200, 300);
    LoadAndPlay();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code);
        Bubble* b = LooseBubble();
        b->SetBubbleColor(c.code, false);
        // The plain bubble, code 4, has no tip: the null pointer becomes an empty string before
        // the comparison.
        const BubbleTips::Tip* tip = BubbleTips::TipFor(*b);
        EXPECT_EQ(tip ? std::string(tip->id) : std::string(), c.tip);
    }
}

TEST_F(GameGuidesTest, CardLinesBreakBetweenWords) {
    EXPECT_EQ(TipCard::Wrap("Thunder clears its whole row", 34), "Thunder clears its whole row");
    // "Burst or drop it to" is 19 characters and adding " free" would make 24, past the limit of
    // 20, so the break replaces that space.
    EXPECT_EQ(TipCard::Wrap("Burst or drop it to free the squirrel", 20),
              "Burst or drop it to\nfree the squirrel");
    // A word longer than the limit is kept whole on its own line instead of being cut.
    EXPECT_EQ(TipCard::Wrap("Unbreakable word", 4), "Unbreakable\nword");
    for (const BubbleTips::Tip& tip : BubbleTips::All()) {
        SCOPED_TRACE(tip.id);
        const std::string wrapped = TipCard::Wrap(tip.line, 34);
        EXPECT_LE(std::count(wrapped.begin(), wrapped.end(), '\n'), 1) << "two lines fit the card";
    }
}

TEST_F(GameGuidesTest, ACardShowsOnceWhenItsBubbleFirstAppearsAndAgainAfterAReset) {
    SetLevel(3, 1, 20, 100, 200, 300);
    Load();
    PutOnField(BubbleKind::THUNDER);
    PutOnField(BubbleKind::THUNDER);
    ASSERT_TRUE(RunUntilPlaying());
    EXPECT_STREQ(CardShown(), "") << "no card during the intro";
    engine.Frames(20);
    EXPECT_STREQ(CardShown(), "thunder");
    EXPECT_TRUE(Find<TipCard>().card->activeSelf());
    EXPECT_EQ(Find<TipCard>().txtLine->text, "Thunder clears its whole row");
    engine.Frames(static_cast<int>(Find<TipCard>().showSeconds * 60) + 30);
    EXPECT_STREQ(CardShown(), "") << "the second thunder bubble shows no second card";
    EXPECT_FALSE(Find<TipCard>().card->activeSelf());

    // Remembered in the save: the next game does not show it again.
    PlayerPrefs::Unload();
    // Unload comes first so that this answer has to come from the save and not from values still
    // in memory.
    EXPECT_TRUE(PlayerPrefs::GetBool(ProgressKeys::TipSeenKey("thunder")));
    // With the old pointer left in place, PutOnField would skip its waiting frame and add the
    // bubble to the previous scene's board.
    fake = nullptr;  // the next scene makes its own board
    Load();
    PutOnField(BubbleKind::THUNDER);
    ASSERT_TRUE(RunUntilPlaying());
    engine.Frames(30);
    EXPECT_STREQ(CardShown(), "");

    // The settings' "Show Tips Again" brings every card back.
    menus->PauseGame();
    engine.Frames(40);
    menus->OpenSetting();
    engine.Frames(2);
    // Clicks measure y down from the top, while the layout constant is subtracted from the centre
    // at 400: an offset of -100 would give y 500.
    engine.ScriptClick(NextFrame(), {240, 400 - V::SETTINGS_TIPS_Y});  // the tips button
    engine.Frames(3);
    EXPECT_FALSE(PlayerPrefs::HasKey(ProgressKeys::TipSeenKey("thunder")));
    // Saved at once, though nothing else changed in this run.
    PlayerPrefs::Unload();
    EXPECT_FALSE(PlayerPrefs::HasKey(ProgressKeys::TipSeenKey("thunder")));
    menus->CloseSetting();
    // A second PauseGame call closes the pause menu. The frames after it let the pop-up shrink and
    // play resume before the card is expected.
    menus->PauseGame();
    engine.Frames(60);
    EXPECT_STREQ(CardShown(), "thunder");
}

TEST_F(GameGuidesTest, ARainbowInTheCatsHandsShowsItsCard) {
    SetLevel(3, 1, 20, 100, 200, 300);
    LoadAndPlay();
    // Recolours the bubble in hand without putting it on the field, so the card can't come from
    // the field's list.
    ctrl->_loadedBubble->SetBubbleColor(BubbleKind::RAINBOW, false);
    engine.Frames(20);
    EXPECT_STREQ(CardShown(), "rainbow");
}

TEST_F(GameGuidesTest, FromFiveShotsLeftTheNumberWarnsAndAtThreeAChimeSounds) {
    SetLevel(3, 1, 6, 100, 200, 300);
    LoadAndPlay();
    ShotsWarning& warning = Find<ShotsWarning>();
    // Copied before the first throw, since the label's own colour changes once the warning starts.
    const engine::Color calm = ctrl->txtRemain->color;
    EXPECT_EQ(ctrl->ShotsShown(), 6);
    EXPECT_FALSE(warning.warning());
    ThrowStraightUp();
    EXPECT_EQ(ctrl->ShotsShown(), 5);
    EXPECT_TRUE(warning.warning());
    EXPECT_EQ(ctrl->txtRemain->color, warning.warnColor);
    EXPECT_NE(ctrl->txtRemain->color, calm);
    ThrowStraightUp();
    EXPECT_EQ(warning.chimes(), 0);
    // Six shots fall to 5 and 4 without a chime; this third throw reaches 3, where exactly one
    // must sound.
    engine.ScriptClick(NextFrame(), Screen(0, 1));
    engine.Frames(12);
    EXPECT_EQ(ctrl->ShotsShown(), 3);
    EXPECT_EQ(warning.chimes(), 1);
}

TEST_F(GameGuidesTest, TheLoseMenuSaysHowTheLevelWent) {
    struct Case {
        int freed, required;
        bool endless;
        const char* hint;
        const char* squirrels;
    };
    // Freeing none takes precedence over being one short: 0 of 1 says "Out of shots", but 2 of 3
    // says "So close". The noun follows the required number, so 1 of 3 still reads "squirrels".
    // Endless mode ignores both counts.
    const Case cases[] = {
        {0, 3, false, "Out of shots! Try again?", "0 of 3 squirrels"},
        {1, 3, false, "Nice try! Have another go?", "1 of 3 squirrels"},
        {2, 3, false, "So close! Try again?", "2 of 3 squirrels"},
        {0, 1, false, "Out of shots! Try again?", "0 of 1 squirrel"},
        {0, 1, true, "The field came down! Try again?", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.hint);
        EXPECT_EQ(LoseSummary::HintText(c.freed, c.required, c.endless), c.hint);
        EXPECT_EQ(LoseSummary::SquirrelsText(c.freed, c.required, c.endless), c.squirrels);
    }

    // Through a real defeat: two of three freed.
    SetLevel(3, 3, 10, 100, 200, 300);
    LoadAndPlay();
    // Set before the defeat is announced, so that the menu has two freed squirrels to report.
    ctrl->CurrentSquirrel = 2;
    ctrl->AnnounceDefeated();
    engine.Frames(60);
    ASSERT_TRUE(menus->LoseMenu->activeSelf());
    LoseSummary& lose = Find<LoseSummary>();
    EXPECT_EQ(lose.txtHint->text, "So close! Try again?");
    EXPECT_EQ(lose.txtSquirrels->text, "2 of 3 squirrels");
}
