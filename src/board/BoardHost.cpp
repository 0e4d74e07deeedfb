/*
 * Picks a board's host; the result is null when neither the cast nor the search succeeds.
 */
#include "board/BoardHost.h"

#include "platform/core/Scene.h"

BoardHost* BoardHost::For(engine::Scene& scene) {
    auto* last = dynamic_cast<BoardHost*>(BubbleHost::active);
    if (last && &last->scene() == &scene) return last;
    if (auto* found = scene.FindObjectOfType<BoardHost>(true)) return found;
    return last;
}
