/*
 * Sets up the shared services first, then the two controllers, then the visible parts. The
 * controllers have to exist before the parts, because the build calls take references to them and
 * BuildHud stores its elements there.
 */
#include "scenes/GameScene.h"

#include "ads/ThirdPartyLibs.h"
#include "audio/BaseManager.h"
#include "gameplay/GameplayController.h"
#include "scenes/FpsOverlay.h"
#include "scenes/GameSceneController.h"
#include "scenes/GameSceneParts.h"

void BuildGameScene(engine::Scene& scene) {
    CreateBaseManager(scene);
    EnsureThirdPartyLibs(scene);
    EnsureFpsOverlay(scene);
    auto& controller = scene.CreateObject("GameplayController").AddComponent<GameplayController>();
    auto& menus = scene.CreateObject("GameSceneController").AddComponent<GameSceneController>();
    BuildPlayField(scene, controller);
    BuildHud(scene, controller, menus);
    BuildMenus(scene, controller, menus);
}
