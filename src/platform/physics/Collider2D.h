#pragma once
// 2D colliders: circle and box, offset from their object. A collider joins its object's
// Rigidbody2D; on an object without one it gets a static body of its own that follows the
// transform. Scale and field changes are picked up before the next physics step; queries
// always use the current transform.
#include <cstdint>

#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/Object.h"

namespace engine {

class Rigidbody2D;

class Collider2D : public Component {
public:
    /// Local units, scaled with the object.
    Vec2 offset;
    /// A trigger never pushes anything (Box2D sensor); queries still report it.
    bool isTrigger = false;

    /// Whether a world point lies inside this collider's shape (the current transform; it
    /// does not check whether the collider is enabled).
    virtual bool OverlapPoint(Vec2 world) const = 0;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    void* fixture() const { return fixture_; }

protected:
    friend class PhysicsWorld;
    void* fixture_ = nullptr;

private:
    void* ownBody_ = nullptr;   ///< the static body of a collider without a Rigidbody2D
    Ref<Rigidbody2D> host_;     ///< the Rigidbody2D whose body holds the fixture
    std::uint64_t serial_ = 0;  ///< creation order, for the topmost of overlapping colliders
    // The shape the fixture was built with, to rebuild it when the scale or the fields change.
    Vec2 builtScale_, builtOffset_, builtSize_;
    bool builtTrigger_ = false;
};

class CircleCollider2D : public Collider2D {
public:
    /// Local units; the largest of the object's x and y scale scales it.
    float radius = 0.5f;
    bool OverlapPoint(Vec2 world) const override;
};

class BoxCollider2D : public Collider2D {
public:
    /// Local units, scaled and rotated with the object.
    Vec2 size{1, 1};
    bool OverlapPoint(Vec2 world) const override;
};

/// Queries against every enabled collider of the active and persistent scenes.
class Physics2D {
public:
    /// The enabled collider of an active object at a world point, tested against the current
    /// transforms (objects moved this frame count where they are now). A collider whose
    /// Rigidbody2D is disabled does not count. When several overlap, the topmost wins: the
    /// smallest world z (nearest the camera), then the most recently created.
    static Collider2D* OverlapPoint(Vec2 point);
};

}  // namespace engine
