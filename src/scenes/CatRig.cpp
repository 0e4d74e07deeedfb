#include "scenes/CatRig.h"

#include <string>
#include <vector>

using engine::AnimProperty;
using engine::BoneData;
using engine::BoneTimeline;
using engine::Keyframe;
using engine::SkeletonAnimationData;
using engine::Vec2;

namespace {

constexpr float kPxPerUnit = 100;

// One part as the art describes it: size and pivot in the part's own pixels (y down from the
// top left), and the point of the parent's art (its pixels) where the pivot is attached.
struct PartDef {
    const char* name;
    Vec2 size;
    Vec2 pivot;
    const char* parent;
    Vec2 attach;
    int drawOrder;
};

// Back to front: the tail behind the loaded bubble, everything else in front of it.
constexpr int kFront = CatRig::LOADED_BUBBLE_ORDER + 1;
const PartDef kParts[] = {
    {"cat_body", {80, 76}, {40, 74}, "", {0, 0}, kFront + 2},
    {"cat_tail", {52, 80}, {8, 72}, "cat_body", {68, 64}, CatRig::LOADED_BUBBLE_ORDER - 1},
    {"cat_arm_left", {26, 118}, {13, 112}, "cat_body", {2, 10}, kFront},
    {"cat_arm_right", {26, 118}, {13, 112}, "cat_body", {78, 10}, kFront + 1},
    {"cat_leg_left", {36, 26}, {20, 6}, "cat_body", {23, 54}, kFront + 3},
    {"cat_leg_right", {36, 26}, {16, 6}, "cat_body", {57, 54}, kFront + 4},
    {"cat_head", {96, 84}, {48, 80}, "cat_body", {40, 8}, kFront + 5},
    // The closed eyes share the head's art box and pivot, so they ride on the head.
    {"cat_eyes_closed", {96, 84}, {48, 80}, "cat_head", {48, 80}, kFront + 6},
};

const PartDef* FindPart(const std::string& name) {
    for (const PartDef& part : kParts)
        if (name == part.name) return &part;
    return nullptr;
}

BoneData MakeBone(const PartDef& part) {
    BoneData bone;
    bone.name = part.name;
    bone.parent = part.parent;
    if (const PartDef* parent = FindPart(part.parent)) {
        // Art pixels run down from the top left; bones are in world units with y up.
        bone.position = {(part.attach.x - parent->pivot.x) / kPxPerUnit,
                         (parent->pivot.y - part.attach.y) / kPxPerUnit};
    }
    Vec2 pivot{part.pivot.x / part.size.x, 1 - part.pivot.y / part.size.y};
    bone.sprite = engine::MakeSprite(std::string("art/") + part.name + ".svg", part.size / kPxPerUnit, pivot);
    bone.drawOrder = part.drawOrder;
    return bone;
}

BoneTimeline Line(const char* bone, AnimProperty property, std::vector<Keyframe> keys) {
    return {.bone = bone, .property = property, .keys = std::move(keys)};
}

// Every pose but the win keeps the happy closed eyes switched off.
BoneTimeline EyesOpen() {
    return Line("cat_eyes_closed", AnimProperty::Active, {{0, 0}});
}

// Stand: the tail swings and the head bobs a pixel or two; the paws hold the bubble still.
SkeletonAnimationData Stand() {
    return {.name = "state1",
            .duration = 2,
            .timelines = {
                Line("cat_tail", AnimProperty::Rotation, {{0, 0}, {0.5f, 8}, {1, 0}, {1.5f, -8}, {2, 0}}),
                Line("cat_head", AnimProperty::PositionY, {{0, 0}, {1, -0.015f}, {2, 0}}),
                Line("cat_body", AnimProperty::ScaleY, {{0, 1}, {1, 0.985f}, {2, 1}}), EyesOpen()}};
}

// Throw: a crouch, then both paws push up and out and come back to the holding pose.
SkeletonAnimationData Throw() {
    return {
        .name = "state2",
        .duration = 0.4f,
        .timelines = {
            Line("cat_arm_left", AnimProperty::Rotation, {{0, 0}, {0.08f, -10}, {0.16f, 25}, {0.4f, 0}}),
            Line("cat_arm_right", AnimProperty::Rotation, {{0, 0}, {0.08f, 10}, {0.16f, -25}, {0.4f, 0}}),
            Line("cat_body", AnimProperty::ScaleY, {{0, 1}, {0.08f, 0.92f}, {0.16f, 1.05f}, {0.4f, 1}}),
            Line("cat_head", AnimProperty::PositionY, {{0, 0}, {0.08f, -0.03f}, {0.16f, 0.03f}, {0.4f, 0}}),
            Line("cat_tail", AnimProperty::Rotation, {{0, 0}, {0.16f, -15}, {0.4f, 0}}), EyesOpen()}};
}

// Win: arms out, eyes closed with joy, a little hop and a waving tail.
SkeletonAnimationData Win() {
    return {.name = "state3",
            .duration = 0.8f,
            .timelines = {
                Line("cat_arm_left", AnimProperty::Rotation, {{0, 35}, {0.4f, 45}, {0.8f, 35}}),
                Line("cat_arm_right", AnimProperty::Rotation, {{0, -35}, {0.4f, -45}, {0.8f, -35}}),
                Line("cat_body", AnimProperty::PositionY, {{0, 0}, {0.2f, 0.08f}, {0.4f, 0}, {0.8f, 0}}),
                Line("cat_body", AnimProperty::ScaleY, {{0, 1}, {0.4f, 0.95f}, {0.5f, 1}}),
                Line("cat_tail", AnimProperty::Rotation, {{0, 10}, {0.4f, -10}, {0.8f, 10}}),
                Line("cat_eyes_closed", AnimProperty::Active, {{0, 1}})}};
}

// Lose: the paws drop to the sides, the head hangs and tilts, the tail droops.
SkeletonAnimationData Lose() {
    return {.name = "state4",
            .duration = 0.8f,
            .timelines = {Line("cat_arm_left", AnimProperty::Rotation, {{0, 0}, {0.5f, 165}, {0.8f, 160}}),
                          Line("cat_arm_right", AnimProperty::Rotation, {{0, 0}, {0.5f, -165}, {0.8f, -160}}),
                          Line("cat_head", AnimProperty::PositionY, {{0, 0}, {0.5f, -0.06f}}),
                          Line("cat_head", AnimProperty::Rotation, {{0, 0}, {0.6f, -8}}),
                          Line("cat_body", AnimProperty::ScaleY, {{0, 1}, {0.5f, 0.93f}}),
                          Line("cat_tail", AnimProperty::Rotation, {{0, 0}, {0.6f, -40}}), EyesOpen()}};
}

}  // namespace

engine::SkeletonDataPtr CatRig::Data() {
    static const engine::SkeletonDataPtr data = Build();
    return data;
}

engine::SkeletonDataPtr CatRig::Build() {
    auto data = std::make_shared<engine::SkeletonData>();
    for (const PartDef& part : kParts) data->bones.push_back(MakeBone(part));
    data->animations = {Stand(), Throw(), Win(), Lose()};
    return data;
}
