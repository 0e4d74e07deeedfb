#pragma once
// The physics service: one Box2D world stepped with each fixed step of the frame loop.
//
// Each step: kinematic and static bodies (and any body whose transform code has moved) take
// their transform's world position and rotation; the world advances by the fixed time step;
// dynamic bodies write their position and rotation back to their transforms (world values,
// so parents are respected; z is kept). Collisions are filtered: see
// Rigidbody2D::collisionsEnabled. While no body moves and nothing changed, Box2D is not
// stepped at all (such a step changes nothing and still walks every body and reads its timers).
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/core/Math.h"
#include "platform/core/Service.h"

class b2World;

namespace engine {

class Rigidbody2D;
class Collider2D;

class PhysicsWorld : public Service {
public:
    static constexpr int kVelocityIterations = 8;
    static constexpr int kPositionIterations = 3;

    PhysicsWorld();
    ~PhysicsWorld() override;
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    /// The current engine's physics world, or nullptr when it has none.
    static PhysicsWorld* Current();

    void FixedStep(float dt) override;

    /// Metres per second squared; (0, -9.81) by default.
    Vec2 gravity() const;
    void SetGravity(Vec2 gravity);

    /// See Physics2D::OverlapPoint.
    Collider2D* OverlapPoint(Vec2 point) const;

    /// Bodies in the Box2D world, including the static bodies of colliders without a
    /// Rigidbody2D (for tests and diagnostics).
    int bodyCount() const;

private:
    friend class Rigidbody2D;
    friend class Collider2D;
    class ContactFilter;

    // Called by the components' lifecycle hooks.
    void CreateBody(Rigidbody2D& rb);
    void EnableBody(Rigidbody2D& rb, bool enabled);
    void DestroyBody(Rigidbody2D& rb);
    /// Pushes a body's changed fields to Box2D; true when any had changed.
    static bool ApplySettings(const Rigidbody2D& rb);
    void AddCollider(Collider2D& collider);
    void RemoveCollider(Collider2D& collider);
    std::uint64_t NextColliderSerial() { return ++colliderSerial_; }

    void AttachFixture(Collider2D& collider);
    void DetachFixture(Collider2D& collider);
    /// Detaches and attaches again: the collider's shape, trigger flag or host body changed.
    void RebuildFixture(Collider2D& collider);
    bool ShapeChanged(const Collider2D& collider) const;
    /// True when a body or fixture was moved or changed since the last step.
    bool SyncBeforeStep();
    /// A dynamic body, or a kinematic one with a velocity.
    bool AnyBodyMoving() const;
    void WriteBackAfterStep();

    std::unique_ptr<ContactFilter> filter_;
    std::unique_ptr<b2World> world_;
    std::vector<Rigidbody2D*> bodies_;    ///< every Rigidbody2D with a Box2D body
    std::vector<Collider2D*> colliders_;  ///< every enabled collider
    std::uint64_t colliderSerial_ = 0;
    bool changed_ = true;  ///< bodies or fixtures came or went since the last step
};

}  // namespace engine
