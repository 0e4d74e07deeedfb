// Level set-up, the intro scroll and its skip test, and the pause key.
#include "gameplay/GameplayFixture.h"

using engine::Key;
using K = engine::ScriptedEvent::Kind;

TEST_F(GameplayFixture, SetUpReadsShotsAndPlacesTheStarMarkers) {
    struct Case {
        int level, shots, one, two, three;
        int expectShots, expectSpan;
        std::array<float, 3> markerX;
    };
    // From level 40 on 15 shots are added: 20 stays 20 at level 39 but becomes 35 at level 40. The
    // span is the third target times 1.15 with the fraction dropped, 133 giving 152. A marker
    // stands at target / span * 270, so 50 of 152 lands at 88.82.
    const Case cases[] = {
        {39, 20, 1000, 2000, 3000, 20, 3450, {78.26f, 156.52f, 234.78f}},
        {40, 20, 1000, 2000, 3000, 35, 3450, {78.26f, 156.52f, 234.78f}},
        {41, 7, 50, 90, 133, 22, 152, {88.82f, 159.87f, 236.25f}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.level);
        SetLevel(c.level, 5, c.shots, c.one, c.two, c.three);
        Load();
        // Read before the first frame, because that frame places the markers and may move them
        // only sideways.
        const float markerY =
            ctrl->StarTargetFlags[0]->GetComponent<engine::RectTransform>()->anchoredPosition.y;
        engine.Frames(1);
        EXPECT_EQ(ctrl->RemainBubbleShoot, c.expectShots);
        EXPECT_EQ(ctrl->StarBarSpan(), c.expectSpan);
        for (int i = 0; i < 3; ++i) {
            auto* rect = ctrl->StarTargetFlags[i]->GetComponent<engine::RectTransform>();
            EXPECT_NEAR(rect->anchoredPosition.x, c.markerX[i], 0.01f);
            EXPECT_EQ(rect->anchoredPosition.y, markerY);
        }
        EXPECT_EQ(ctrl->txtCounter->text, "0/5");
        EXPECT_EQ(ctrl->txtLevelLabels[0]->text, "Level : " + std::to_string(c.level));
        EXPECT_EQ(ctrl->ResultText(), "playing");
    }
}

TEST_F(GameplayFixture, EndlessSetUpHasNoStockLimitAndNoIntroScroll) {
    GlobalData::gameMode = GlobalData::GameMode::ENDLESS_MODE;
    GlobalData::SetCurrentLevel(1);
    fakeRows = 0;
    Load();
    engine.Frames(1);
    // The stock of -1 stands for no limit. Shots still lower it, so it moves away from 0 and the
    // value that means an empty stock is never met.
    EXPECT_EQ(ctrl->RemainBubbleShoot, -1);
    EXPECT_EQ(ctrl->RequiredSquirrel, -1);
    EXPECT_FALSE(ctrl->BubbleRemainBoard->activeSelf());
    EXPECT_FALSE(ctrl->SquirrelCounter->activeSelf());
    EXPECT_TRUE(ctrl->SplitBar->activeSelf());
    EXPECT_EQ(ctrl->EndlessTargetScore, 200000);
    EXPECT_EQ(ctrl->RECT_ScoreBoard->anchoredPosition, (engine::Vec2{101, -40}));
    EXPECT_EQ(ctrl->txtCounter->text, "0");
    // 0.5 s of wait and an empty map: play begins right after.
    EXPECT_TRUE(RunUntilPlaying(40));
    engine.Frames(30);
    EXPECT_TRUE(ctrl->_loadedBubble);
    EXPECT_LT(ctrl->RemainBubbleShoot, -1);  // counts down from −1, never reaching 0
}

// A 20-row map scrolls for 3 s after the 0.5 s wait: 210 frames when nothing cuts it short.
TEST_F(GameplayFixture, OnlyATapInTheAimingAreaCutsTheIntroShort) {
    struct Case {
        const char* name;
        bool finger;
        engine::Vec2 at;
        bool cuts;
    };
    // Both kinds of pointer are tried inside and outside the area, since mouse and finger events
    // arrive separately.
    const Case cases[] = {
        {"mouse outside the area", false, Screen(0, -3.6f), false},
        {"mouse inside the area", false, Screen(0.5f, 1), true},
        {"finger inside the area", true, Screen(-0.5f, 2), true},
        {"finger on the swap area", true, Screen(kWaitingSlot.x, kWaitingSlot.y), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetLevel(12, 1, 10, 100, 200, 300);
        Load();
        // Frames are counted from here, so the tap at f0 + 59 falls about 29 frames into the
        // scroll, after the 30 of waiting.
        const long long f0 = NextFrame();
        if (c.finger)
            engine.backend().Script({{.frame = f0 + 59, .kind = K::FingerDown, .position = c.at, .finger = 1},
                                     {.frame = f0 + 61, .kind = K::FingerUp, .position = c.at, .finger = 1}});
        else
            engine.ScriptClick(f0 + 59, c.at, 2);
        // Ends with the frame of the lift. A tap that cuts sets its flag by now, but play has not
        // begun: the scroll is hurried, not skipped.
        engine.Frames(62);
        EXPECT_EQ(ctrl->startGamePhase1Ended, c.cuts);
        EXPECT_FALSE(ctrl->gameStarted);
        RunUntilPlaying();
        const long long started = engine->time().frameCount - f0 + 1;
        // About 2.52 s of scroll are left, and at 2.5 times the speed they take about 1 s, the 60
        // frames added here.
        if (c.cuts) {
            // The rest of the scroll (3 s less the ~0.48 s glided) played 2.5 times as fast.
            EXPECT_NEAR(started, 62 + 60, 4);
        } else {
            EXPECT_NEAR(started, 212, 3);
        }
        // The camera has to end at the same place whether or not the scroll was hurried.
        EXPECT_NEAR(camera->transform().position().y, 0, 1e-4f);
        // More than the 6 frames of a swing, so a throw started by the tap would be in the air by
        // now.
        engine.Frames(40);
        // The cutting tap neither aimed nor threw.
        EXPECT_FALSE(ctrl->_usingArrow);
        EXPECT_EQ(LiveFlying(), 0);
        EXPECT_TRUE(ctrl->_loadedBubble);
    }
}

TEST_F(GameplayFixture, LosingTheWindowsFocusPausesPlayButNeverResumesIt) {
    SetLevel(12, 1, 10, 100, 200, 300);
    // One row keeps the way to the start of play short.
    fakeRows = 1;
    Load();
    using K = engine::ScriptedEvent::Kind;
    // Frame 3 falls in the wait before the level starts, when there is no play to pause.
    engine.backend().Script({{.frame = 3, .kind = K::FocusLost}});
    engine.Frames(4);
    EXPECT_FALSE(ctrl->gamePaused) << "before play has begun";

    ASSERT_TRUE(RunUntilPlaying());
    engine.backend().Script({{.frame = NextFrame(), .kind = K::FocusLost}});
    engine.Frames(2);
    EXPECT_TRUE(ctrl->gamePaused);
    EXPECT_TRUE(menus->PauseMenu->activeSelf());
    // Focus loss may only pause. If it toggled as Escape does, this second one would close the
    // menu.
    engine.backend().Script({{.frame = NextFrame(), .kind = K::FocusLost}});
    engine.Frames(40);
    EXPECT_TRUE(ctrl->gamePaused) << "a second focus loss leaves the pause menu open";
    EXPECT_TRUE(menus->PauseMenu->activeSelf());

    engine.ScriptKey(NextFrame(), Key::Escape);
    // Resuming is given 40 frames where pausing is checked after 2, to let the menu close.
    engine.Frames(40);
    ASSERT_FALSE(ctrl->gamePaused);
    // Ends the level, after which a pause must no longer be possible.
    ctrl->AnnounceDefeated();
    engine.backend().Script({{.frame = NextFrame(), .kind = K::FocusLost}});
    engine.Frames(2);
    EXPECT_FALSE(ctrl->gamePaused) << "after the level has ended";
}

TEST_F(GameplayFixture, EscapeTogglesThePauseMenuOnlyWhilePlaying) {
    SetLevel(12, 1, 10, 100, 200, 300);
    fakeRows = 1;
    Load();
    // Falls within the first 30 frames, before play can have started.
    engine.ScriptKey(5, Key::Escape);
    engine.Frames(6);
    EXPECT_FALSE(ctrl->gamePaused) << "before play has begun";

    ASSERT_TRUE(RunUntilPlaying());
    engine.ScriptKey(NextFrame(), Key::Escape);
    engine.Frames(2);
    EXPECT_TRUE(ctrl->gamePaused);
    EXPECT_TRUE(menus->PauseMenu->activeSelf());

    // The same key now has to resume: both the flag and the menu must be back as they were.
    engine.ScriptKey(NextFrame(), Key::Escape);
    engine.Frames(40);
    EXPECT_FALSE(ctrl->gamePaused);
    EXPECT_FALSE(menus->PauseMenu->activeSelf());

    // With the level lost, Escape must leave the pause flag alone.
    ctrl->AnnounceDefeated();
    engine.ScriptKey(NextFrame(), Key::Escape);
    engine.Frames(2);
    EXPECT_FALSE(ctrl->gamePaused) << "after the level has ended";
}
