#pragma once
// Shows a skeleton (one child object per bone, named after it, with a sprite renderer when the
// bone has a sprite) and plays its animations on track 0, looping or once; a one-shot
// animation holds its last pose. Timelines are offsets from the setup pose, linear between keys.
#include <map>
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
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
    /// True once a one-shot animation has reached its end (never for a looping one).
    bool complete() const;

private:
    friend class SkeletonAnimation;
    SkeletonAnimation& owner_;
    SkeletonDataPtr data_;  ///< keeps anim_ alive
    const SkeletonAnimationData* anim_ = nullptr;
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

    /// Builds the bones when skeletonData is set.
    void Awake() override;
    /// Advances track 0 by the frame time and poses the bones.
    void Update() override;
    /// Replaces the bone objects with ones built from the current skeletonData (for data set
    /// after Awake); the animation playing goes on if the new data has one of its name, and
    /// startingAnimation starts when none plays.
    void Rebuild();
    /// Poses every step of an animation (every `step` seconds and its last pose) and has the
    /// render service prepare each pose's drawing, so that playing it later makes no turned
    /// image; the pose and the animation playing are then as before. Changes nothing the game
    /// sees, and does nothing where the graphics prepare nothing (headless).
    void Prepare(const std::string& name, float step);
    /// The object made for a bone, or nullptr.
    GameObject* BoneObject(const std::string& bone) const;

private:
    friend class SkeletonAnimationState;
    /// Poses the bones: rest pose, plus the playing animation, written to the bone objects.
    void ApplyPose();
    void SetRestPose();
    void AddTimelines(const SkeletonAnimationData& anim);
    void WritePoseToBones();

    struct BonePose {
        Vec2 position;
        float rotation = 0;
        Vec2 scale{1, 1};
        Color color = Color::White();
        bool active = true;
    };
    SkeletonAnimationState state_;
    SkeletonDataPtr built_;  ///< the data the bone objects were made from
    std::vector<Ref<GameObject>> boneObjects_;
    std::map<std::string, size_t, std::less<>> boneIndex_;
    std::vector<BonePose> pose_;  ///< scratch, reused each frame
};

}  // namespace engine
