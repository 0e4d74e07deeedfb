#pragma once
// A 2D physics body (Box2D inside). Kinematic and static bodies follow their transform;
// simulated (dynamic) bodies move the transform after each step.
//
// Units are Box2D's with one world unit taken as one metre: positions in metres, velocities
// in metres per second, mass in kilograms, forces in newtons (kg·m/s²) and impulses in
// newton-seconds (kg·m/s). Gravity is (0, -9.81) m/s² times gravityScale. A Force acts for one
// physics step of 0.02 s and is then cleared, so AddForce(F) once changes the velocity by
// F / mass × 0.02; AddForce(J, Impulse) changes it by J / mass at once.
//
// Fields may be written at any time; the body picks them up before the next step (and before
// velocity(), SetVelocity and AddForce).
#include "platform/core/Component.h"
#include "platform/core/Math.h"

namespace engine {

enum class BodyType { Dynamic, Kinematic, Static };
enum class ForceMode2D { Force, Impulse };

class Rigidbody2D : public Component {
public:
    BodyType bodyType = BodyType::Dynamic;
    /// Kilograms; the colliders' densities are chosen so that the body weighs exactly this.
    /// Values below 0.0001 count as 0.0001 (Box2D needs a positive mass).
    float mass = 1;
    float gravityScale = 1;
    /// Linear damping (per second), taken when the body is created: a falling body then
    /// reaches a top speed instead of falling ever faster.
    float drag = 0;
    float angularVelocity = 0;  ///< degrees per second, applied when the body is created or it changes
    /// Whether this body's colliders push other bodies. Off by default: bubbles fall and fly
    /// through everything. Two colliders collide only when both bodies are dynamic, both have
    /// this flag on and neither collider is a trigger.
    bool collisionsEnabled = false;

    bool isKinematic() const { return bodyType == BodyType::Kinematic; }
    void SetBodyType(BodyType type);
    void SetKinematic(bool kinematic) { SetBodyType(kinematic ? BodyType::Kinematic : BodyType::Dynamic); }
    void SetMass(float kilograms);
    void SetGravityScale(float scale);

    /// Metres per second.
    Vec2 velocity() const;
    void SetVelocity(Vec2 v);
    /// Newtons (Force, for the next step) or newton-seconds (Impulse, at once), at the centre
    /// of mass. Only dynamic bodies respond.
    void AddForce(Vec2 force, ForceMode2D mode = ForceMode2D::Force);

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

    /// Box2D body, opaque to game code.
    void* body() const { return body_; }

private:
    friend class PhysicsWorld;

    void* body_ = nullptr;
    // What the body was last given, to notice field writes (velocity() may apply them).
    mutable BodyType appliedType_ = BodyType::Dynamic;
    mutable float appliedMass_ = 1;
    mutable float appliedGravityScale_ = 1;
    mutable float appliedAngularVelocity_ = 0;
    mutable bool appliedCollisions_ = false;
    // The pose body and transform last agreed on; a transform moved by code differs from it.
    Vec2 syncedPosition_;
    float syncedRotation_ = 0;
};

}  // namespace engine
