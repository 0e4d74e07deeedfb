#pragma once
// 2D colliders: circle and box, offset from their object. A collider on an object without a
// body is static and follows its transform.
#include "platform/core/Component.h"
#include "platform/core/Math.h"

namespace engine {

class Collider2D : public Component {
public:
    Vec2 offset;
    bool isTrigger = false;

    /// Whether a world point lies inside this collider (uses the current transform).
    virtual bool OverlapPoint(Vec2 world) const = 0;

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    void* fixture() const { return fixture_; }

protected:
    friend class PhysicsWorld;
    void* fixture_ = nullptr;
};

class CircleCollider2D : public Collider2D {
public:
    float radius = 0.5f;
    bool OverlapPoint(Vec2 world) const override;
};

class BoxCollider2D : public Collider2D {
public:
    Vec2 size{1, 1};
    bool OverlapPoint(Vec2 world) const override;
};

/// Queries against every enabled collider of the active and persistent scenes.
class Physics2D {
public:
    /// The collider at a world point; when several overlap, the topmost (nearest the camera:
    /// smallest z, then the most recently created).
    static Collider2D* OverlapPoint(Vec2 point);
};

}  // namespace engine
