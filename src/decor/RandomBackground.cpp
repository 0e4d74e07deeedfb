/*
 * One draw from bgs at Start feeds both the UI image and the world sprite, so they match where
 * both exist.
 */
#include "decor/RandomBackground.h"

#include "platform/core/Random.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/ui/Image.h"

void RandomBackground::Start() {
    if (bgs.empty() || (!background && !worldBackground)) return;
    const engine::SpritePtr& pick = bgs[engine::Random::Range(0, static_cast<int>(bgs.size()))];
    if (background) background->sprite = pick;
    if (worldBackground) worldBackground->sprite = pick;
}
