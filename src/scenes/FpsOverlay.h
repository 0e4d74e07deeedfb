#pragma once
// The frame-rate display (FPSDisplay) in a corner over every screen, kept across scenes. Off
// unless the game started with --fps; F3 switches it on and off.
#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/core/Scene.h"

class FpsOverlay : public engine::Component {
public:
    /// Shown from the start (the command line's --fps).
    static inline bool shownAtStart = false;
    engine::Ref<engine::GameObject> display;

    void Update() override;
};

/// Creates the overlay in the persistent scene once; later calls do nothing.
void EnsureFpsOverlay(engine::Scene& scene);
