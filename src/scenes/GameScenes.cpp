/*
 * Ties scene names to the functions that build them. Scenes are loaded by these exact strings, as
 * in LoadScene("LevelSelect"), so a name changed here must change in those calls too.
 */
#include "scenes/GameScenes.h"

#include "platform/engine/Engine.h"
#include "scenes/GameScene.h"
#include "scenes/HomeScene.h"
#include "scenes/LevelEditorScene.h"
#include "scenes/LevelSelectScene.h"
#include "scenes/LoadingSceneController.h"

void RegisterGameScenes(engine::Engine& engine) {
    engine.RegisterScene("Loading", BuildLoadingScene);
    engine.RegisterScene("HomeScene", BuildHomeScene);
    engine.RegisterScene("LevelSelect", BuildLevelSelectScene);
    engine.RegisterScene("GameScene", BuildGameScene);
    engine.RegisterScene("MadeLevels", BuildMadeLevelsScene);
    engine.RegisterScene("LevelEditor", BuildLevelEditorScene);
}
