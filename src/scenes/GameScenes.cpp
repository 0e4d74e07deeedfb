#include "scenes/GameScenes.h"

#include "platform/core/Engine.h"
#include "scenes/LoadingSceneController.h"

void RegisterGameScenes(engine::Engine& engine) {
    engine.RegisterScene("Loading", BuildLoadingScene);
}
