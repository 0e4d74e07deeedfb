/*
 * Keeps a Box2D world in step with the game's transforms and component fields. Components register
 * bodies and colliders here; each fixed step first copies changed fields, poses and shapes into
 * Box2D, then simulates, then writes the moved bodies back to their transforms. The applied,
 * synced and built values remember what was last exchanged, so only differences are sent. Box2D
 * objects point back to their components through user data, and the components hold untyped
 * handles, so both sides must be cleared together. Point queries bypass Box2D and ask the
 * colliders themselves.
 */
#include "platform/physics/PhysicsWorld.h"

#include <box2d/box2d.h>

#include <algorithm>
#include <cmath>
#include <limits>

#include "platform/core/GameObject.h"
#include "platform/engine/Engine.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/Rigidbody2D.h"

namespace engine {

namespace {

// Lower limit for the mass handed to Box2D, so a mass of zero or less still gives a dynamic body a
// small positive one.
constexpr float kMinMass = 1e-4f;
constexpr float kMinExtent = 1e-4f;  // Box2D rejects shapes without area

b2Vec2 ToB2(Vec2 v) {
    return {v.x, v.y};
}

b2BodyType ToB2(BodyType type) {
    switch (type) {
        case BodyType::Dynamic:
            return b2_dynamicBody;
        case BodyType::Kinematic:
            return b2_kinematicBody;
        case BodyType::Static:
            return b2_staticBody;
    }
    return b2_dynamicBody;
}

b2Body* BodyOf(const Rigidbody2D& rb) {
    return static_cast<b2Body*>(rb.body());
}

// Null for the static body a collider creates for itself, because AttachFixture sets no user data
// on that body.
Rigidbody2D* OwnerOf(b2Body* body) {
    return reinterpret_cast<Rigidbody2D*>(body->GetUserData().pointer);
}

/// Chooses the fixtures' density so that the body weighs `mass`; a body without area gets
/// the mass directly.
void ApplyMass(b2Body& body, float mass) {
    if (body.GetType() != b2_dynamicBody) return;  // Box2D gives other bodies no mass
    mass = std::max(mass, kMinMass);
    float area = 0;
    // At density 1 a shape's mass equals its area. For mass 6 on fixtures with areas 1 and 2 the
    // density becomes 2, which gives them masses 2 and 4. Triggers count towards the area too.
    for (b2Fixture* f = body.GetFixtureList(); f; f = f->GetNext()) {
        b2MassData unit;
        f->GetShape()->ComputeMass(&unit, 1);
        area += unit.mass;
    }
    if (area > 0) {
        for (b2Fixture* f = body.GetFixtureList(); f; f = f->GetNext()) f->SetDensity(mass / area);
        // SetDensity alone does not change the body's mass; it takes effect with this call.
        body.ResetMassData();
    } else {
        b2MassData data;
        data.mass = mass;
        data.center.SetZero();
        // Without rotational inertia, torques do not turn the body, though a set angular velocity
        // still does.
        data.I = 0;
        body.SetMassData(&data);
    }
}

struct Pose {
    Vec2 position;
    float rotation;  // degrees
};

Pose PoseOf(const Transform& t) {
    return {t.position().xy(), t.rotation()};
}

void SetBodyPose(b2Body& body, Pose pose) {
    body.SetTransform(ToB2(pose.position), pose.rotation * kDegToRad);
}

struct ShapeSpec {
    Vec2 scale, offset, size;  // size: the box's size, or (radius, radius) for a circle
    bool circle;
};

// The values a fixture depends on, read from the live component. AttachFixture builds from them
// and ShapeChanged compares against them, so a new shape field has to be added here to be noticed.
ShapeSpec SpecOf(const Collider2D& c) {
    Vec3 s = c.transform().lossyScale();
    if (auto* circle = dynamic_cast<const CircleCollider2D*>(&c))
        return {{s.x, s.y}, c.offset, {circle->radius, circle->radius}, true};
    auto* box = dynamic_cast<const BoxCollider2D*>(&c);
    return {{s.x, s.y}, c.offset, box ? box->size : Vec2{}, false};
}

}  // namespace

/// Only dynamic bodies that both ask for collisions push each other; triggers never do.
class PhysicsWorld::ContactFilter : public b2ContactFilter {
public:
    bool ShouldCollide(b2Fixture* a, b2Fixture* b) override {
        if (a->IsSensor() || b->IsSensor()) return false;
        return Wants(a->GetBody()) && Wants(b->GetBody());
    }

private:
    static bool Wants(b2Body* body) {
        // Box2D asks this when it creates a contact or has been told to filter it again, so a
        // later change of collisionsEnabled needs the Refilter call in ApplySettings.
        const Rigidbody2D* rb = OwnerOf(body);
        return rb && body->GetType() == b2_dynamicBody && rb->collisionsEnabled;
    }
};

PhysicsWorld::PhysicsWorld()
    : filter_(std::make_unique<ContactFilter>()), world_(std::make_unique<b2World>(b2Vec2(0, -9.81f))) {
    // Box2D stores only the pointer, so the filter must stay alive for as long as the world steps.
    world_->SetContactFilter(filter_.get());
    world_->SetAllowSleeping(false);  // a sleeping body would ignore a later gravityScale change
}

PhysicsWorld::~PhysicsWorld() {
    // Components that outlive the world (only outside an engine) must not keep dangling handles.
    for (Rigidbody2D* rb : bodies_) rb->body_ = nullptr;
    for (Collider2D* c : colliders_) c->fixture_ = c->ownBody_ = nullptr;
}

// Null when no engine is running or it has no physics service, so callers have to check.
PhysicsWorld* PhysicsWorld::Current() {
    Engine* engine = Engine::CurrentOrNull();
    return engine ? engine->GetService<PhysicsWorld>() : nullptr;
}

Vec2 PhysicsWorld::gravity() const {
    b2Vec2 g = world_->GetGravity();
    return {g.x, g.y};
}

void PhysicsWorld::SetGravity(Vec2 gravity) {
    world_->SetGravity(ToB2(gravity));
}

int PhysicsWorld::bodyCount() const {
    return world_->GetBodyCount();
}

void PhysicsWorld::FixedStep(float dt) {
    // The sync must run in every step, even if changed_ is already set, because it also carries
    // moved transforms and edited fields into Box2D.
    const bool changed = SyncBeforeStep();
    // A world where nothing moves skips the simulation. changed_ covers bodies and fixtures added
    // or removed since the last step, which the sync result alone would not show.
    if (!changed && !changed_ && !AnyBodyMoving()) return;
    changed_ = false;
    world_->Step(dt, kVelocityIterations, kPositionIterations);
    WriteBackAfterStep();
}

bool PhysicsWorld::AnyBodyMoving() const {
    // Sleeping is off, so every body counts as awake: a kinematic body that has no velocity
    // stays where its transform put it, and only dynamic bodies have contacts.
    for (const b2Body* body = world_->GetBodyList(); body; body = body->GetNext()) {
        if (!body->IsEnabled() || body->GetType() == b2_staticBody) continue;
        // A dynamic body counts even at rest, since gravity or a contact may move it, so one
        // enabled dynamic body is enough to make each step run.
        if (body->GetType() == b2_dynamicBody || body->GetLinearVelocity().LengthSquared() > 0 ||
            body->GetAngularVelocity() != 0)
            return true;
    }
    return false;
}

// --- bodies ---------------------------------------------------------------------------

void PhysicsWorld::CreateBody(Rigidbody2D& rb) {
    // A repeated call keeps the existing body.
    if (rb.body_) return;
    changed_ = true;
    Pose pose = PoseOf(rb.transform());
    b2BodyDef def;
    def.type = ToB2(rb.bodyType);
    def.position = ToB2(pose.position);
    def.angle = pose.rotation * kDegToRad;
    def.gravityScale = rb.gravityScale;
    def.linearDamping = rb.drag;
    def.angularVelocity = rb.angularVelocity * kDegToRad;
    def.enabled = false;  // OnEnable switches it on
    def.userData.pointer = reinterpret_cast<uintptr_t>(&rb);
    b2Body* body = world_->CreateBody(&def);

    // Set before the colliders are rebuilt below, because AttachFixture looks up this handle to
    // choose between the shared body and a static one.
    rb.body_ = body;
    // Records what Box2D was given, so ApplySettings later sends only the fields that differ.
    rb.appliedType_ = rb.bodyType;
    rb.appliedMass_ = rb.mass;
    rb.appliedGravityScale_ = rb.gravityScale;
    rb.appliedAngularVelocity_ = rb.angularVelocity;
    rb.appliedCollisions_ = rb.collisionsEnabled;
    rb.syncedPosition_ = pose.position;
    rb.syncedRotation_ = pose.rotation;
    bodies_.push_back(&rb);
    // The body has no fixtures yet, so it gets the mass directly; each fixture attached afterwards
    // spreads the mass again.
    ApplyMass(*body, rb.mass);

    // Colliders of this object that woke before it sit on static bodies of their own.
    for (Collider2D* c : colliders_)
        if (&c->gameObject() == &rb.gameObject()) RebuildFixture(*c);
}

void PhysicsWorld::EnableBody(Rigidbody2D& rb, bool enabled) {
    changed_ = true;
    b2Body* body = BodyOf(rb);
    if (!body) return;
    if (enabled) {
        // SyncBeforeStep passes over disabled components, so fields and transform may have changed
        // in the meantime. They are brought up to date before the body is switched on, so it does
        // not appear at its old place.
        ApplySettings(rb);
        Pose pose = PoseOf(rb.transform());
        SetBodyPose(*body, pose);
        rb.syncedPosition_ = pose.position;
        rb.syncedRotation_ = pose.rotation;
    }
    body->SetEnabled(enabled);
}

void PhysicsWorld::DestroyBody(Rigidbody2D& rb) {
    changed_ = true;
    b2Body* body = BodyOf(rb);
    if (!body) return;
    // Box2D destroys the fixtures with the body; their colliders fall back to bodies of their own.
    std::vector<Collider2D*> riders;
    for (Collider2D* c : colliders_)
        if (c->fixture_ && static_cast<b2Fixture*>(c->fixture_)->GetBody() == body) {
            // DestroyBody frees the fixture, so the handle is dropped first and nothing touches it
            // later.
            c->fixture_ = nullptr;
            c->host_ = nullptr;
            riders.push_back(c);
        }
    world_->DestroyBody(body);
    // Cleared before the riders are attached again; otherwise AttachFixture would find the
    // destroyed body through the component.
    rb.body_ = nullptr;
    std::erase(bodies_, &rb);
    for (Collider2D* c : riders) AttachFixture(*c);
}

// Sends the fields that differ from their last applied values and reports whether there were any,
// so that FixedStep knows it has to simulate.
bool PhysicsWorld::ApplySettings(const Rigidbody2D& rb) {
    b2Body* body = BodyOf(rb);
    if (!body) return false;
    bool massChanged = rb.mass != rb.appliedMass_;
    bool changed = massChanged;
    if (rb.bodyType != rb.appliedType_) {
        body->SetType(ToB2(rb.bodyType));
        if (rb.bodyType != BodyType::Dynamic) {  // a body that stops being simulated stops where it is
            body->SetLinearVelocity(b2Vec2_zero);
            body->SetAngularVelocity(0);
        }
        rb.appliedType_ = rb.bodyType;
        massChanged = changed = true;  // SetType recomputes the mass from the densities only
    }
    if (massChanged) {
        ApplyMass(*body, rb.mass);
        rb.appliedMass_ = rb.mass;
    }
    if (rb.gravityScale != rb.appliedGravityScale_) {
        body->SetGravityScale(rb.gravityScale);
        rb.appliedGravityScale_ = rb.gravityScale;
        changed = true;
    }
    // Compares with the last value sent, not with the body's present spin, so a spin changed by
    // contacts is not reset in each step.
    if (rb.angularVelocity != rb.appliedAngularVelocity_) {
        body->SetAngularVelocity(rb.angularVelocity * kDegToRad);
        rb.appliedAngularVelocity_ = rb.angularVelocity;
        changed = true;
    }
    if (rb.collisionsEnabled != rb.appliedCollisions_) {
        // Existing contacts keep their earlier filter result until they are flagged, so without
        // this the new setting would miss bodies that already touch.
        for (b2Fixture* f = body->GetFixtureList(); f; f = f->GetNext()) f->Refilter();
        rb.appliedCollisions_ = rb.collisionsEnabled;
        changed = true;
    }
    return changed;
}

// --- colliders ------------------------------------------------------------------------

void PhysicsWorld::AddCollider(Collider2D& collider) {
    // A collider that is already listed is not added twice, but its fixture is still rebuilt.
    if (std::find(colliders_.begin(), colliders_.end(), &collider) == colliders_.end())
        colliders_.push_back(&collider);
    RebuildFixture(collider);
}

void PhysicsWorld::RemoveCollider(Collider2D& collider) {
    DetachFixture(collider);
    std::erase(colliders_, &collider);
}

void PhysicsWorld::AttachFixture(Collider2D& c) {
    changed_ = true;
    // Expects a collider without fixture or body of its own; RebuildFixture and DestroyBody see to
    // that. A Rigidbody2D whose body does not exist yet counts as absent, and CreateBody moves the
    // collider over later.
    Rigidbody2D* rb = c.gameObject().GetComponent<Rigidbody2D>();
    b2Body* body = rb ? BodyOf(*rb) : nullptr;
    if (body) {
        c.host_ = rb;
    } else {
        Pose pose = PoseOf(c.transform());
        b2BodyDef def;
        def.type = b2_staticBody;
        def.position = ToB2(pose.position);
        def.angle = pose.rotation * kDegToRad;
        body = world_->CreateBody(&def);
        c.ownBody_ = body;
        c.host_ = nullptr;
    }

    ShapeSpec spec = SpecOf(c);
    // Stored before the early returns below, so a shape too small for Box2D is not rebuilt in
    // every step, only once its values change.
    c.builtScale_ = spec.scale;
    c.builtOffset_ = spec.offset;
    c.builtSize_ = spec.size;
    c.builtTrigger_ = c.isTrigger;

    // Box2D bodies have no scale, so it is worked into the shape. Scale (-2, 1), offset (0.5, 0)
    // and size (1, 1) give centre (-1, 0) and half extents 1 and 0.5: the sign mirrors the offset
    // but not the extents.
    Vec2 centre{spec.offset.x * spec.scale.x, spec.offset.y * spec.scale.y};
    float sx = std::fabs(spec.scale.x), sy = std::fabs(spec.scale.y);
    // Both shapes live outside the branches because def.shape points to one of them until
    // CreateFixture copies it.
    b2CircleShape circle;
    b2PolygonShape box;
    b2FixtureDef def;
    if (spec.circle) {
        circle.m_radius = spec.size.x * std::max(sx, sy);
        circle.m_p = ToB2(centre);
        // The collider stays registered without a fixture, and point queries still test it.
        if (circle.m_radius < kMinExtent) return;
        def.shape = &circle;
    } else {
        float hx = spec.size.x * sx / 2, hy = spec.size.y * sy / 2;
        if (hx < kMinExtent || hy < kMinExtent) return;
        box.SetAsBox(hx, hy, ToB2(centre), 0);
        def.shape = &box;
    }
    def.density = 1;
    def.isSensor = c.isTrigger;
    def.userData.pointer = reinterpret_cast<uintptr_t>(&c);
    c.fixture_ = body->CreateFixture(&def);
    // The new fixture adds area, so the density is worked out again to keep the total at rb->mass.
    if (c.host_) ApplyMass(*body, rb->mass);
}

void PhysicsWorld::DetachFixture(Collider2D& c) {
    changed_ = true;
    if (auto* fixture = static_cast<b2Fixture*>(c.fixture_)) {
        b2Body* body = fixture->GetBody();
        body->DestroyFixture(fixture);
        c.fixture_ = nullptr;
        // The remaining fixtures take over the full mass: with mass 3 on two boxes of area 1, the
        // density goes from 1.5 to 3 when one is removed. The reference is checked because the
        // component may be gone already.
        if (Rigidbody2D* rb = c.host_.Get(); rb && BodyOf(*rb) == body) ApplyMass(*body, rb->mass);
    }
    // Destroying a body also destroys its fixtures, so this comes after the fixture has been
    // removed and its handle cleared.
    if (auto* own = static_cast<b2Body*>(c.ownBody_)) {
        world_->DestroyBody(own);
        c.ownBody_ = nullptr;
    }
    c.host_ = nullptr;
}

void PhysicsWorld::RebuildFixture(Collider2D& c) {
    DetachFixture(c);
    AttachFixture(c);
}

bool PhysicsWorld::ShapeChanged(const Collider2D& c) const {
    // Uses the scale through all parents, so scaling an ancestor also triggers a rebuild.
    ShapeSpec spec = SpecOf(c);
    return spec.scale != c.builtScale_ || spec.offset != c.builtOffset_ || spec.size != c.builtSize_ ||
           c.isTrigger != c.builtTrigger_;
}

// --- the step -------------------------------------------------------------------------

bool PhysicsWorld::SyncBeforeStep() {
    bool changed = false;
    for (Rigidbody2D* rb : bodies_) {
        if (!rb->isActiveAndEnabled()) continue;
        changed |= ApplySettings(*rb);
        // Code moved the transform (or it is a body that follows its transform anyway).
        Pose pose = PoseOf(rb->transform());
        // The synced pose is the last one both sides agreed on, so a difference means the
        // transform was moved since. An unmoved body is left alone, because SetTransform would be
        // a needless teleport.
        if (pose.position != rb->syncedPosition_ || pose.rotation != rb->syncedRotation_) {
            SetBodyPose(*BodyOf(*rb), pose);
            rb->syncedPosition_ = pose.position;
            rb->syncedRotation_ = pose.rotation;
            changed = true;
        }
    }
    for (Collider2D* c : colliders_) {
        if (ShapeChanged(*c)) {
            RebuildFixture(*c);
            changed = true;
        }
        if (auto* own = static_cast<b2Body*>(c->ownBody_)) {
            Pose pose = PoseOf(c->transform());
            b2Vec2 p = ToB2(pose.position);
            float angle = pose.rotation * kDegToRad;
            // These static bodies never move by themselves, so the body's own pose serves as the
            // last synced one. The angle is converted just as when it was set, so an unmoved
            // object compares equal.
            if (own->GetPosition() != p || own->GetAngle() != angle) {
                own->SetTransform(p, angle);
                changed = true;
            }
        }
    }
    return changed;
}

void PhysicsWorld::WriteBackAfterStep() {
    for (Rigidbody2D* rb : bodies_) {
        if (!rb->isActiveAndEnabled()) continue;
        b2Body* body = BodyOf(*rb);
        // Static bodies and kinematic ones without velocity follow their transforms, so nothing is
        // written back for them.
        bool moved = body->GetType() == b2_dynamicBody ||
                     (body->GetType() == b2_kinematicBody &&
                      (body->GetLinearVelocity().LengthSquared() > 0 || body->GetAngularVelocity() != 0));
        if (!moved) continue;
        Transform& t = rb->transform();
        b2Vec2 p = body->GetPosition();
        // Box2D has no depth, so the world z is carried over from the transform.
        t.SetPosition({p.x, p.y, t.position().z});
        t.SetRotation(body->GetAngle() * kRadToDeg);
        Pose written = PoseOf(t);  // read back, so rounding in the parents is not taken for a move
        rb->syncedPosition_ = written.position;
        rb->syncedRotation_ = written.rotation;
    }
}

// --- queries --------------------------------------------------------------------------

Collider2D* PhysicsWorld::OverlapPoint(Vec2 point) const {
    Collider2D* best = nullptr;
    float bestZ = std::numeric_limits<float>::infinity();
    for (Collider2D* c : colliders_) {
        if (!c->isActiveAndEnabled()) continue;
        // A collider attached to a disabled Rigidbody2D is passed over even if it is enabled
        // itself.
        if (Rigidbody2D* rb = c->host_.Get(); rb && !rb->isActiveAndEnabled()) continue;
        if (!c->OverlapPoint(point)) continue;
        float z = c->transform().position().z;
        // Depth -1 beats depth 0; at equal depth, serial 7 beats serial 4. The result therefore
        // does not depend on the order of colliders_, which changes when colliders are enabled
        // again.
        if (!best || z < bestZ || (z == bestZ && c->serial_ > best->serial_)) {
            best = c;
            bestZ = z;
        }
    }
    return best;
}

}  // namespace engine
