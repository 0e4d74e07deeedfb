/*
 * Passes component calls on to a Box2D body held as an opaque pointer, and lifecycle hooks on to
 * the current PhysicsWorld, which creates, enables and destroys that body. Setters write the
 * public field and push it with ApplySettings at once; the velocity and force calls push pending
 * field writes before they touch the body.
 */
#include "platform/physics/Rigidbody2D.h"

#include <box2d/box2d.h>

#include "platform/physics/PhysicsWorld.h"

namespace engine {

namespace {
b2Body* BodyOf(const Rigidbody2D& rb) {
    return static_cast<b2Body*>(rb.body());
}
}  // namespace

void Rigidbody2D::SetBodyType(BodyType type) {
    bodyType = type;
    PhysicsWorld::ApplySettings(*this);
}

void Rigidbody2D::SetMass(float kilograms) {
    mass = kilograms;
    PhysicsWorld::ApplySettings(*this);
}

void Rigidbody2D::SetGravityScale(float scale) {
    gravityScale = scale;
    PhysicsWorld::ApplySettings(*this);
}

Vec2 Rigidbody2D::velocity() const {
    b2Body* body = BodyOf(*this);
    if (!body) return {};
    // Pending field writes go in first, so even this const getter can change the Box2D body.
    PhysicsWorld::ApplySettings(*this);
    b2Vec2 v = body->GetLinearVelocity();
    return {v.x, v.y};
}

void Rigidbody2D::SetVelocity(Vec2 v) {
    b2Body* body = BodyOf(*this);
    if (!body) return;
    PhysicsWorld::ApplySettings(*this);
    body->SetLinearVelocity({v.x, v.y});
}

void Rigidbody2D::AddForce(Vec2 force, ForceMode2D mode) {
    b2Body* body = BodyOf(*this);
    if (!body) return;
    PhysicsWorld::ApplySettings(*this);  // a body made dynamic by a field write takes this push
    // The final true wakes a sleeping body; Box2D would otherwise drop the push.
    if (mode == ForceMode2D::Force)
        body->ApplyForceToCenter({force.x, force.y}, true);
    else
        body->ApplyLinearImpulseToCenter({force.x, force.y}, true);
}

void Rigidbody2D::Awake() {
    if (PhysicsWorld* world = PhysicsWorld::Current()) world->CreateBody(*this);
}

void Rigidbody2D::OnEnable() {
    if (PhysicsWorld* world = PhysicsWorld::Current()) world->EnableBody(*this, true);
}

void Rigidbody2D::OnDisable() {
    if (PhysicsWorld* world = PhysicsWorld::Current()) world->EnableBody(*this, false);
}

void Rigidbody2D::OnDestroy() {
    if (PhysicsWorld* world = PhysicsWorld::Current()) world->DestroyBody(*this);
}

}  // namespace engine
