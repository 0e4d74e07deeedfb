#pragma once
// The first scene: shows the title for three seconds, then opens the home screen.
#include "platform/core/Component.h"
#include "platform/core/Scene.h"

class LoadingSceneController : public engine::Component {
public:
    static constexpr float SHOW_SECONDS = 3;

    void Start() override;

private:
    engine::Sequence ShowThenGoHome();
};

/// Builds the loading scene: background, title art and the controller.
void BuildLoadingScene(engine::Scene& scene);
