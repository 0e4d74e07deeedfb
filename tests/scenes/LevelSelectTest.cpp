/*
 * Runs the level map as a player meets it: the loading cover, locked and open buttons, stars, the
 * icon's walk, the play dialog, the keys and a drifting cloud. Each test first writes progress
 * into PlayerPrefs or sets the controller's static fields, then loads the scene, since the map
 * takes its state from them as it opens. OpenMap steps frames until FinishedPositioning, and only
 * then are buttons clicked or positions compared. The static fields carry requests from one scene
 * to the next, such as a new level to walk to or a dialog to open.
 */
#include <string>

#include "persistence/PlayerPrefs.h"
#include "persistence/ProgressKeys.h"
#include "platform/ui/Button.h"
#include "platform/ui/FocusGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "scenes/BranchPairSetup.h"
#include "scenes/LevelSelectController.h"
#include "scenes/MapCloud.h"
#include "scenes/SceneFixture.h"
#include "scenes/SelectLevel.h"

using engine::Vec2;
using engine::Vec3;
using Utilities::PlayerPrefs;
using C = LevelSelectController;

class LevelSelectTest : public SceneFixture {
protected:
    // Looked up anew on each call, since loading a scene brings a new controller. The map scene
    // must be loaded: the result is dereferenced unchecked.
    C& Map() { return *engine->ActiveScene().FindObjectOfType<C>(true); }
    // Levels count from 1 and the list from 0, so level 120 is entry 119.
    SelectLevel& Button(int level) {
        return *Map().mapLoader->ButtonList[level - 1]->gameObject().GetComponent<SelectLevel>();
    }
    // Stars in a hidden container count as none, whatever their own active flags say; empty star
    // slots are skipped.
    static int StarsShown(const SelectLevel& b) {
        if (!b.StarContainer->activeSelf()) return 0;
        int n = 0;
        for (const auto& star : b.Stars) n += star && star->activeSelf() ? 1 : 0;
        return n;
    }
    /// Opens the map and runs it past its loading gate.
    void OpenMap() {
        // Stops on the first frame the map is positioned, so that tests can still catch a walk at
        // its start; after 200 frames it gives up and fails.
        Load("LevelSelect");
        for (int i = 0; i < 200 && !Map().FinishedPositioning; ++i) engine.Frames(1);
        ASSERT_TRUE(Map().FinishedPositioning);
    }
    /// The screen point at the centre of a UI element (the headless screen is 480 x 800).
    static Vec2 ScreenCentre(const engine::GameObject& object) {
        engine::Rect r = object.GetComponent<engine::RectTransform>()->ScaledCanvasRect();
        // Turns y over: a rect at (100, 200), 40 wide and 60 high, gives the point (120, 570).
        return {r.x + r.w / 2, 800 - (r.y + r.h / 2)};
    }
    void ClickLevel(int level) { Click(ScreenCentre(Button(level).gameObject())); }
    void Key(engine::Key key) {
        engine.ScriptKey(engine->time().frameCount + 1, key);
        engine.Frames(2);
    }
    Vec3 IconOver(int level) { return Button(level).transform().position() + Vec3{0, C::ICON_OFFSET, 0}; }
    void ExpectIconAt(Vec3 expected) {
        Vec3 at = Map().SquirrelIcon->transform().position();
        EXPECT_NEAR(at.x, expected.x, 1e-3);
        EXPECT_NEAR(at.y, expected.y, 1e-3);
    }
    // Starts at 2 because level 1 is playable without a flag; Unlock(1) writes nothing.
    static void Unlock(int upTo) {
        for (int n = 2; n <= upTo; ++n) PlayerPrefs::SetBool(ProgressKeys::LevelUnlockedKey(n), true);
    }
};

TEST_F(LevelSelectTest, AFreshInstallationShowsTheCoverThenOnlyLevelOneWithTheIconAboveIt) {
    Load("LevelSelect");
    C& map = Map();
    // 40 of the 100 frames that fill the bar put it near 0.4; the bounds of 0.2 and 0.6 leave some
    // room.
    engine.Frames(40);
    EXPECT_TRUE(map.LoadingCanvas->activeSelf());
    EXPECT_GT(map.LoadingBar->fillAmount, 0.2f);
    EXPECT_LT(map.LoadingBar->fillAmount, 0.6f);
    PressEscape();
    EXPECT_EQ(ActiveScene(), "LevelSelect") << "the back key does nothing behind the cover";
    // The buttons are already set up while the cover still hides them.
    EXPECT_EQ(BranchPairSetup::BtnCounter, 120);
    EXPECT_TRUE(C::FinishedSetup);

    for (int i = 0; i < 200 && !map.FinishedPositioning; ++i) engine.Frames(1);
    // The cover stays for at least the 100 frames that fill its bar.
    EXPECT_GE(engine->time().frameCount, 100);
    EXPECT_FALSE(map.LoadingCanvas->activeSelf());
    // The first level, its locked neighbour, one from the middle and the last stand for the whole
    // map.
    for (int level : {1, 2, 60, 120}) {
        SCOPED_TRACE(level);
        SelectLevel& b = Button(level);
        EXPECT_EQ(b.ID, level);
        EXPECT_EQ(b.button->interactable, level == 1);
        EXPECT_EQ(b.MapName->gameObject().activeSelf(), level == 1);
        EXPECT_EQ(b.StarContainer->activeSelf(), level == 1);
        EXPECT_EQ(b.face->sprite, level == 1 ? b.openSprite : b.lockedSprite) << "locked levels show a lock";
        EXPECT_EQ(b.Highlight->activeSelf(), level == 1);
    }
    // Level 1 shows its star container, but without a star in it, as it was never won.
    EXPECT_EQ(StarsShown(Button(1)), 0);
    EXPECT_EQ(C::HighestButton.Get(), &Button(1).gameObject());
    ExpectIconAt(IconOver(1));
    EXPECT_FLOAT_EQ(map.rt->anchoredPosition.y, 0) << "the focus stops at the bottom of the map";
    EXPECT_FALSE(map.dialogShown());
}

TEST_F(LevelSelectTest, ButtonsShowTheStarsOfPlayedLevelsAndTheIconStandsAtTheHighest) {
    Unlock(3);
    PlayerPrefs::SetBool(ProgressKeys::LevelUnlockedKey(1), false);  // level 1 plays anyway
    PlayerPrefs::SetInt(ProgressKeys::LevelStarKey(1), 3);
    PlayerPrefs::SetInt(ProgressKeys::LevelStarKey(2), 2);
    PlayerPrefs::SetInt(ProgressKeys::LevelStarKey(5), 3);  // a locked level shows no stars
    OpenMap();
    struct Case {
        int level;
        bool playable;
        int stars;
    };
    // Level 3 is open but has no stars, 4 has neither, and 5 has stars saved but is locked, so it
    // must show none.
    for (Case k :
         {Case{1, true, 3}, Case{2, true, 2}, Case{3, true, 0}, Case{4, false, 0}, Case{5, false, 0}}) {
        SCOPED_TRACE(k.level);
        EXPECT_EQ(Button(k.level).button->interactable, k.playable);
        EXPECT_EQ(StarsShown(Button(k.level)), k.stars);
    }
    // The highest open level counts; the stars saved for locked level 5 do not draw the icon
    // there.
    EXPECT_EQ(C::HighestButton.Get(), &Button(3).gameObject());
    ExpectIconAt(IconOver(3));
}

TEST_F(LevelSelectTest, FocusHoldsTheContentBetweenTheMapsEnds) {
    OpenMap();
    C& map = Map();
    struct Case {
        float start, posY, y;
    };
    // The results fit start - (posY - 600), held between -11520 and 0. From -300 with 5000 that is
    // -300 - 4400 = -4700; from 0 with 100 it would be 500 and is held at 0; from -11000 with 3000
    // it would be -13400 and is held at -11520.
    for (Case k : {Case{0, 100, 0}, Case{0, 5000, -4400}, Case{-300, 5000, -4700}, Case{0, 20000, -11520},
                   Case{-11000, 3000, -11520}}) {
        // The x of 37 is there to be undone: focusing must set it back to 0.
        map.rt->anchoredPosition = {37, k.start};
        map.focusViewToCurrentObject(k.posY);
        EXPECT_FLOAT_EQ(map.rt->anchoredPosition.y, k.y) << k.start << " " << k.posY;
        EXPECT_FLOAT_EQ(map.rt->anchoredPosition.x, 0);
    }
}

TEST_F(LevelSelectTest, AVictoryWalksTheIconToTheNewLevelAndThenOpensItsQueuedDialog) {
    Unlock(5);
    PlayerPrefs::SetInt(ProgressKeys::LevelStarKey(4), 2);
    // What the victory and the game screen's Next button leave behind.
    C::NewUnlockedLevel = 5;
    // Both the walk and the dialog are asked for before the map exists; the map has to do them in
    // that order.
    C::needUpdateMoveSquirrelIcon = true;
    C::ShowPlayDialog(5);
    OpenMap();
    C& map = Map();
    EXPECT_EQ(C::LastButton.Get(), &Button(4).gameObject());
    EXPECT_EQ(C::NewButton.Get(), &Button(5).gameObject());
    EXPECT_FALSE(map.FinishedMoveSquirrelIcon);
    // The walk starts at the level before the new one.
    ExpectIconAt(IconOver(4));
    EXPECT_FALSE(map.dialogShown()) << "not while the icon walks";
    EXPECT_EQ(StarsShown(Button(4)), 2);

    // After 30 frames the icon must be between the two buttons, and after 70 in all it must have
    // arrived.
    engine.Frames(30);
    Vec3 halfway = map.SquirrelIcon->transform().position();
    EXPECT_GT(halfway.y, IconOver(4).y);
    EXPECT_LT(halfway.y, IconOver(5).y);
    engine.Frames(40);
    ExpectIconAt(IconOver(5));
    EXPECT_TRUE(map.dialogShown());
    EXPECT_EQ(map.LevelText->text, "Level : 05");
    EXPECT_EQ(C::LastVisit, 5);
    EXPECT_EQ(C::NewUnlockedLevel, 5) << "cleared only by a later opening or a game";

    // Back on the map without playing: no walk is due; the icon stands at the button the walk
    // would start from, and the new level becomes the one last visited.
    Load("HomeScene");
    BranchPairSetup::ResetAllValue();
    OpenMap();
    ExpectIconAt(IconOver(4));
    // This second opening clears the new level, so a further visit has no walk to make.
    EXPECT_EQ(C::NewUnlockedLevel, -1);
    EXPECT_EQ(C::LastVisit, 5);
    EXPECT_FALSE(Map().dialogShown());
}

TEST_F(LevelSelectTest, AButtonPressedDuringTheWalkOpensItsDialogWhenTheWalkEnds) {
    Unlock(3);
    C::NewUnlockedLevel = 3;
    C::needUpdateMoveSquirrelIcon = true;
    OpenMap();
    // The press falls in the middle of the walk, so it is remembered in needShowPlayDialog instead
    // of opening the dialog at once.
    ClickLevel(1);
    EXPECT_TRUE(C::needShowPlayDialog);
    EXPECT_FALSE(Map().dialogShown());
    engine.Frames(70);
    EXPECT_TRUE(Map().dialogShown());
    EXPECT_EQ(Map().LevelText->text, "Level : 01");
}

TEST_F(LevelSelectTest, ALevelPastTheLastOpensTheLastLevelsDialog) {
    PlayerPrefs::SetInt(ProgressKeys::LevelStarKey(120), 2);
    PlayerPrefs::SetInt(ProgressKeys::LevelHighScoreKey(120), 4321);
    // Level 121 does not exist; the request is brought down to 120 as it is queued, before the map
    // is opened.
    C::ShowPlayDialog(121);
    EXPECT_EQ(C::QueuedLevel, 120);
    OpenMap();
    engine.Frames(1);
    C& map = Map();
    ASSERT_TRUE(map.dialogShown());
    EXPECT_EQ(map.LevelText->text, "Level : 120");
    EXPECT_EQ(map.HighScoreText->text, "Highscore: 4321");
    // Two stars were saved: the second (index 1) is lit and the third (index 2) is not.
    EXPECT_TRUE(map.HighestStars[1]->activeSelf());
    EXPECT_FALSE(map.HighestStars[2]->activeSelf());
    EXPECT_EQ(C::LastButton.Get(), &Button(120).gameObject());
    EXPECT_EQ(C::LastVisit, 120);
}

TEST_F(LevelSelectTest, EscapeClosesTheDialogFirstAndThenGoesHome) {
    OpenMap();
    ClickLevel(1);
    ASSERT_TRUE(Map().dialogShown());
    // The first Escape is used up by the dialog, so the map must still be there; only the second
    // leaves it.
    PressEscape();
    EXPECT_FALSE(Map().dialogShown());
    EXPECT_EQ(ActiveScene(), "LevelSelect");
    PressEscape();
    engine.Frames(1);
    EXPECT_EQ(ActiveScene(), "HomeScene");
}

TEST_F(LevelSelectTest, PressingALevelWritesTheSaveFileEvenWhenTheDialogIsClosed) {
    Unlock(2);
    OpenMap();
    ClickLevel(2);
    ASSERT_TRUE(Map().dialogShown());
    EXPECT_EQ(C::LastVisit, 2);
    engine.Frames(30);  // the dialog has grown to its size
    Click(ScreenCentre(Map().ConfirmPlayPopup->transform().Find("CloseButton")->gameObject()));
    engine.Frames(30);
    EXPECT_FALSE(Map().dialogShown());
    // Looks at the file itself, before anything is unloaded, so the write must have come from
    // pressing the level.
    std::optional<std::string> saved = data.Read("PlayerPrefs.txt");
    ASSERT_TRUE(saved);
    EXPECT_NE(saved->find(std::string(ProgressKeys::LAST_VISITED_LEVEL)), std::string::npos);
    // Drops the values held in memory; otherwise GetInt could answer without reading the file.
    PlayerPrefs::Unload();
    EXPECT_EQ(PlayerPrefs::GetInt(ProgressKeys::LAST_VISITED_LEVEL), 2) << "read back from the file";
}

TEST_F(LevelSelectTest, PlayPressedTwiceStartsTheLevelOnce) {
    Unlock(2);
    OpenMap();
    ClickLevel(2);
    C& map = Map();
    engine.Frames(30);
    int plays = 0;
    // Counts how often the button really fires; the scene change alone would not tell one press
    // from two.
    map.PlayButton->AddListener([&plays] { ++plays; });
    // Enter (the dialog's focus is on Play) and a click on Play in the same frame.
    Vec2 play = ScreenCentre(map.PlayButton->gameObject());
    long long f = engine->time().frameCount + 1;
    // The mouse is pressed at f - 1 and released at f, the frame in which Enter goes down, so both
    // try to press Play together.
    engine.ScriptClick(f - 1, play, 1);
    engine.ScriptKey(f, engine::Key::Enter);
    engine.Frames(3);
    EXPECT_EQ(plays, 1);
    EXPECT_EQ(ActiveScene(), "GameScene");
    EXPECT_EQ(GlobalData::GetCurrentLevel(), 2);
    EXPECT_EQ(GlobalData::gameMode, GlobalData::GameMode::PUZZLE_MODE);
}

TEST_F(LevelSelectTest, TheKeysAloneScrollChooseAndPlayALevel) {
    Unlock(3);
    OpenMap();
    C& map = Map();
    Key(engine::Key::PageUp);
    // Scrolling takes time; the 120 frames let it run out before the position is read.
    engine.Frames(120);
    EXPECT_LT(map.rt->anchoredPosition.y, -300) << "Page Up shows the map further up";
    Key(engine::Key::PageDown);
    engine.Frames(120);

    // The focus starts at the icon's level (3); the first key only shows it.
    Key(engine::Key::Tab);
    EXPECT_TRUE(map.mapFocus->ringShown());
    EXPECT_EQ(map.mapFocus->Focused(), Button(3).button.Get());
    // The map climbs with the level numbers, so Down goes from 3 to 2.
    Key(engine::Key::Down);
    EXPECT_EQ(map.mapFocus->Focused(), Button(2).button.Get());
    Key(engine::Key::Enter);
    ASSERT_TRUE(map.dialogShown());
    EXPECT_EQ(map.LevelText->text, "Level : 02");
    // The open dialog has taken the focus, so this second Enter presses Play rather than the
    // level's button.
    Key(engine::Key::Enter);
    EXPECT_EQ(ActiveScene(), "GameScene");
    EXPECT_EQ(GlobalData::GetCurrentLevel(), 2);
}

namespace {

// A drifting cloud never hides a level: over a button it fades out, past it it comes back.
TEST_F(LevelSelectTest, ACloudFadesOutOverALevelButton) {
    OpenMap();
    engine::GameObject* cloud = engine->ActiveScene().Find("Cloud0");
    ASSERT_NE(cloud, nullptr);
    auto* rect = cloud->GetComponent<engine::RectTransform>();
    auto* image = cloud->GetComponent<engine::Image>();
    const float shown = cloud->GetComponent<MapCloud>()->alpha;
    // A cloud that was invisible from the start would make the fading below prove nothing.
    ASSERT_GT(shown, 0);

    const engine::Rect level =
        Button(1).gameObject().GetComponent<engine::RectTransform>()->ScaledCanvasRect();
    // The cloud's x counts from the middle of the 480 wide screen: a button centred at 300 needs
    // an x of 60.
    rect->anchoredPosition = {level.x + level.w / 2 - 240, level.y + level.h / 2};
    engine.Frames(30);
    EXPECT_EQ(image->color.a, 0) << "over level 1";

    rect->anchoredPosition = {-380, 400};  // drifted on, past the map's left edge
    // Time for the cloud to fade back in to the alpha it had before.
    engine.Frames(30);
    EXPECT_FALSE(cloud->GetComponent<MapCloud>()->OverAButton());
    EXPECT_FLOAT_EQ(image->color.a, shown);
}

}  // namespace
