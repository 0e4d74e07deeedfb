/*
 * Converts points and poses between local and world space by recursing up the parent chain, and
 * edits that chain. World values are computed from the local fields on each call, so a changed
 * local field shows at once in the whole subtree. A child's parent pointer and its entry in the
 * parent's child list have to change together.
 */
#include "platform/core/Transform.h"

#include <algorithm>

#include "platform/core/GameObject.h"

namespace engine {

Vec3 Transform::TransformPoint(Vec3 local) const {
    Vec3 scaled = Vec3::Scale(local, localScale);
    // Scale, rotate, then translate; InverseTransformPoint undoes these in reverse order. With
    // scale 2, rotation 90 and position (5, 0), local (1, 0) becomes (2, 0), then (0, 2), then (5,
    // 2).
    Vec2 turned = Rotate(scaled.xy(), localRotation);
    Vec3 inParent{turned.x + localPosition.x, turned.y + localPosition.y, scaled.z + localPosition.z};
    return parent_ ? parent_->TransformPoint(inParent) : inParent;
}

Vec3 Transform::InverseTransformPoint(Vec3 world) const {
    Vec3 inParent = parent_ ? parent_->InverseTransformPoint(world) : world;
    Vec3 offset = inParent - localPosition;
    Vec2 turned = Rotate(offset.xy(), -localRotation);
    // A zero scale has flattened that axis, so the coordinate comes back as 0 instead of infinity
    // or NaN.
    auto divide = [](float v, float s) { return s != 0 ? v / s : 0.0f; };
    return {divide(turned.x, localScale.x), divide(turned.y, localScale.y), divide(offset.z, localScale.z)};
}

Vec3 Transform::position() const {
    return parent_ ? parent_->TransformPoint(localPosition) : localPosition;
}

void Transform::SetPosition(Vec3 world) {
    localPosition = parent_ ? parent_->InverseTransformPoint(world) : world;
}

float Transform::rotation() const {
    return parent_ ? parent_->rotation() + localRotation : localRotation;
}

void Transform::SetRotation(float worldDegrees) {
    localRotation = parent_ ? worldDegrees - parent_->rotation() : worldDegrees;
}

Vec3 Transform::lossyScale() const {
    return parent_ ? Vec3::Scale(parent_->lossyScale(), localScale) : localScale;
}

void Transform::DetachFromParent() {
    if (!parent_) return;
    auto& siblings = parent_->children_;
    siblings.erase(std::remove(siblings.begin(), siblings.end(), this), siblings.end());
    parent_ = nullptr;
}

void Transform::SetParent(Transform* newParent, bool worldPositionStays) {
    if (newParent == parent_) return;
    for (Transform* up = newParent; up; up = up->parent_)
        if (up == this) return;  // a child cannot become its own ancestor
    // Read before detaching, because these values are computed through the old parent.
    Vec3 worldPos = position();
    float worldRot = rotation();
    Vec3 worldScale = lossyScale();
    bool wasActive = owner_.activeInHierarchy();
    DetachFromParent();
    parent_ = newParent;
    if (parent_) parent_->children_.push_back(this);
    owner_.RefreshActiveInHierarchy();
    if (worldPositionStays) {
        SetPosition(worldPos);
        SetRotation(worldRot);
        Vec3 parentScale = parent_ ? parent_->lossyScale() : Vec3{1, 1, 1};
        // World scale 2 under a parent scale of 4 gives local 0.5; a zero parent axis takes the
        // world value unchanged.
        auto divide = [](float v, float s) { return s != 0 ? v / s : v; };
        localScale = {divide(worldScale.x, parentScale.x), divide(worldScale.y, parentScale.y),
                      divide(worldScale.z, parentScale.z)};
    }
    owner_.OnHierarchyActiveChanged(wasActive);
}

void Transform::SetAsLastSibling() {
    if (!parent_) return;
    auto& siblings = parent_->children_;
    std::erase(siblings, this);
    siblings.push_back(this);
}

Transform* Transform::GetChild(int index) const {
    if (index < 0 || index >= childCount()) return nullptr;
    return children_[index];
}

// Searches depth first: a match deep under the first child wins over a direct second child.
Transform* Transform::Find(const char* name) const {
    for (Transform* child : children_) {
        if (child->owner_.name == name) return child;
        if (Transform* deeper = child->Find(name)) return deeper;
    }
    return nullptr;
}

}  // namespace engine
