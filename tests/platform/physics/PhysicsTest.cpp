/*
 * Runs PhysicsWorld in a headless engine and compares bodies and colliders with motion and shapes
 * worked out by hand. The tests put objects in an empty scene, set fields or call methods on them,
 * and advance the world with Steps, or with whole engine frames in one case. Results are read from
 * transforms and velocities, and in places from the Box2D body behind a Rigidbody2D. Overlap
 * queries go through the static Physics2D and are asked without a step in between.
 */
#include <gtest/gtest.h>

#include <box2d/box2d.h>

#include "platform/physics/Collider2D.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody2D.h"
#include "support/HeadlessEngine.h"

using namespace engine;

namespace {

// The same 0.02 s that the frame loop uses, so 50 steps make one second.
constexpr float kStep = 0.02f;
constexpr float kG = 9.81f;

// Googletest builds a new fixture for each test, so bodies of one test cannot disturb another.
// SetUp must run before world or scene() is used: world is null until the service is added, and
// the helpers need a loaded scene to create objects in.
class PhysicsTest : public ::testing::Test {
protected:
    void SetUp() override {
        world = &engine->AddService<PhysicsWorld>();
        engine->RegisterScene("Empty", [](Scene&) {});
        engine->LoadScene("Empty");
    }
    Scene& scene() { return engine->ActiveScene(); }
    // Calls the world directly, without an engine frame, so the number of steps is exact and does
    // not depend on how frame times add up.
    void Steps(int n) {
        for (int i = 0; i < n; ++i) world->FixedStep(kStep);
    }
    // The position is written before the component is added, so the Rigidbody2D finds its object
    // already in place.
    Rigidbody2D& Body(Vec3 at, BodyType type = BodyType::Dynamic) {
        GameObject& obj = scene().CreateObject("body");
        obj.transform().localPosition = at;
        auto& rb = obj.AddComponent<Rigidbody2D>();
        rb.bodyType = type;  // a field write after creation reaches the body before the next step
        return rb;
    }
    // Makes a collider on an object without a Rigidbody2D; the overlap queries have to find those
    // as well.
    template <class C>
    C& Collider(Vec3 at, const char* name = "collider") {
        GameObject& obj = scene().CreateObject(name);
        obj.transform().localPosition = at;
        return obj.AddComponent<C>();
    }

    testing_support::HeadlessEngine engine;
    PhysicsWorld* world = nullptr;
};

// Semi-implicit Euler, as Box2D integrates: after n steps v = n·a·dt and y = a·dt²·n(n+1)/2.
float FallVelocity(float a, int n) {
    return n * a * kStep;
}
// For a = -9.81 and n = 50 this gives -9.81 · 0.0004 · 1275 = -5.003, while the continuous a·t²/2
// gives -4.905. The tests allow an error of 1e-3, so they need the stepwise form. The product
// starts with a float, so the division by 2 is not an integer one.
float FallDistance(float a, int n) {
    return a * kStep * kStep * n * (n + 1) / 2;
}

TEST_F(PhysicsTest, DynamicBodiesFallWithTheirGravityScaleAndKinematicOnesDoNot) {
    struct Case {
        BodyType type;
        float gravityScale;
        float expectedAcceleration;
    } cases[] = {{BodyType::Dynamic, 1, -kG},
                 {BodyType::Dynamic, 0.5f, -kG / 2},
                 {BodyType::Dynamic, 0, 0},
                 {BodyType::Kinematic, 1, 0},
                 {BodyType::Static, 1, 0}};
    std::vector<Rigidbody2D*> bodies;
    for (const Case& c : cases) {
        // All the bodies share one spot. They have no colliders, so they cannot push each other.
        Rigidbody2D& rb = Body({0, 10, 3}, c.type);
        rb.gravityScale = c.gravityScale;
        bodies.push_back(&rb);
    }
    Steps(50);
    for (size_t i = 0; i < bodies.size(); ++i) {
        SCOPED_TRACE(i);
        float a = cases[i].expectedAcceleration;
        EXPECT_NEAR(bodies[i]->velocity().y, FallVelocity(a, 50), 1e-3f);
        Vec3 p = bodies[i]->transform().position();
        EXPECT_NEAR(p.y, 10 + FallDistance(a, 50), 1e-3f);
        EXPECT_EQ(p.z, 3) << "z is the drawing depth; physics keeps it";
    }
}

TEST_F(PhysicsTest, TheFrameLoopStepsTheWorldEveryFiftiethOfASecond) {
    Rigidbody2D& rb = Body({0, 0});
    engine.Frames(60);  // one second of 1/60 s frames: 50 fixed steps of 0.02 s
    // One step changes the velocity by 9.81 · 0.02 = 0.196, so this tolerance allows the frame
    // loop to be one step early or late, but not two.
    EXPECT_NEAR(rb.velocity().y, FallVelocity(-kG, 50), 0.25f);
    EXPECT_LT(rb.transform().position().y, -4.5f);
}

TEST_F(PhysicsTest, ForceAcceleratesAsMassTimesAccelerationWhateverTheColliders) {
    enum class Shape { None, Circle, Box };
    for (Shape shape : {Shape::None, Shape::Circle, Shape::Box}) {
        SCOPED_TRACE(static_cast<int>(shape));
        Rigidbody2D& rb = Body({0, 0});
        if (shape == Shape::Circle) rb.gameObject().AddComponent<CircleCollider2D>().radius = 0.3f;
        if (shape == Shape::Box) rb.gameObject().AddComponent<BoxCollider2D>().size = {2, 0.5f};
        rb.gameObject().transform().localScale = {2, 2, 1};  // a scaled shape keeps the mass
        rb.gravityScale = 0;
        rb.SetMass(2);
        Steps(1);  // picks up the scaled shape
        // Box2D works out a body's mass from the density and area of its fixtures, so the mass is
        // read from the Box2D body itself to show that the value from SetMass wins over the shape.
        // body() returns an untyped pointer, hence the cast.
        EXPECT_NEAR(static_cast<b2Body*>(rb.body())->GetMass(), 2, 1e-4f);

        // 10 N on 2 kg for 50 steps of 0.02 s: 5 m/s² for one second.
        for (int i = 0; i < 50; ++i) {
            rb.AddForce({10, 0});
            Steps(1);
        }
        EXPECT_NEAR(rb.velocity().x, 5, 1e-3f);
        // A force lasts one step: alone it changes the velocity by F/m·dt.
        rb.AddForce({0, 100});
        // The second step shows whether the force is gone: one step of it gives 100 / 2 · 0.02 = 1
        // m/s, two would give 2.
        Steps(2);
        EXPECT_NEAR(rb.velocity().y, 100 / 2.0f * kStep, 1e-4f);
        // An impulse changes it by J/m at once.
        rb.AddForce({-4, 0}, ForceMode2D::Impulse);
        // Read without a step in between: 5 m/s from before plus -4 / 2 = -2 gives 3.
        EXPECT_NEAR(rb.velocity().x, 3, 1e-4f);
    }
}

TEST_F(PhysicsTest, SwitchingBodyTypesStopsOrReleasesTheBody) {
    Rigidbody2D& rb = Body({0, 0}, BodyType::Kinematic);
    Steps(10);
    EXPECT_EQ(rb.transform().position().y, 0);
    // Released for falling and pushed, as a dropped bubble is.
    rb.SetKinematic(false);
    rb.AddForce({50, 0});
    Steps(10);
    EXPECT_GT(rb.transform().position().x, 0);
    EXPECT_LT(rb.transform().position().y, 0);
    // Kinematic again: it stops where it is and then follows its transform.
    rb.SetKinematic(true);
    // Taken right after the switch and later compared exactly, so any speed left from the fall or
    // the push would show within the five steps.
    Vec3 stopped = rb.transform().position();
    Steps(5);
    EXPECT_EQ(rb.transform().position(), stopped);
    EXPECT_EQ(rb.velocity(), Vec2{});
    rb.transform().SetPosition({4, 5, 0});
    rb.transform().localRotation = 90;
    Steps(1);
    auto* body = static_cast<b2Body*>(rb.body());
    EXPECT_NEAR(body->GetPosition().x, 4, 1e-5f);
    EXPECT_NEAR(body->GetPosition().y, 5, 1e-5f);
    // The transform holds degrees and Box2D radians.
    EXPECT_NEAR(body->GetAngle(), 90 * kDegToRad, 1e-5f);
}

// A world of still kinematic bodies is not stepped; anything that moves or changes wakes it.
TEST_F(PhysicsTest, AStillWorldStartsAgainWhenABodyMovesOrComes) {
    Rigidbody2D& slider = Body({0, 0}, BodyType::Kinematic);
    Rigidbody2D& spinner = Body({1, 0}, BodyType::Kinematic);
    // Idle steps let the world go still first, so that the change after them has to wake it. The
    // same pause comes before the spinner and before the dropped body.
    Steps(30);
    slider.SetVelocity({2, 0});
    // 50 steps of 0.02 s at 2 units a second move the slider by 2. If the world woke late, even by
    // one step, x would be short by 0.04.
    Steps(50);
    EXPECT_NEAR(slider.transform().position().x, 2, 1e-3f);
    slider.SetVelocity({0, 0});
    Steps(30);
    // A plain field write, unlike the SetVelocity call above, so the world has to notice the new
    // value by itself.
    spinner.angularVelocity = 90;
    Steps(50);
    EXPECT_NEAR(spinner.transform().rotation(), 90, 1e-2f);
    spinner.angularVelocity = 0;
    Steps(30);
    Rigidbody2D& dropped = Body({0, 10});
    Steps(50);
    EXPECT_NEAR(dropped.transform().position().y, 10 + FallDistance(-kG, 50), 1e-3f);
    // The stopped bodies must still be where they came to rest, although the world is being
    // stepped again for the falling one.
    EXPECT_NEAR(slider.transform().position().x, 2, 1e-3f);
    EXPECT_NEAR(spinner.transform().rotation(), 90, 1e-2f);
}

TEST_F(PhysicsTest, TheTransformFollowsTheBodyInWorldSpaceUnderAParent) {
    GameObject& parent = scene().CreateObject("parent");
    parent.transform().localPosition = {10, 0, 0};
    parent.transform().localRotation = 90;
    parent.transform().localScale = {2, 2, 1};
    GameObject& child = scene().CreateObject("child", &parent.transform());
    // The parent's scale makes (1, 0) into (2, 0), its quarter turn makes that (0, 2), and its
    // position adds (10, 0).
    child.transform().localPosition = {1, 0, 0};  // world (10, 2)
    auto& rb = child.AddComponent<Rigidbody2D>();
    rb.SetVelocity({3, 0});
    Steps(10);
    Vec3 p = child.transform().position();
    // The velocity is in world axes: x goes from 10 to 10.6. Taken in the parent's space, the same
    // motion would point upwards and be twice as long.
    EXPECT_NEAR(p.x, 10 + 3 * 10 * kStep, 1e-4f);
    EXPECT_NEAR(p.y, 2 + FallDistance(-kG, 10), 1e-4f);
    EXPECT_EQ(child.transform().parent(), &parent.transform());

    // Code that moves a simulated body's transform teleports the body.
    child.transform().SetPosition({-5, -5, 0});
    // With no speed and no gravity the step cannot move the body, so the checks see the teleport
    // alone.
    rb.SetVelocity({});
    rb.gravityScale = 0;
    Steps(1);
    EXPECT_NEAR(child.transform().position().x, -5, 1e-4f);
    EXPECT_NEAR(child.transform().position().y, -5, 1e-4f);
}

TEST_F(PhysicsTest, DynamicBodiesPassThroughEachOtherUnlessBothEnableCollisions) {
    for (bool collide : {false, true}) {
        SCOPED_TRACE(collide);
        Rigidbody2D& a = Body({0, 0});
        Rigidbody2D& b = Body({0.5f, 0});
        for (Rigidbody2D* rb : {&a, &b}) {
            rb->gameObject().AddComponent<CircleCollider2D>();
            rb->gravityScale = 0;
            rb->collisionsEnabled = collide;
        }
        // Box2D resolves an overlap bit by bit over several steps, so a single one would not be
        // enough to see the discs apart.
        Steps(20);
        float gap = b.transform().position().x - a.transform().position().x;
        if (collide)
            EXPECT_GT(gap, 0.9f) << "overlapping discs are pushed apart";
        else
            EXPECT_FLOAT_EQ(gap, 0.5f);
        // Removed at once, not at the end of a frame, so the second round starts without the first
        // pair and the count after the loop can reach zero.
        scene().DestroyImmediate(a.gameObject());
        scene().DestroyImmediate(b.gameObject());
    }
    EXPECT_EQ(world->bodyCount(), 0) << "destroyed bodies and colliders leave the world";
}

TEST_F(PhysicsTest, OverlapPointHitsCirclesAndRotatedScaledBoxes) {
    auto& circle = Collider<CircleCollider2D>({0, 0, 0});
    circle.radius = 0.5f;
    circle.offset = {1, 0};
    // The x scale of 2 moves the offset from 1 to 2. The radius follows the larger scale, 0.5 · 2
    // = 1, and the shape stays a circle: that is why (2, 0.95) is a hit although the y scale is 1.
    circle.transform().localScale = {2, 1, 1};  // centre at (2, 0), radius 1
    auto& box = Collider<BoxCollider2D>({10, 0, 0});
    box.size = {2, 1};
    box.transform().localRotation = 90;
    box.transform().localScale = {1, 3, 1};  // 2 × 3, turned a quarter: x 8.5 … 11.5, y -1 … 1
    // The points lie just inside or outside the edges: the circle spans x 1 … 3, so 2.9 hits and
    // 3.1 misses. (0.5, 0) misses although it is close to the object's own position, since the
    // offset moved the circle away from it.
    struct Case {
        Vec2 point;
        Collider2D* expected;
    } cases[] = {{{2, 0}, &circle},     {{2.9f, 0}, &circle},  {{2, 0.95f}, &circle},
                 {{3.1f, 0}, nullptr},  {{0.5f, 0}, nullptr},  {{10, 0}, &box},
                 {{11.4f, 0.9f}, &box}, {{11.6f, 0}, nullptr}, {{10, 1.1f}, nullptr}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.point.x << "," << c.point.y);
        EXPECT_EQ(Physics2D::OverlapPoint(c.point), c.expected);
    }
}

TEST_F(PhysicsTest, OverlapPointReportsTheTopmostEnabledColliderWhereObjectsAreNow) {
    auto& far = Collider<CircleCollider2D>({0, 0, 5}, "far");
    auto& near = Collider<CircleCollider2D>({0, 0, -1}, "near");
    auto& later = Collider<BoxCollider2D>({0, 0, 5}, "later");
    EXPECT_EQ(Physics2D::OverlapPoint({0, 0}), &near) << "smallest z is nearest the camera";
    // Taking the present winner out of the query shows which collider comes next.
    near.SetEnabled(false);
    EXPECT_EQ(Physics2D::OverlapPoint({0, 0}), &later) << "same z: the most recently created";
    later.gameObject().SetActive(false);
    EXPECT_EQ(Physics2D::OverlapPoint({0, 0}), &far) << "inactive objects do not count";

    // Moved by code this frame, before any physics step.
    far.transform().localPosition = {7, 7, 5};
    EXPECT_EQ(Physics2D::OverlapPoint({0, 0}), nullptr);
    EXPECT_EQ(Physics2D::OverlapPoint({7, 7}), &far);

    // A collider on a body counts while the body is enabled; a destroyed one is gone.
    auto& rb = far.gameObject().AddComponent<Rigidbody2D>();
    rb.SetEnabled(false);
    EXPECT_EQ(Physics2D::OverlapPoint({7, 7}), nullptr);
    rb.SetEnabled(true);
    EXPECT_EQ(Physics2D::OverlapPoint({7, 7}), &far);
    scene().DestroyImmediate(far.gameObject());
    EXPECT_EQ(Physics2D::OverlapPoint({7, 7}), nullptr);
    // The collider was only disabled, so it returns to the query; far is destroyed by now and
    // later is still inactive.
    near.SetEnabled(true);
    EXPECT_EQ(Physics2D::OverlapPoint({0, 0}), &near);
}

}  // namespace
