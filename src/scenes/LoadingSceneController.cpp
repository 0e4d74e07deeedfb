/*
 * Shows the title screen for a fixed time and then moves on. BuildLoadingScene lays out the
 * camera, canvas, art and text and adds the controller, whose Start launches a coroutine that
 * waits and then loads the home scene.
 */
#include "scenes/LoadingSceneController.h"

#include "ads/ThirdPartyLibs.h"
#include "audio/BaseManager.h"
#include "platform/engine/Engine.h"
#include "platform/resources/Translation.h"
#include "platform/ui/Image.h"
#include "scenes/FpsOverlay.h"
#include "scenes/UiFactory.h"

using namespace engine;

void LoadingSceneController::Start() {
    StartSequence(ShowThenGoHome());
}

Sequence LoadingSceneController::ShowThenGoHome() {
    // The change of scene hangs on this time alone; it does not wait for any work to finish.
    co_await WaitSeconds(SHOW_SECONDS);
    SceneManager::LoadScene("HomeScene");
}

void BuildLoadingScene(Scene& scene) {
    CreateMainCamera(scene);
    EnsureFpsOverlay(scene);
    GameObject& canvas = CreateCanvas(scene, "Canvas");
    CreateImage(scene, canvas, Stretch("Background"), "art/background_home.svg");
    CreateImage(scene, canvas, {.name = "Title", .position = {0, 110}, .size = {440, 220}}, "art/title.svg");
    // Both anchors are the same point, so the text keeps its size of 400 by 40 and follows that
    // canvas edge.
    CreateText(scene, canvas,
               {.name = "Loading",
                .anchorMin = {0.5f, 0},
                .anchorMax = {0.5f, 0},
                .position = {0, 90},
                .size = {400, 40}},
               {.text = Tr("Loading..."), .fontSize = 26});
    scene.CreateObject("LoadingSceneController").AddComponent<LoadingSceneController>();
    // The sound catalogue and the ads controller start here and live for the whole run.
    CreateBaseManager(scene);
    EnsureThirdPartyLibs(scene);
}
