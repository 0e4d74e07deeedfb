#include <algorithm>
#include <string>

#include "ads/ThirdPartyLibs.h"
#include "audio/AudioHelper.h"
#include "audio/BaseManager.h"
#include "board/IBubbleBoard.h"
#include "bubble/Bubble.h"
#include "gameplay/ArrowController.h"
#include "gameplay/GameplayController.h"
#include "persistence/PlayerPrefs.h"
#include "persistence/ProgressKeys.h"
#include "platform/ads/AdsService.h"
#include "platform/audio/Audio.h"
#include "platform/core/Log.h"
#include "platform/physics/Collider2D.h"
#include "platform/render/TextMesh.h"
#include "platform/skeleton/SkeletonAnimation.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "scenes/GameSceneController.h"
#include "scenes/SceneFixture.h"

using engine::GameObject;
using engine::Ref;

namespace {

bool IsUnder(const GameObject& object, const Ref<GameObject>& ancestor) {
    for (const engine::Transform* t = &object.transform(); t; t = t->parent())
        if (ancestor && &t->gameObject() == ancestor.Get()) return true;
    return false;
}

}  // namespace

class GameSceneTest : public SceneFixture {
protected:
    GameplayController& Ctrl() { return *GameplayController::instance; }
    GameSceneController& Menus() {
        return *engine->ActiveScene().FindObjectOfType<GameSceneController>(true);
    }

    bool RunUntilPlaying(int limit = 900) {
        for (int i = 0; i < limit && !Ctrl().gameStarted; ++i) engine.Frames(1);
        return Ctrl().gameStarted;
    }
};

TEST_F(GameSceneTest, BuildsWithEverySceneValueSet) {
    Load("GameScene");
    GameplayController& c = Ctrl();
    for (bool set : {bool(c.LoadedPosition),
                     bool(c.WaitingPosition),
                     bool(c.touchableArea),
                     bool(c.swapBubbleArea),
                     bool(c.SplitBar),
                     bool(c._shootArrow),
                     bool(c.BubbleRemainBoard),
                     bool(c.SquirrelCounter),
                     bool(c.RECT_ProgressBar),
                     bool(c.RECT_ScoreBoard),
                     bool(c.txtCounter),
                     bool(c.txtScore),
                     bool(c.txtWinScore),
                     bool(c.txtWinHighScore),
                     bool(c.txtEndlessWinScore),
                     bool(c.txtRemain),
                     bool(c.cat),
                     bool(c.Starbar),
                     bool(c.subTextRoot),
                     bool(c.BubblePrefab),
                     bool(c.ModePuzzlePrefab),
                     bool(c.ModeEndlessPrefab),
                     bool(c.starEff),
                     bool(c.subBubbleTextPrefab),
                     bool(c._bubbleBoard),
                     bool(c.gameSceneController)})
        EXPECT_TRUE(set);
    for (int i = 0; i < 3; ++i) {
        ASSERT_TRUE(c.StarTargetFlags[i]);
        ASSERT_TRUE(c.StarDisplay[i]);
        EXPECT_FALSE(c.StarDisplay[i]->activeSelf());
        ASSERT_GE(c.StarTargetFlags[i]->transform().childCount(), 1);
        GameObject& lit = c.StarTargetFlags[i]->transform().GetChild(0)->gameObject();
        EXPECT_FALSE(lit.activeSelf());
        EXPECT_EQ(lit.transform().localScale.x, 0);
    }
    ASSERT_FALSE(c.txtLevelLabels.empty());
    for (const auto& label : c.txtLevelLabels) {
        ASSERT_TRUE(label);
        EXPECT_EQ(label->text, "Level : 920");
    }
    EXPECT_GE(c.SquirrelCounter->transform().childCount(), 3);
    // Freed squirrels' faces fly to the counter at the top of the screen, not to the origin.
    EXPECT_GT(GlobalData::POSITION_STAR_EFFECT.y, 3);
    EXPECT_GT(GlobalData::POSITION_STAR_EFFECT.x, 0);

    ArrowController& arrow = *c._shootArrow;
    EXPECT_TRUE(arrow.DotObject && arrow.extender && arrow.startPoint && arrow.gameplayController);
    EXPECT_EQ(arrow.colorPack.size(), 10u);
    EXPECT_EQ(static_cast<int>(arrow.ArrowParts.size()), arrow.lengthNormal);
    for (const char* state : {"state1", "state2", "state3", "state4"})
        EXPECT_NE(c.cat->skeletonData->FindAnimation(state), nullptr) << state;

    GameSceneController& m = Menus();
    EXPECT_EQ(m.gamePlayController.Get(), &c);
    for (bool set : {bool(m.PauseMenu), bool(m.WinMenu), bool(m.EndlessWinMenu), bool(m.LoseMenu),
                     bool(m.OptionMenu), bool(m.PauseButton)})
        EXPECT_TRUE(set);
    EXPECT_EQ(GlobalData::COUNT_NUMBER_SHOW_INTERSTITIAL, 1);
}

TEST_F(GameSceneTest, PauseButtonOpensAndEscapeClosesThePauseMenu) {
    Load("GameScene");
    ASSERT_TRUE(RunUntilPlaying());
    GameSceneController& m = Menus();
    Click({442, 40});  // the pause button, top right
    EXPECT_TRUE(Ctrl().gamePaused);
    EXPECT_TRUE(m.PauseMenu->activeSelf());
    EXPECT_FALSE(m.PauseButton->enabled());
    engine.Frames(40);
    EXPECT_NEAR(m.PauseMenu->transform().localScale.x, 1, 1e-3);

    PressEscape();
    EXPECT_TRUE(Ctrl().gamePaused) << "play resumes when the closing pop-up has shrunk";
    engine.Frames(40);
    EXPECT_FALSE(Ctrl().gamePaused);
    EXPECT_FALSE(m.PauseMenu->activeSelf());
    EXPECT_TRUE(m.PauseButton->enabled());

    // The back key while the menu is closing closes it again: it still ends closed.
    m.PauseGame();
    engine.Frames(40);
    PressEscape();
    engine.Frames(10);
    PressEscape();
    EXPECT_TRUE(Ctrl().gamePaused);
    engine.Frames(40);
    EXPECT_FALSE(Ctrl().gamePaused);
    EXPECT_FALSE(m.PauseMenu->activeSelf());
    EXPECT_TRUE(m.PauseButton->enabled());
}

TEST_F(GameSceneTest, BackKeyFromTheSettingsPanelClosesTheWholePauseScreen) {
    Load("GameScene");
    ASSERT_TRUE(RunUntilPlaying());
    GameSceneController& m = Menus();
    m.PauseGame();
    m.OpenSetting();
    EXPECT_FALSE(m.PauseMenu->activeSelf());
    EXPECT_TRUE(m.OptionMenu->activeSelf());
    PressEscape();
    engine.Frames(40);
    EXPECT_FALSE(Ctrl().gamePaused);
    EXPECT_FALSE(m.OptionMenu->activeSelf());
    EXPECT_FALSE(m.PauseMenu->activeSelf());
}

TEST_F(GameSceneTest, InterstitialIsOfferedInEverySecondGameOnTheWayOutOfAFinishedLevel) {
    enum class Way { Restart, Home, Next };
    struct Case {
        int game;
        bool endless;
        bool ended;
        Way way;
        bool shows;
        const char* what;
    };
    const Case cases[] = {
        {1, false, true, Way::Restart, false, "the first game offers nothing"},
        {2, false, true, Way::Restart, true, "restarting the second game after its end"},
        {2, false, false, Way::Restart, false, "restarting from the pause menu"},
        {2, false, false, Way::Home, false, "going home before the end"},
        {2, false, true, Way::Home, true, "going home after the end"},
        {3, false, true, Way::Next, false, "an odd game"},
        {2, true, false, Way::Next, true, "every next endless stage of an even game"},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        engine::ads::SetProvider(engine::ads::ProviderKind::Demo);
        GlobalData::COUNT_NUMBER_SHOW_INTERSTITIAL = k.game - 1;
        GlobalData::gameMode =
            k.endless ? GlobalData::GameMode::ENDLESS_MODE : GlobalData::GameMode::PUZZLE_MODE;
        GlobalData::SetCurrentLevel(k.endless ? 1 : kLevel);
        Load("GameScene");
        // The ads controller outlives scenes: a shown interstitial stays spent until asked anew.
        ASSERT_TRUE(ThirdPartyLibs::instance);
        if (!ThirdPartyLibs::instance->interstitial->IsLoaded())
            ThirdPartyLibs::instance->reqestInterstitial();
        engine.Frames(2);
        ASSERT_TRUE(ThirdPartyLibs::instance->interstitial->IsLoaded());
        Ctrl().gameEnded = k.ended;
        if (k.way == Way::Restart) Menus().RestartLevel();
        if (k.way == Way::Home) Menus().GoToHomeScene();
        if (k.way == Way::Next) Menus().NextLevel();
        auto* ads = engine->GetService<engine::ads::AdsService>();
        EXPECT_EQ(ads->fullScreenOpen(), k.shows);
        ads->CloseFullScreen();
        engine.Frames(2);
    }
}

// Next leaves an even game through the way home, which offers again: that second offer finds
// the ad showing and leaves it alone, so the ad opens and closes as one.
TEST_F(GameSceneTest, NextLevelInAnEvenGameShowsOneInterstitialAndQueuesTheNextLevelsDialog) {
    engine::ads::SetProvider(engine::ads::ProviderKind::Demo);
    GlobalData::COUNT_NUMBER_SHOW_INTERSTITIAL = 1;
    Load("GameScene");
    const engine::ads::InterstitialAd* shown = ThirdPartyLibs::instance->interstitial.get();
    engine::LogCapture log;
    Ctrl().gameEnded = true;
    Menus().NextLevel();
    auto* ads = engine->GetService<engine::ads::AdsService>();
    EXPECT_TRUE(ads->fullScreenOpen());
    EXPECT_EQ(ThirdPartyLibs::instance->interstitial.get(), shown) << "the ad on show is kept";
    EXPECT_TRUE(LevelSelectController::needShowPlayDialog);
    EXPECT_EQ(LevelSelectController::QueuedLevel, 120) << "level 921 is past the last level";
    engine.Frames(1);
    EXPECT_EQ(ActiveScene(), "LevelSelect");
    ads->CloseFullScreen();
    engine.Frames(2);
    EXPECT_TRUE(log.Contains("HandleInterstitialOpened event received"));
    EXPECT_TRUE(log.Contains("HandleInterstitialClosed event received"));
}

TEST_F(GameSceneTest, WinMenuShowsTheScoreAndTheBestScore) {
    Utilities::PlayerPrefs::SetInt(ProgressKeys::LevelHighScoreKey(kLevel), 5000);
    Load("GameScene");
    ASSERT_TRUE(RunUntilPlaying());
    GameplayController& c = Ctrl();
    c.CurrentScore = 1234;
    c.AnnounceVictory();
    GameSceneController& m = Menus();
    for (int i = 0; i < 900 && !m.WinMenu->activeSelf(); ++i) engine.Frames(1);
    ASSERT_TRUE(m.WinMenu->activeSelf());
    EXPECT_TRUE(IsUnder(c.txtWinScore->gameObject(), m.WinMenu));
    EXPECT_TRUE(IsUnder(c.txtWinHighScore->gameObject(), m.WinMenu));
    EXPECT_EQ(c.txtWinScore->text, "Score: " + std::to_string(c.CurrentScore));
    EXPECT_EQ(c.txtWinHighScore->text, "Highscore: 5000");
    engine.Frames(60);
    EXPECT_TRUE(c.StarDisplay[0]->activeSelf());
    EXPECT_FALSE(c.StarDisplay[1]->activeSelf());
    EXPECT_FALSE(m.PauseButton->interactable);
}

// A keyboard or a pad alone gets through every panel: the arrows move a visible focus, Enter
// or A presses it, Escape or B goes back.
TEST_F(GameSceneTest, KeysAndThePadWalkThePauseAndWinPanels) {
    Load("GameScene");
    ASSERT_TRUE(RunUntilPlaying());
    GameSceneController& m = Menus();
    auto key = [this](engine::Key k) {
        engine.ScriptKey(engine->time().frameCount + 1, k);
        engine.Frames(2);
    };
    auto pad = [this](engine::PadButton b) {
        using K = engine::ScriptedEvent::Kind;
        const long long f = engine->time().frameCount + 1;
        engine.backend().Script({{.frame = f, .kind = K::PadButtonDown, .button = b},
                                 {.frame = f + 1, .kind = K::PadButtonUp, .button = b}});
        engine.Frames(2);
    };
    auto ring = [](const Ref<GameObject>& menu) {
        const engine::Transform* found = menu->transform().Find("Panel");
        const engine::Transform* r = found ? found->Find("FocusRing") : nullptr;
        return r && r->gameObject().activeSelf();
    };

    pad(engine::PadButton::Start);
    ASSERT_TRUE(Ctrl().gamePaused);
    engine.Frames(40);
    EXPECT_TRUE(ring(m.PauseMenu)) << "opened by a button, the menu shows its focus (on Resume) at once";
    key(engine::Key::Down);
    key(engine::Key::Down);  // Restart, then Settings
    pad(engine::PadButton::A);
    EXPECT_TRUE(m.OptionMenu->activeSelf()) << "A pressed Settings";
    // From Sound: music and effects (switch, softer, louder each); Language; Show Tips Again; Back.
    for (int i = 0; i < 9; ++i) key(engine::Key::Right);
    key(engine::Key::Enter);
    EXPECT_TRUE(m.PauseMenu->activeSelf()) << "Back returns to the pause panel";
    pad(engine::PadButton::B);
    engine.Frames(40);
    ASSERT_FALSE(Ctrl().gamePaused);

    Ctrl().AnnounceVictory();
    for (int i = 0; i < 900 && !m.WinMenu->activeSelf(); ++i) engine.Frames(1);
    ASSERT_TRUE(m.WinMenu->activeSelf());
    engine.Frames(60);
    key(engine::Key::Right);  // the focus shows on Next, where it starts
    key(engine::Key::Right);  // Home
    key(engine::Key::Left);
    key(engine::Key::Left);  // Restart
    key(engine::Key::Space);
    engine.Frames(2);
    EXPECT_EQ(ActiveScene(), "GameScene");
    EXPECT_FALSE(GameplayController::instance->gameEnded) << "Restart began the level again";
}

TEST_F(GameSceneTest, TheAimGuideAndItsMirroredRowShowOnlyWhileThePlayerAims) {
    Load("GameScene");
    GameplayController& c = Ctrl();
    ArrowController& arrow = *c._shootArrow;
    engine.Frames(30);
    ASSERT_FALSE(c.gameStarted) << "still scrolling in";
    EXPECT_FALSE(arrow.gameObject().activeInHierarchy());
    EXPECT_FALSE(arrow.extender->activeInHierarchy());

    ASSERT_TRUE(RunUntilPlaying());
    for (int i = 0; i < 60 && !(c._loadedBubble && !c._loadedBubble->isMoving); ++i) engine.Frames(1);
    ASSERT_TRUE(c._loadedBubble);
    // Low and to the left: the row reaches the left wall below the field and bounces.
    engine.ScriptClick(engine->time().frameCount + 1, {240 - 150, 400 + 120}, 3);
    engine.Frames(2);
    EXPECT_TRUE(arrow.gameObject().activeInHierarchy());
    EXPECT_EQ(arrow.NeedExtend(), -1);
    EXPECT_TRUE(arrow.extender->activeInHierarchy());

    engine.Frames(12);
    ASSERT_EQ(c._flyingBubbles.size(), 1u) << "the lift threw";
    EXPECT_FALSE(arrow.gameObject().activeInHierarchy());
    EXPECT_FALSE(arrow.extender->activeInHierarchy()) << "no mirrored dots left on the field";
}

// Home -> Endless -> a lost run -> its lose menu -> home, once with the mouse and once with
// the keys; the second home screen shows the record of the stage won in between.
TEST_F(GameSceneTest, EndlessRunsFromTheHomeScreenToTheLoseMenuAndBack) {
    struct Way {
        bool keys;
    };
    for (const Way way : {Way{false}, Way{true}}) {
        Load("HomeScene");
        // No record yet on the first visit, so no best score under the button.
        const bool hasBest = engine->ActiveScene().Find("Canvas")->transform().Find("txtEndlessBest");
        EXPECT_EQ(hasBest, way.keys);
        if (way.keys) {
            engine.ScriptKey(engine->time().frameCount + 1, engine::Key::Right);  // Play -> Endless
            engine.Frames(2);
            engine.ScriptKey(engine->time().frameCount + 1, engine::Key::Enter);
            engine.Frames(3);
        } else {
            Click({240 + 112, 400 + 10});  // the Endless button
        }
        ASSERT_EQ(ActiveScene(), "GameScene");
        EXPECT_EQ(GlobalData::gameMode, GlobalData::GameMode::ENDLESS_MODE);
        EXPECT_EQ(GlobalData::GetCurrentLevel(), 1);
        ASSERT_TRUE(RunUntilPlaying());
        EXPECT_TRUE(Ctrl().SplitBar->activeSelf());
        EXPECT_FALSE(Ctrl().BubbleRemainBoard->activeSelf());
        EXPECT_FALSE(Ctrl().SquirrelCounter->activeSelf());

        if (!way.keys) {
            // A stage won on the way: the record that the home screen will show.
            Ctrl().CurrentScore = 200000;
            Ctrl()._bubbleBoard->needUpdateBoard = true;
            engine.Frames(200);
            ASSERT_TRUE(Menus().EndlessWinMenu->activeSelf());
            Click({240, 400 + 70});  // Next Stage
            EXPECT_FALSE(Ctrl().gameEnded);
            EXPECT_EQ(GlobalData::GetCurrentLevel(), 2);
        }
        // The field sinks below the danger line and stays there for ten seconds.
        engine::Transform& board = Ctrl()._bubbleBoard->transform();
        board.SetPosition({board.position().x, -2, 0});
        engine.Frames(600 + 150);
        ASSERT_TRUE(Menus().LoseMenu->activeSelf());
        engine::Transform* best = Menus().LoseMenu->transform().Find("Panel")->Find("txtLoseBest");
        ASSERT_NE(best, nullptr);
        EXPECT_EQ(best->gameObject().GetComponent<engine::Text>()->text, "Best: 200000");
        engine::Transform* title = Menus().LoseMenu->transform().Find("Panel")->Find("Title");
        EXPECT_EQ(title->gameObject().GetComponent<engine::Text>()->text, "Game Over");
        if (way.keys)
            PressEscape();
        else
            Click({240, 400 + 152});  // the home button
        engine.Frames(2);
        ASSERT_EQ(ActiveScene(), "HomeScene");
    }
    // The home screen shows the record under the Endless button.
    engine::GameObject* canvas = engine->ActiveScene().Find("Canvas");
    ASSERT_NE(canvas, nullptr);
    engine::Transform* best = canvas->transform().Find("txtEndlessBest");
    ASSERT_NE(best, nullptr);
    EXPECT_EQ(best->gameObject().GetComponent<engine::Text>()->text, "Best: 200000");
}

// The record is written when a stage is won: a run lost before that has no best to show.
TEST_F(GameSceneTest, AnEndlessRunLostBeforeAnyRecordShowsNoBest) {
    GlobalData::gameMode = GlobalData::GameMode::ENDLESS_MODE;
    GlobalData::SetCurrentLevel(1);
    Load("GameScene");
    ASSERT_TRUE(RunUntilPlaying());
    Ctrl().CurrentScore = 1430;
    Ctrl().AnnounceDefeated();
    engine.Frames(200);
    ASSERT_TRUE(Menus().LoseMenu->activeSelf());
    engine::Transform* panel = Menus().LoseMenu->transform().Find("Panel");
    EXPECT_EQ(panel->Find("txtLoseScore")->gameObject().GetComponent<engine::Text>()->text,
              "Score: " + std::to_string(Ctrl().CurrentScore));
    EXPECT_EQ(panel->Find("txtLoseBest")->gameObject().GetComponent<engine::Text>()->text, "");
}

// The catalogue starts with the first scene (the loading scene in the game); here a first
// game does that, and its music is the first to fade out.
TEST_F(GameSceneTest, MusicFadesOverBetweenTheMenusAndTheGame) {
    Load("GameScene");
    const Ref<GameObject> firstGame = BaseManager::globalGameMusic;
    ASSERT_TRUE(firstGame);
    EXPECT_EQ(firstGame->name, "Audio-GameMusic");
    engine.Frames(150);
    EXPECT_EQ(firstGame->GetComponent<engine::AudioSource>()->volume, 1);

    Load("HomeScene");
    const Ref<GameObject> menu = BaseManager::globalMenuMusic;
    ASSERT_TRUE(menu);
    EXPECT_EQ(menu->name, "Audio-MenuMusic");
    EXPECT_TRUE(firstGame) << "still fading out";
    engine.Frames(60);
    EXPECT_FALSE(firstGame);
    engine.Frames(90);
    EXPECT_EQ(menu->GetComponent<engine::AudioSource>()->volume, 1);

    Load("LevelSelect");
    EXPECT_TRUE(BaseManager::globalMenuMusic == menu) << "the same menu music goes on";
    Load("GameScene");
    ASSERT_TRUE(BaseManager::globalGameMusic);
    EXPECT_FALSE(BaseManager::globalGameMusic == firstGame);
    EXPECT_TRUE(menu);
    engine.Frames(60);
    EXPECT_FALSE(menu);
}

// A tap that cuts the intro scroll short stops the controller's sequences; the music fades run
// on the music objects themselves, so the menu music still fades out and goes, and the map
// brings it back at full volume.
TEST_F(GameSceneTest, MusicFadesSurviveATapThatCutsTheIntroShort) {
    Load("LevelSelect");
    engine.Frames(150);
    const Ref<GameObject> menu = BaseManager::globalMenuMusic;
    ASSERT_TRUE(menu);
    EXPECT_EQ(menu->GetComponent<engine::AudioSource>()->volume, 1);

    Load("GameScene");
    for (int i = 0; i < 60 && !Ctrl().allLoadingDone; ++i) engine.Frames(1);
    engine.Frames(5);
    Click({240, 300});  // in the aiming area, half a second into the level
    ASSERT_TRUE(Ctrl().startGamePhase1Ended);
    engine.Frames(90);
    EXPECT_FALSE(menu) << "the menu music faded out and went";
    ASSERT_TRUE(BaseManager::globalGameMusic);
    engine.Frames(90);
    EXPECT_EQ(BaseManager::globalGameMusic->GetComponent<engine::AudioSource>()->volume, 1);

    Load("LevelSelect");
    engine.Frames(150);
    const Ref<GameObject> back = BaseManager::globalMenuMusic;
    ASSERT_TRUE(back);
    EXPECT_EQ(back->GetComponent<engine::AudioSource>()->volume, 1);

    // Out to a game and straight back: the map's fade-in takes over the running fade-out.
    Load("GameScene");
    engine.Frames(20);
    Load("LevelSelect");
    engine.Frames(150);
    EXPECT_TRUE(BaseManager::globalMenuMusic == back);
    ASSERT_TRUE(back);
    EXPECT_EQ(back->GetComponent<engine::AudioSource>()->volume, 1);
}

// A scene's music left silent or half faded (its fade cut off by an earlier scene) is faded in
// again when a scene that plays it opens; one at full volume goes on untouched. (The fixture has
// no sound files, so the volumes are what can be seen.)
TEST_F(GameSceneTest, AScenesMusicThatIsNotAtFullVolumeIsFadedIn) {
    struct Case {
        const char* scene;
        Ref<GameObject>* music;
        const char* name;
        float volume;
    };
    const Case cases[] = {
        {"HomeScene", &BaseManager::globalMenuMusic, "Audio-MenuMusic", 0},
        {"LevelSelect", &BaseManager::globalMenuMusic, "Audio-MenuMusic", 0.3f},
        {"GameScene", &BaseManager::globalGameMusic, "Audio-GameMusic", 0.2f},
        {"HomeScene", &BaseManager::globalMenuMusic, "Audio-MenuMusic", 1},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(std::string(k.scene) + " " + std::to_string(k.volume));
        Load("HomeScene");
        engine.Frames(150);
        Load("GameScene");
        engine.Frames(150);
        BaseManager* sounds = BaseManager::GetInstance();
        if (!*k.music)
            *k.music =
                AudioHelper::CreateGetFadeAudioObject(sounds->menuMusic, true, sounds->fadeClip, k.name);
        const Ref<GameObject> left = *k.music;
        auto* source = left->GetComponent<engine::AudioSource>();
        source->volume = k.volume;

        Load(k.scene);
        engine.Frames(2);
        if (k.volume == 1) {
            EXPECT_EQ(source->volume, 1) << "no new fade";
        }
        engine.Frames(150);
        EXPECT_TRUE(*k.music == left) << "the same object goes on";
        EXPECT_EQ(source->volume, 1);
    }
}

// A level with no file, or a file with no bubble, cannot be played: the game screen says so
// and leads back to the map. Nothing is won and nothing is written for it.
TEST_F(GameSceneTest, AMissingLevelSaysSoLeadsBackToTheMapAndRecordsNothing) {
    struct Case {
        int level;
        const char* what;
    };
    const Case cases[] = {{927, "no level file"}, {925, "a level file with no bubble"}};
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        GlobalData::SetCurrentLevel(k.level);
        GlobalData::LevelRequire[k.level] = 1;
        GlobalData::StarTarget[k.level] = {3, 1000, 2000, 3000};
        engine::LogCapture log;
        Load("GameScene");
        engine.Frames(300);
        GameplayController& c = Ctrl();
        GameSceneController& m = Menus();
        const std::string message = "Level " + std::to_string(k.level) + " is missing from this installation";
        EXPECT_TRUE(log.Contains(message));
        ASSERT_TRUE(m.MissingLevelMenu);
        EXPECT_TRUE(m.MissingLevelMenu->activeSelf());
        ASSERT_TRUE(m.txtMissingLevel);
        std::string shown = m.txtMissingLevel->text;
        std::replace(shown.begin(), shown.end(), '\n', ' ');
        EXPECT_EQ(shown, message);
        EXPECT_FALSE(c.gameStarted);
        EXPECT_EQ(c.ResultText(), "playing");
        EXPECT_FALSE(m.WinMenu->activeSelf());
        EXPECT_FALSE(c._loadedBubble || c._waitingBubble);

        Click({240, 400 + 60});  // the panel's button
        engine.Frames(1);
        EXPECT_EQ(ActiveScene(), "LevelSelect");
        for (const std::string& key :
             {ProgressKeys::LevelStarKey(k.level), ProgressKeys::LevelHighScoreKey(k.level),
              ProgressKeys::LevelUnlockedKey(k.level + 1)})
            EXPECT_FALSE(Utilities::PlayerPrefs::HasKey(key)) << key;
        EXPECT_EQ(LevelSelectController::NewUnlockedLevel, -1);
    }
}
