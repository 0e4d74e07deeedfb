/*
 * Registers colliders with the current physics world as they are enabled and disabled, and tests
 * points against their shapes using the live transform instead of the Box2D fixture.
 */
#include "platform/physics/Collider2D.h"

#include <algorithm>
#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/physics/PhysicsWorld.h"

namespace engine {

void Collider2D::Awake() {
    // Drawn once in Awake, so disabling and enabling again keeps the collider's place in the
    // creation order.
    if (PhysicsWorld* world = PhysicsWorld::Current()) serial_ = world->NextColliderSerial();
}

void Collider2D::OnEnable() {
    if (PhysicsWorld* world = PhysicsWorld::Current()) world->AddCollider(*this);
}

void Collider2D::OnDisable() {
    if (PhysicsWorld* world = PhysicsWorld::Current()) world->RemoveCollider(*this);
}

void Collider2D::OnDestroy() {
    if (PhysicsWorld* world = PhysicsWorld::Current()) world->RemoveCollider(*this);
}

bool CircleCollider2D::OverlapPoint(Vec2 world) const {
    Vec2 centre = transform().TransformPoint(Vec3(offset)).xy();
    Vec3 scale = transform().lossyScale();
    // Radius 0.5 at scale (2, -3) gives 1.5; the sign only mirrors.
    float r = radius * std::max(std::fabs(scale.x), std::fabs(scale.y));
    Vec2 d = world - centre;
    return Vec2::Dot(d, d) <= r * r;
}

bool BoxCollider2D::OverlapPoint(Vec2 world) const {
    Vec3 scale = transform().lossyScale();
    // InverseTransformPoint returns 0 on an axis without scale, so without this test far points
    // could count as inside.
    if (scale.x == 0 || scale.y == 0) return false;  // a flattened box covers nothing
    Vec2 local = transform().InverseTransformPoint(Vec3(world)).xy() - offset;
    return std::fabs(local.x) <= size.x / 2 && std::fabs(local.y) <= size.y / 2;
}

Collider2D* Physics2D::OverlapPoint(Vec2 point) {
    PhysicsWorld* world = PhysicsWorld::Current();
    return world ? world->OverlapPoint(point) : nullptr;
}

}  // namespace engine
