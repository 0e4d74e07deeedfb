/*
 * Looks an animation up by exact name; the first of duplicates wins.
 */
#include "platform/skeleton/SkeletonData.h"

namespace engine {

// The result points into `animations`, so it lasts no longer than they do.
const SkeletonAnimationData* SkeletonData::FindAnimation(const std::string& name) const {
    for (const auto& animation : animations)
        if (animation.name == name) return &animation;
    return nullptr;
}

}  // namespace engine
