/*
 * Plays the home scene with scripted keys and clicks and checks what follows: scene changes, the
 * quit question, the moving decoration and the sound switch. Each test loads the scene itself and
 * looks its objects up in the active scene. Quitting shows only as a flag on the engine, so frames
 * can still run afterwards; a check that nothing has quit must therefore come before the step that
 * does. The sound state reaches the next scene through the saved preferences.
 */
#include <string>

#include "decor/CustomToggle.h"
#include "decor/PandaRandomAnim.h"
#include "decor/ParallaxScrolling.h"
#include "persistence/PlayerPrefs.h"
#include "persistence/ProgressKeys.h"
#include "platform/audio/Audio.h"
#include "platform/ui/Button.h"
#include "platform/ui/FocusGroup.h"
#include "platform/ui/RectTransform.h"
#include "scenes/HomeScene.h"
#include "scenes/SceneFixture.h"

using engine::Vec2;
using Utilities::PlayerPrefs;

class HomeSceneTest : public SceneFixture {
protected:
    // Canvas y counts upwards and click y downwards on a screen 800 high, so the centre is
    // flipped: a box at y 100 with height 40 has its centre at 120 and is clicked at 680. The
    // object needs a RectTransform.
    static Vec2 ScreenCentre(const engine::GameObject& object) {
        engine::Rect r = object.GetComponent<engine::RectTransform>()->ScaledCanvasRect();
        return {r.x + r.w / 2, 800 - (r.y + r.h / 2)};
    }
    // Looked up again on each call, because loading another scene brings another toggle and a kept
    // reference would point at the old one.
    CustomToggle& Sound() { return *engine->ActiveScene().FindObjectOfType<CustomToggle>(true); }
};

TEST_F(HomeSceneTest, EnterStartsPuzzleModeAndTheBackKeyQuits) {
    Load("HomeScene");
    engine.ScriptKey(engine->time().frameCount + 1, engine::Key::Enter);
    engine.Frames(2);
    EXPECT_EQ(ActiveScene(), "LevelSelect");

    // Enter has left for the level map, so the home scene is loaded again. The flag is checked
    // before Escape to show that it is this key that sets it.
    Load("HomeScene");
    EXPECT_FALSE(engine->quitRequested());
    PressEscape();
    EXPECT_TRUE(engine->quitRequested());
}

TEST_F(HomeSceneTest, TheQuitButtonAsksFirstAndPlayPulses) {
    Load("HomeScene");
    auto* home = engine->ActiveScene().FindObjectOfType<HomeScene>();
    ASSERT_NE(home, nullptr);
    const engine::GameObject* quit = engine->ActiveScene().Find("QuitButton");
    ASSERT_NE(quit, nullptr);
    Click(ScreenCentre(*quit));
    EXPECT_FALSE(engine->quitRequested());
    ASSERT_TRUE(home->quitConfirm->activeSelf()) << "\"Quit Bubblegrove?\"";
    // The answers sit on either side of the centre line x = 240: No at (316, 440) and Yes at (164,
    // 440).
    Click({240 + 76, 400 + 40});  // No
    EXPECT_FALSE(home->quitConfirm->activeSelf());
    EXPECT_FALSE(engine->quitRequested());
    Click(ScreenCentre(*quit));
    Click({240 - 76, 400 + 40});  // Yes
    EXPECT_TRUE(engine->quitRequested());

    const engine::GameObject& play = home->btnPuzzle->gameObject();
    // Copied by value, since `play` refers to the live object whose scale changes while the frames
    // run.
    const float before = play.transform().localScale.x;
    engine.Frames(20);
    EXPECT_NE(play.transform().localScale.x, before) << "Play breathes";
}

TEST_F(HomeSceneTest, TheQuitQuestionAnswersTheKeys) {
    Load("HomeScene");
    auto* home = engine->ActiveScene().FindObjectOfType<HomeScene>();
    ASSERT_NE(home, nullptr);
    // The key is set for the coming frame and two frames run, so each press is handled before the
    // next one is scripted.
    auto key = [this](engine::Key k) {
        engine.ScriptKey(engine->time().frameCount + 1, k);
        engine.Frames(2);
    };
    // Presses only Enter, so it relies on the focus being on Quit already, both the first time and
    // after each No.
    auto ask = [&] {
        key(engine::Key::Enter);
        ASSERT_TRUE(home->quitConfirm->activeSelf()) << "the focus stays on Quit";
    };
    // Enter would press Play: the ring is on it from the start.
    EXPECT_TRUE(home->homeKeys->ringShown());
    EXPECT_EQ(home->homeKeys->Focused(), home->btnPuzzle.Get());
    key(engine::Key::Down);  // Play -> Endless -> Create -> Quit
    key(engine::Key::Down);
    key(engine::Key::Down);
    ask();
    EXPECT_FALSE(engine->quitRequested()) << "the Enter that asked does not answer";
    EXPECT_TRUE(home->quitConfirm->GetComponent<engine::FocusGroup>()->ringShown())
        << "asked by a key, the question shows its focus (on No) at once";

    key(engine::Key::Enter);  // the focus starts on No
    EXPECT_FALSE(home->quitConfirm->activeSelf());
    EXPECT_FALSE(engine->quitRequested());

    ask();
    // On the bare home scene Escape quits at once; with the question open it must only close it,
    // which is why the flag is checked again below.
    PressEscape();
    engine.Frames(1);
    EXPECT_FALSE(home->quitConfirm->activeSelf()) << "Escape answers No";
    EXPECT_FALSE(engine->quitRequested());

    ask();
    // Moving to Yes must not answer by itself; the flag stays false until Enter.
    key(engine::Key::Left);  // from No (where it opens again) to Yes
    EXPECT_FALSE(engine->quitRequested());
    key(engine::Key::Enter);
    EXPECT_TRUE(engine->quitRequested());
}

TEST_F(HomeSceneTest, TheDecorationMovesAndTheCatIdles) {
    Load("HomeScene");
    auto drifters = engine->ActiveScene().FindObjectsOfType<ParallaxScrolling>();
    ASSERT_GE(drifters.size(), 4u);
    // Positions are stored in the order of `drifters`, so the loop after the frames can compare
    // them by index. Movement along one axis is enough to pass.
    std::vector<Vec2> before;
    for (auto* d : drifters)
        before.push_back(d->gameObject().GetComponent<engine::RectTransform>()->anchoredPosition);
    engine.Frames(60);
    for (size_t i = 0; i < drifters.size(); ++i)
        EXPECT_NE(drifters[i]->gameObject().GetComponent<engine::RectTransform>()->anchoredPosition,
                  before[i]);
    auto* cat = engine->ActiveScene().FindObjectOfType<PandaRandomAnim>();
    ASSERT_NE(cat, nullptr);
    // Checks only that the cat has its skeleton animation; no poses are compared.
    EXPECT_TRUE(cat->skeletonAnim);
}

TEST_F(HomeSceneTest, TheSoundButtonSwitchesTheSameRecordAsTheGamesOwn) {
    Load("HomeScene");
    // An ASSERT, because the checks below only mean something when the press starts from on.
    ASSERT_TRUE(Sound().toggleState) << "sound is on by default";
    Click(ScreenCentre(Sound().gameObject()));
    EXPECT_FALSE(Sound().toggleState);
    EXPECT_FALSE(Sound().OnGroup->activeSelf());
    EXPECT_TRUE(Sound().OffGroup->activeSelf());
    PlayerPrefs::Unload();  // read back from the file: the press was flushed
    // The default is the opposite of what is expected, so a missing key would read as true and
    // fail; the false has to come from the stored record.
    EXPECT_FALSE(PlayerPrefs::GetBool(ProgressKeys::AUDIO_ENABLE, true));

    // The map's button shows the same switch, and so would the game's.
    Load("LevelSelect");
    // This is the map's own toggle, which has not been pressed yet, so its state can only come
    // from the saved switch.
    EXPECT_FALSE(Sound().toggleState);
    engine.Frames(110);  // past the loading cover
    Click(ScreenCentre(Sound().gameObject()));
    // The default is turned round here for the same reason: only a stored true passes.
    EXPECT_TRUE(PlayerPrefs::GetBool(ProgressKeys::AUDIO_ENABLE, false));
}
