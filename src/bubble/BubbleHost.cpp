/*
 * Finds the host through the scene's cache and keeps no copy itself.
 */
#include "bubble/BubbleHost.h"

#include "platform/core/Scene.h"

BubbleHost* BubbleHost::Of(engine::Scene& scene) {
    return scene.FindCachedObjectOfType<BubbleHost>();
}
