#pragma once
// A 2D physics body (Box2D inside). Kinematic bodies follow their transform; simulated
// (dynamic) bodies move the transform after each step.
//
// Units: forces are in Box2D's units, newtons on kilograms in metres, with one world unit
// taken as one metre; gravity is (0, -9.81) units/s² times gravityScale.
#include "platform/core/Component.h"
#include "platform/core/Math.h"

namespace engine {

enum class BodyType { Dynamic, Kinematic, Static };
enum class ForceMode2D { Force, Impulse };

class Rigidbody2D : public Component {
public:
    BodyType bodyType = BodyType::Dynamic;
    float mass = 1;
    float gravityScale = 1;
    float angularVelocity = 0;  ///< degrees per second, applied when the body is created

    bool isKinematic() const { return bodyType == BodyType::Kinematic; }
    void SetBodyType(BodyType type);
    void SetKinematic(bool kinematic) { SetBodyType(kinematic ? BodyType::Kinematic : BodyType::Dynamic); }
    void SetMass(float kilograms);
    void SetGravityScale(float scale);

    Vec2 velocity() const;
    void SetVelocity(Vec2 v);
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
};

}  // namespace engine
