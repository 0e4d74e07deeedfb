#pragma once
// Data of a small skeletal rig: a tree of bones that carry sprites, and named animations of
// keyframes per bone (rotation, position and scale offsets from the setup pose).
#include <memory>
#include <string>
#include <vector>

#include "platform/anim/AnimationClip.h"
#include "platform/core/Math.h"
#include "platform/render/Sprite.h"

namespace engine {

struct BoneData {
    std::string name;
    std::string parent;  ///< "" for the root bone
    Vec2 position;       ///< setup pose, local to the parent bone, world units
    float rotation = 0;  ///< degrees
    Vec2 scale{1, 1};
    SpritePtr sprite;   ///< may be empty for a bone with no art
    int drawOrder = 0;  ///< higher draws on top
};

struct BoneTimeline {
    std::string bone;
    AnimProperty property =
        AnimProperty::Rotation;  ///< Rotation, PositionX/Y, Scale, ScaleX/Y, Alpha, Active
    std::vector<Keyframe> keys;  ///< offsets added to the setup pose (Scale multiplies)
};

struct SkeletonAnimationData {
    std::string name;
    float duration = 1;
    std::vector<BoneTimeline> timelines;
};

struct SkeletonData {
    std::vector<BoneData> bones;  ///< parents before children
    std::vector<SkeletonAnimationData> animations;
    const SkeletonAnimationData* FindAnimation(const std::string& name) const;
};

using SkeletonDataPtr = std::shared_ptr<const SkeletonData>;

}  // namespace engine
