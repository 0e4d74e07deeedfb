#include "scenes/HomeScene.h"

#include "ads/ThirdPartyLibs.h"
#include "audio/BaseManager.h"
#include "level/GlobalData.h"
#include "platform/core/Engine.h"
#include "platform/input/Input.h"
#include "platform/ui/Button.h"
#include "scenes/BranchPairSetup.h"
#include "scenes/HomeEndlessEntry.h"
#include "scenes/MenuKeys.h"
#include "scenes/MenuMusic.h"
#include "scenes/SaveNotice.h"
#include "scenes/UiFactory.h"

using namespace engine;

void HomeScene::Awake() {
    MenuMusic::SwitchTo();
}

void HomeScene::Start() {
    if (ThirdPartyLibs::instance) ThirdPartyLibs::instance->showBanner();
    if (!GlobalData::DataLoaded) StartSequence(LoadData());
}

Sequence HomeScene::LoadData() {
    GlobalData::LoadLevelData();
    co_await WaitSeconds(1);
}

void HomeScene::Update() {
    if (Input::GetKeyDown(Key::Escape)) QuitGame();
}

void HomeScene::GotoLevelScene() {
    BranchPairSetup::ResetAllValue();
    SceneManager::LoadScene("LevelSelect");
}

void HomeScene::StartEndlessMode() {
    BranchPairSetup::ResetAllValue();
    GlobalData::gameMode = GlobalData::GameMode::ENDLESS_MODE;
    GlobalData::SetCurrentLevel(1);
    SceneManager::LoadScene("GameScene");
}

void HomeScene::QuitGame() {
    Application::Quit();
}

void BuildHomeScene(Scene& scene) {
    CreateMainCamera(scene);
    CreateBaseManager(scene);
    EnsureThirdPartyLibs(scene);
    auto& home = scene.CreateObject("HomeScene").AddComponent<HomeScene>();
    Ref<HomeScene> self(home);
    GameObject& canvas = CreateCanvas(scene, "Canvas");
    CreateImage(scene, canvas, Stretch("Background"), "art/background_home.svg");
    CreateImage(scene, canvas,
                {.name = "Title",
                 .anchorMin = {0.5f, 1},
                 .anchorMax = {0.5f, 1},
                 .position = {0, -200},
                 .size = {400, 200}},
                "art/title.svg");
    home.btnPuzzle =
        &CreateButton(scene, canvas, {.name = "PlayButton", .position = {-112, -10}, .size = {200, 72}},
                      "art/button_green.svg", "Play", [self] {
                          if (self) self->GotoLevelScene();
                      });
    home.btnEndless = &BuildEndlessEntry(scene, canvas, {.position = {112, -10}}, [self] {
        if (self) self->StartEndlessMode();
    });
    auto& keys = canvas.AddComponent<MenuKeys>();
    keys.row = {home.btnPuzzle, home.btnEndless};
    CreateButton(scene, canvas, {.name = "QuitButton", .position = {0, -130}, .size = {180, 63}},
                 "art/button_red.svg", "Quit", [self] {
                     if (self) self->QuitGame();
                 });
    AddSaveNotice(scene, canvas);
}
