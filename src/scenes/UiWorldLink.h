#pragma once
// Ties a UI element to the world point it covers on screen, through the main camera. Game code
// sends world objects to UI places (freed squirrels' faces fly to the counter) and places
// effects at world points that must draw over the UI (the stars of the win menu).
#include "platform/core/Component.h"

class UiWorldLink : public engine::Component {
public:
    enum class Mode {
        TransformFollowsUi,  ///< the transform's world position is kept on the element's centre
        UiFollowsTransform,  ///< the element is kept where its transform's world position shows
    };
    Mode mode = Mode::TransformFollowsUi;

    void OnEnable() override { Sync(); }
    void LateUpdate() override { Sync(); }
    void Sync();
};
