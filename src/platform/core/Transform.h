#pragma once
// Position, z rotation and scale of a game object relative to its parent, and the hierarchy.
#include <vector>

#include "platform/core/Math.h"

namespace engine {

class GameObject;

class Transform {
public:
    explicit Transform(GameObject& owner) : owner_(owner) {}
    Transform(const Transform&) = delete;
    Transform& operator=(const Transform&) = delete;

    GameObject& gameObject() const { return owner_; }

    Vec3 localPosition;
    float localRotation = 0;  ///< degrees about z, counter-clockwise
    Vec3 localScale{1, 1, 1};

    /// World position; setting it keeps the parent and changes the local position.
    Vec3 position() const;
    void SetPosition(Vec3 world);
    /// World z rotation in degrees.
    float rotation() const;
    void SetRotation(float worldDegrees);
    /// World scale (products of the local scales up the hierarchy).
    Vec3 lossyScale() const;

    Vec3 TransformPoint(Vec3 local) const;
    Vec3 InverseTransformPoint(Vec3 world) const;

    Transform* parent() const { return parent_; }
    /// Re-parents; with worldPositionStays the world position, rotation and scale are kept.
    void SetParent(Transform* newParent, bool worldPositionStays = true);
    /// Moves this transform to the end of its parent's children (drawn after its siblings).
    void SetAsLastSibling();
    int childCount() const { return static_cast<int>(children_.size()); }
    Transform* GetChild(int index) const;
    const std::vector<Transform*>& children() const { return children_; }
    /// A direct or deeper child whose object has this name.
    Transform* Find(const char* name) const;

private:
    friend class GameObject;
    friend class Scene;
    void DetachFromParent();

    GameObject& owner_;
    Transform* parent_ = nullptr;
    std::vector<Transform*> children_;
};

}  // namespace engine
