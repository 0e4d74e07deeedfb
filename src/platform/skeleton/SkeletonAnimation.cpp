/*
 * Turns skeleton data into a tree of bone objects and moves them by sampling keyframes. Rebuild
 * creates the objects, and its order fixes the indices that boneIndex_, boneObjects_, pose_ and
 * the data's bone list share. Update advances the clock in state_. Every change of animation or
 * time then ends in ApplyPose, which fills pose_ from the setup pose, layers the timelines on it
 * and writes the result to the objects. Until Rebuild has run with data, posing does nothing.
 */
#include "platform/skeleton/SkeletonAnimation.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/core/Time.h"
#include "platform/render/RenderService.h"
#include "platform/render/SpriteRenderer.h"

namespace engine {

// Both checks come before any change, so a rejected call leaves the current animation and its time
// alone. An accepted one restarts at 0 even when the same name is already playing.
void SkeletonAnimationState::SetAnimation(int track, const std::string& name, bool loop) {
    if (track != 0) {
        Log::Write("Skeleton: only track 0 exists; track " + std::to_string(track) + " ignored for " + name);
        return;
    }
    const SkeletonAnimationData* found =
        owner_.skeletonData ? owner_.skeletonData->FindAnimation(name) : nullptr;
    if (!found) {
        Log::Write("Animation not found: " + name);
        return;
    }
    // Holding the data along with the raw pointer into it keeps anim_ valid if skeletonData is
    // later reassigned.
    data_ = owner_.skeletonData;
    anim_ = found;
    name_ = name;
    loop_ = loop;
    time_ = 0;
    owner_.ApplyPose();
}

// Update clamps a one-shot's time to exactly the duration, so the comparison does become true.
bool SkeletonAnimationState::complete() const {
    return anim_ && !loop_ && time_ >= anim_->duration;
}

void SkeletonAnimation::Awake() {
    if (skeletonData) Rebuild();
}

void SkeletonAnimation::Rebuild() {
    for (Ref<GameObject>& bone : boneObjects_)
        if (bone) scene().DestroyImmediate(*bone);
    boneObjects_.clear();
    boneIndex_.clear();
    built_ = skeletonData;
    // Without data the old bones are gone but state_ is untouched, so a later Rebuild can pick the
    // animation up by name.
    if (!built_) return;

    // A parent is looked up among the bones already made, so it must come earlier in the list.
    // Otherwise the bone logs and hangs from this component's own transform.
    for (const BoneData& bone : built_->bones) {
        Transform* parent = &transform();
        if (!bone.parent.empty()) {
            auto it = boneIndex_.find(bone.parent);
            if (it != boneIndex_.end())
                parent = &boneObjects_[it->second]->transform();
            else
                Log::Write("Skeleton: bone " + bone.name + " names an unknown parent " + bone.parent);
        }
        GameObject& object = scene().CreateObject(bone.name, parent);
        if (bone.sprite) object.AddComponent<SpriteRenderer>().sprite = bone.sprite;
        // The size before the append is this bone's index. A duplicate name keeps its first index,
        // yet still gets an object, so positions stay in step with the data.
        boneIndex_.emplace(bone.name, boneObjects_.size());
        boneObjects_.emplace_back(object);
    }

    // An animation set on the old data goes on if the new data has it.
    if (state_.data_ != built_ && !state_.name_.empty()) {
        // time_ is kept, so the animation goes on from where it was; if the new one is shorter,
        // the next Update clamps or wraps it.
        state_.anim_ = built_->FindAnimation(state_.name_);
        state_.data_ = state_.anim_ ? built_ : nullptr;
        // Clearing the name lets the starting animation take over just below.
        if (!state_.anim_) state_.name_.clear();
    }
    if (state_.name_.empty() && !startingAnimation.empty())
        state_.SetAnimation(0, startingAnimation, startingLoop);
    ApplyPose();
}

GameObject* SkeletonAnimation::BoneObject(const std::string& bone) const {
    auto it = boneIndex_.find(bone);
    return it == boneIndex_.end() ? nullptr : boneObjects_[it->second].Get();
}

void SkeletonAnimation::Prepare(const std::string& name, float step) {
    RenderService* render = RenderService::Current();
    // Written as !(step > 0), the test also turns away NaN, which would spoil the step count.
    if (!render || !render->graphics().Prepares() || !built_ || !(step > 0)) return;
    const SkeletonAnimationData* anim = built_->FindAnimation(name);
    if (!anim) {
        Log::Write("Animation not found: " + name);
        return;
    }
    std::vector<const Renderer*> renderers;
    for (const Ref<GameObject>& bone : boneObjects_)
        if (bone)
            if (const SpriteRenderer* sprite = bone->GetComponent<SpriteRenderer>())
                renderers.push_back(sprite);
    const SkeletonAnimationData* playing = state_.anim_;
    const float time = state_.time_;
    // Only anim_ and time_ are borrowed for the loop; name_, loop_ and data_ stay, and built_
    // keeps this animation alive meanwhile.
    state_.anim_ = anim;
    // Rounding up and clamping includes the last pose: duration 1 with step 0.3 gives 4 steps, at
    // 0, 0.3, 0.6, 0.9 and 1.
    const int steps = static_cast<int>(std::ceil(anim->duration / step));
    for (int i = 0; i <= steps; ++i) {
        state_.time_ = std::min(static_cast<float>(i) * step, anim->duration);
        ApplyPose();
        render->Prepare(renderers);
    }
    state_.anim_ = playing;
    state_.time_ = time;
    // Puts the bones back at once, since the loop left them in the prepared animation's last pose.
    ApplyPose();
}

void SkeletonAnimation::Update() {
    const SkeletonAnimationData* anim = state_.anim_;
    if (!anim) return;
    float& time = state_.time_;
    time += Time::deltaTime();
    if (!state_.loop_)
        time = std::min(time, anim->duration);
    else
        time = anim->duration > 0 ? std::fmod(time, anim->duration) : 0;
    ApplyPose();
}

// The rest pose must come first: timelines add to or multiply pose_, so without the reset their
// offsets would pile up frame after frame.
void SkeletonAnimation::ApplyPose() {
    if (!built_) return;
    SetRestPose();
    if (state_.anim_) AddTimelines(*state_.anim_);
    WritePoseToBones();
}

void SkeletonAnimation::SetRestPose() {
    const std::vector<BoneData>& bones = built_->bones;
    // The default BonePose also resets colour to white and active to true, which the bone data
    // doesn't hold.
    pose_.assign(bones.size(), BonePose{});
    for (size_t i = 0; i < bones.size(); ++i) {
        pose_[i].position = bones[i].position;
        pose_[i].rotation = bones[i].rotation;
        pose_[i].scale = bones[i].scale;
    }
}

// Position and rotation add, scale multiplies, while colour and active replace. A bone at rest
// rotation 30 with a sampled -10 stands at 20.
void SkeletonAnimation::AddTimelines(const SkeletonAnimationData& anim) {
    for (const BoneTimeline& timeline : anim.timelines) {
        auto it = boneIndex_.find(timeline.bone);
        if (it == boneIndex_.end() || timeline.keys.empty()) continue;
        BonePose& pose = pose_[it->second];
        float v = SampleKeys(timeline.keys, state_.time_);
        switch (timeline.property) {
            case AnimProperty::PositionX:
                pose.position.x += v;
                break;
            case AnimProperty::PositionY:
                pose.position.y += v;
                break;
            case AnimProperty::Rotation:
                pose.rotation += v;
                break;
            case AnimProperty::Scale:
                pose.scale = pose.scale * v;
                break;
            case AnimProperty::ScaleX:
                pose.scale.x *= v;
                break;
            case AnimProperty::ScaleY:
                pose.scale.y *= v;
                break;
            case AnimProperty::ColorR:
                pose.color.r = v;
                break;
            case AnimProperty::ColorG:
                pose.color.g = v;
                break;
            case AnimProperty::ColorB:
                pose.color.b = v;
                break;
            case AnimProperty::Alpha:
                pose.color.a = v;
                break;
            case AnimProperty::Active:
                // The sampled value is a float, so it is cut at one half; exactly 0.5 counts as
                // inactive.
                pose.active = v > 0.5f;
                break;
        }
    }
}

void SkeletonAnimation::WritePoseToBones() {
    const std::vector<BoneData>& bones = built_->bones;
    for (size_t i = 0; i < bones.size(); ++i) {
        GameObject* object = boneObjects_[i].Get();
        // A bone object destroyed elsewhere leaves an empty Ref; its slot is skipped and the other
        // indices still fit.
        if (!object) continue;
        const BonePose& pose = pose_[i];
        Transform& t = object->transform();
        // The pose is flat, so the z of position and scale stays as the object has it.
        t.localPosition = {pose.position.x, pose.position.y, t.localPosition.z};
        t.localRotation = pose.rotation;
        t.localScale = {pose.scale.x, pose.scale.y, t.localScale.z};
        if (auto* renderer = object->GetComponent<SpriteRenderer>()) {
            renderer->color = pose.color;
            renderer->sortingLayer = sortingLayer;
            // With sortingOrder 10, a bone of drawOrder 3 draws at 13. Written with each pose, a
            // changed order shows from the next one.
            renderer->sortingOrder = sortingOrder + bones[i].drawOrder;
        }
        // Activity comes from the pose, so a bone switched off elsewhere is switched on again here
        // unless its timeline says otherwise.
        if (object->activeSelf() != pose.active) object->SetActive(pose.active);
    }
}

}  // namespace engine
