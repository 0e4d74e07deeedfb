/*
 * Resolves a scene's controller through a cached pointer, with a scene search as fallback.
 */
#include "bubble/BubbleHost.h"

#include "platform/core/Scene.h"

BubbleHost* BubbleHost::active = nullptr;

BubbleHost* BubbleHost::Of(engine::Scene& scene) {
    if (active && &active->scene() == &scene && active->IsAlive()) return active;
    return scene.FindObjectOfType<BubbleHost>(true);
}
