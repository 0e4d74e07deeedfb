/*
 * Builds the home screen and answers its buttons and Escape. BuildHomeScene creates the component
 * before the widgets, so that the button callbacks can capture a Ref to it, and fills in its
 * fields as the widgets are made. Two focus groups share the keyboard: AskToQuit turns the home
 * group off while the question's own group is up. The ways to another scene call
 * BranchPairSetup::ResetAllValue first and then load the scene by name.
 */
#include "scenes/HomeScene.h"

#include "ads/ThirdPartyLibs.h"
#include "audio/BaseManager.h"
#include "level/GlobalData.h"
#include "platform/engine/Engine.h"
#include "platform/input/Input.h"
#include "platform/resources/Translation.h"
#include "platform/ui/Button.h"
#include "platform/ui/FocusGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "scenes/BranchPairSetup.h"
#include "scenes/ButtonPulse.h"
#include "scenes/EditorTexts.h"
#include "scenes/FpsOverlay.h"
#include "scenes/HomeDecor.h"
#include "scenes/HomeEndlessEntry.h"
#include "scenes/MenuMusic.h"
#include "scenes/SaveNotice.h"
#include "scenes/SoundToggle.h"
#include "scenes/UiFactory.h"

using namespace engine;

void HomeScene::Awake() {
    MenuMusic::SwitchTo();
}

void HomeScene::Start() {
    // Without a ThirdPartyLibs instance the screen starts with no banner.
    if (ThirdPartyLibs::instance) ThirdPartyLibs::instance->showBanner();
    // DataLoaded keeps the tables from being loaded again when the player comes back to this
    // screen.
    if (!GlobalData::DataLoaded) StartSequence(LoadData());
}

Sequence HomeScene::LoadData() {
    GlobalData::LoadLevelData();
    co_await WaitSeconds(1);
}

void HomeScene::Update() {
    // Escape (the pad's B) quits at once, or answers No while the question shows.
    if (!Input::GetKeyDown(Key::Escape)) return;
    // Tested before quitting, or Escape would close the whole game from behind the open question.
    if (quitConfirm && quitConfirm->activeSelf()) {
        AskToQuit(false);
        return;
    }
    QuitGame();
}

void HomeScene::GotoLevelScene() {
    BranchPairSetup::ResetAllValue();
    SceneManager::LoadScene("LevelSelect");
}

void HomeScene::StartEndlessMode() {
    BranchPairSetup::ResetAllValue();
    // GlobalData carries the choice across the scene change, so mode and level are set before
    // LoadScene.
    GlobalData::gameMode = GlobalData::GameMode::ENDLESS_MODE;
    GlobalData::SetCurrentLevel(1);
    SceneManager::LoadScene("GameScene");
}

void HomeScene::QuitGame() {
    Application::Quit();
}

void HomeScene::AskToQuit(bool ask) {
    if (quitConfirm) {
        quitConfirm->SetActive(ask);
        // Each time it opens on No.
        auto* keys = quitConfirm->GetComponent<FocusGroup>();
        // No is last in the list that BuildQuitConfirm hands to AddMenuFocus, hence back(). A
        // button added after it would take the opening focus, and with it the answer Enter gives.
        if (ask && keys && !keys->buttons.empty() && keys->buttons.back()) keys->Focus(*keys->buttons.back());
    }
    // Enabled again in the frame of the answer, the home group lets that key pass.
    if (homeKeys) homeKeys->SetEnabled(!ask);
}

namespace {

// Builds the question hidden; AskToQuit shows it. The callbacks test their Ref to the component
// before they use it.
GameObject& BuildQuitConfirm(Scene& scene, const Ref<HomeScene>& home) {
    // Over everything on the home screen; the shade makes it modal.
    GameObject& confirm = CreateCanvas(scene, "QuitConfirm", 5);
    CreateDimmer(scene, confirm);
    Image& panel = CreateImage(scene, confirm, {.name = "Panel", .size = {340, 220}}, "art/panel.svg");
    CreateText(scene, panel.gameObject(), {.name = "Question", .position = {0, 42}, .size = {320, 50}},
               {.text = Tr("Quit Bubblegrove?"),
                .fontSize = 28,
                .color = Color{0.85f, 0.38f, 0.08f, 1},
                .outline = false,
                .display = true});
    Button& yes = CreateButton(scene, panel.gameObject(),
                               {.name = "YesButton", .position = {-76, -40}, .size = {130, 58}},
                               "art/button_red.svg", Tr("Yes"), [home] {
                                   if (home) home->QuitGame();
                               });
    Button& no = CreateButton(scene, panel.gameObject(),
                              {.name = "NoButton", .position = {76, -40}, .size = {130, 58}},
                              "art/button_green.svg", Tr("No"), [home] {
                                  if (home) home->AskToQuit(false);
                              });
    // The arrows walk Yes and No, Enter presses; the focus starts on the harmless answer.
    AddMenuFocus(scene, confirm, {&yes, &no}, &no).firstKeyShowsFocus = false;  // Left is Yes at once
    // Inactive until the Quit button asks, which is also what lets Update tell by activeSelf
    // whether the question is open.
    confirm.SetActive(false);
    return confirm;
}

}  // namespace

void BuildHomeScene(Scene& scene) {
    CreateMainCamera(scene);
    CreateBaseManager(scene);
    EnsureThirdPartyLibs(scene);
    EnsureFpsOverlay(scene);
    // Made before the canvas: the callbacks below capture self, and the fields of home are set as
    // each widget appears.
    auto& home = scene.CreateObject("HomeScene").AddComponent<HomeScene>();
    Ref<HomeScene> self(home);
    BuildHomeBackground(scene);
    BuildIdleCat(scene);
    GameObject& canvas = CreateCanvas(scene, "Canvas");
    BuildFallingStars(scene, canvas);
    BuildDrifters(scene, canvas);
    Image& title = CreateImage(scene, canvas,
                               {.name = "Title",
                                .anchorMin = {0.5f, 1},
                                .anchorMax = {0.5f, 1},
                                .position = {0, -200},
                                .size = {400, 200}},
                               "art/title.svg");
    AddTitleIntro(scene, title.gameObject());
    home.btnPuzzle =
        &CreateButton(scene, canvas, {.name = "PlayButton", .position = {-112, -10}, .size = {200, 72}},
                      "art/button_green.svg", Tr("Play"), [self] {
                          if (self) self->GotoLevelScene();
                      });
    // Play and Endless are 200 wide and centred at x = -112 and 112, which leaves 24 pixels
    // between them.
    home.btnEndless = &BuildEndlessEntry(scene, canvas, {.position = {112, -10}}, [self] {
        if (self) self->StartEndlessMode();
    });
    Button& create =
        CreateButton(scene, canvas, {.name = "CreateButton", .position = {0, -110}, .size = {180, 63}},
                     "art/button_blue.svg", Tr(EditorTexts::CREATE), [] {
                         // Needs nothing from HomeScene, so unlike its neighbours this callback
                         // captures no Ref.
                         BranchPairSetup::ResetAllValue();
                         SceneManager::LoadScene("MadeLevels");
                     });
    Button& quit =
        CreateButton(scene, canvas, {.name = "QuitButton", .position = {0, -200}, .size = {180, 63}},
                     "art/button_red.svg", Tr("Quit"), [self] {
                         if (self) self->AskToQuit(true);
                     });
    home.btnPuzzle->gameObject().AddComponent<ButtonPulse>();
    // Takes self rather than the component, so that Yes and No hold a Ref like the other buttons.
    home.quitConfirm = &BuildQuitConfirm(scene, self);
    auto& sound = CreateSoundToggle(scene, canvas,
                                    {.name = "SoundButton",
                                     .anchorMin = {1, 1},
                                     .anchorMax = {1, 1},
                                     .position = {-44, -44},
                                     .size = {60, 60}});
    // Enter starts puzzle mode; the arrows and Tab reach every button.
    auto& keys = canvas.AddComponent<FocusGroup>();
    keys.firstKeyShowsFocus = false;  // as in the game's menus: Right goes to Endless at once
    keys.showFocusAtStart = true;     // Enter presses Play: the ring says so
    // Play stands first because the group's opening focus is on its first button, which is what
    // makes Enter start puzzle mode.
    keys.buttons = {home.btnPuzzle, home.btnEndless, Ref<Button>(create), Ref<Button>(quit),
                    Ref<Button>(sound.gameObject().GetComponent<Button>())};
    Image& ring = CreateImage(scene, canvas, {.name = "FocusRing"}, "art/focus_ring.svg");
    // The ring lies over the focused button and must not take the presses meant for it.
    ring.raycastTarget = false;
    ring.gameObject().SetActive(false);
    keys.ring = &ring.gameObject();
    // AskToQuit needs this group to switch the home keys off and on; until it is set the question
    // would leave them running.
    home.homeKeys = &keys;
    AddSaveNotice(scene, canvas);
}
