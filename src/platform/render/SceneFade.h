#pragma once
// The dim a scene change passes through: when a scene gives way to the next, the new one shows
// under a dark veil that clears over a quarter of a second. Drawing only: the switch itself
// happens when it is asked for, so nothing in play waits for the fade. While no fade runs it
// adds nothing to the frame, so an idle screen stays undrawn.
#include "platform/core/Service.h"
#include "platform/render/RenderService.h"

namespace engine {

class SceneFade : public Service {
public:
    static constexpr float SECONDS = 0.25f;
    /// The veil's opacity right after the switch.
    static constexpr float DIM = 0.6f;

    /// Adds its pass after the passes already there (add it after the UI and the ads).
    explicit SceneFade(RenderService& render);

    void SceneUnloading(Scene& scene) override;

    /// The veil's opacity in the next frame drawn (0 when no fade runs).
    float opacity() const;

private:
    void Draw(DisplayList& list, Vec2 screenSize);

    float remaining_ = 0;
};

}  // namespace engine
