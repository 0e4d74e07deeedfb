#pragma once
// Shows a skeleton (one child object per bone with a sprite renderer) and plays its
// animations on track 0, looping or once; a one-shot animation holds its last pose.
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/skeleton/SkeletonData.h"

namespace engine {

class SkeletonAnimation;

class SkeletonAnimationState {
public:
    explicit SkeletonAnimationState(SkeletonAnimation& owner) : owner_(owner) {}
    /// Replaces what plays on the track. Only track 0 exists; other tracks log and are ignored.
    /// An unknown name logs and keeps the current animation.
    void SetAnimation(int track, const std::string& name, bool loop);
    const std::string& currentName() const { return name_; }
    bool loop() const { return loop_; }
    float time() const { return time_; }
    bool complete() const;

private:
    friend class SkeletonAnimation;
    SkeletonAnimation& owner_;
    std::string name_;
    bool loop_ = false;
    float time_ = 0;
};

class SkeletonAnimation : public Component {
public:
    SkeletonDataPtr skeletonData;
    int sortingLayer = 0;
    int sortingOrder = 0;  ///< bones draw at this order plus their draw order
    std::string startingAnimation;
    bool startingLoop = true;

    SkeletonAnimation() : state_(*this) {}
    SkeletonAnimationState& AnimationState() { return state_; }

    void Awake() override;
    void Update() override;
    /// The object made for a bone, or nullptr.
    GameObject* BoneObject(const std::string& bone) const;

private:
    friend class SkeletonAnimationState;
    void Build();
    void ApplyPose();

    SkeletonAnimationState state_;
    std::vector<GameObject*> boneObjects_;
};

}  // namespace engine
