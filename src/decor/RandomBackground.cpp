#include "decor/RandomBackground.h"

#include "platform/core/Random.h"
#include "platform/ui/Image.h"

void RandomBackground::Start() {
    if (!background || bgs.empty()) return;
    background->sprite = bgs[engine::Random::Range(0, static_cast<int>(bgs.size()))];
}
