// The debug panel's mouse joint on a real world: only a dynamic, massive, solid body under the
// point is grabbed; the joint pulls it to the target with 4000 N per kilogram at most; it is
// destroyed before its body goes through the deferred destruction, forgotten when Box2D takes it
// along with a body destroyed directly, and forgotten when its world is replaced.
#include "editor/debug_mouse_joint.hpp"

#include "shell/physics/physics_world.hpp"

#include <box2d/box2d.h>
#include <gtest/gtest.h>

#include <memory>

namespace {

// Grabs boxes in a real PhysicsWorld through a DebugMouseJoint and checks the outcome from two
// sides: what the holder reports through joint() and body(), and what the Box2D world counts. The
// tests differ mainly in who ends the joint: release(), the destruction queue, Box2D along with a
// body, a replaced world, or a contact callback inside a step. After such an end the holder must
// stop reporting the joint, whose memory belongs to Box2D.
class DebugMouseJointTest : public ::testing::Test {
  protected:
    std::unique_ptr<PhysicsWorld> world = std::make_unique<PhysicsWorld>(1200.0f, 600.0f);

    void SetUp() override { PhysicsWorld::setMain(world.get()); }
    // The holder goes while the world that owns its joint still exists, and the main pointer is
    // cleared last so that the next test does not start with the address of a destroyed world.
    void TearDown() override {
        mouse.reset();
        world.reset();
        PhysicsWorld::setMain(nullptr);
    }

    /// A 2 m box at `at` (metres) of that type; density 1 unless given.
    b2Body* box(b2BodyType type, b2Vec2 at, bool sensor = false, float density = 1.0f) {
        b2BodyDef def;
        def.type = type;
        def.position = at;
        b2Body* body = world->world().CreateBody(&def);
        b2PolygonShape shape;
        // SetAsBox takes half the side lengths, so a box at x = 20 spans 19 to 21 and weighs 4 kg
        // at density 1. CreateFixture clones the shape, so a local one is enough.
        shape.SetAsBox(1.0f, 1.0f);
        b2FixtureDef fixture;
        fixture.shape = &shape;
        fixture.density = density;
        fixture.isSensor = sensor;
        body->CreateFixture(&fixture);
        return body;
    }

    void step(int count) {
        for (int i = 0; i < count; ++i)
            world->step(1.0f / 60.0f, 10, 8);
    }

    std::unique_ptr<DebugMouseJoint> mouse = std::make_unique<DebugMouseJoint>();
};

TEST_F(DebugMouseJointTest, OnlyADynamicMassiveSolidBodyUnderThePointIsGrabbed) {
    struct Case {
        const char* what;
        b2BodyType type;
        bool sensor;
        b2Vec2 point; // the body lies at (20, -20)
        bool grabbed;
    };
    // (20.5, -19.5) lies half a metre off the centre on both axes, inside the box; x = 22.5 is 1.5
    // m past its right edge at 21.
    const Case cases[] = {
        {"dynamic box", b2_dynamicBody, false, {20.5f, -19.5f}, true},
        {"static box", b2_staticBody, false, {20.5f, -19.5f}, false},
        {"kinematic box", b2_kinematicBody, false, {20.5f, -19.5f}, false},
        {"dynamic sensor", b2_dynamicBody, true, {20.5f, -19.5f}, false},
        {"beside the box", b2_dynamicBody, false, {22.5f, -20.0f}, false},
    };
    for (const Case& c : cases) {
        b2Body* body = box(c.type, {20.0f, -20.0f}, c.sensor);
        EXPECT_EQ(mouse->grab(*world, c.point), c.grabbed) << c.what;
        EXPECT_EQ(mouse->body(), c.grabbed ? body : nullptr) << c.what;
        EXPECT_EQ(world->world().GetJointCount(), c.grabbed ? 1 : 0) << c.what;
        mouse->release();
        EXPECT_EQ(world->world().GetJointCount(), 0) << c.what;
        // The rows share one world and one position: a dynamic box left behind could be grabbed in
        // the static row.
        world->world().DestroyBody(body);
    }
}

TEST_F(DebugMouseJointTest, TheJointDragsTheBodyToTheTargetAndIsReleased) {
    b2Body* body = box(b2_dynamicBody, {20.0f, -20.0f});
    // Put to sleep first so that the check below proves that grab() wakes the body; Box2D does not
    // move a sleeping one.
    body->SetAwake(false);
    ASSERT_TRUE(mouse->grab(*world, {20.0f, -20.0f}));
    b2MouseJoint* joint = mouse->joint();
    ASSERT_NE(joint, nullptr);
    EXPECT_TRUE(body->IsAwake());
    EXPECT_FLOAT_EQ(joint->GetMaxForce(), DebugMouseJoint::FORCE_PER_KG * body->GetMass());
    EXPECT_GT(joint->GetStiffness(), 0.0f);
    EXPECT_FALSE(mouse->grab(*world, {20.0f, -20.0f})) << "one joint at a time";

    mouse->moveTo({30.0f, -20.0f});
    EXPECT_EQ(joint->GetTarget(), b2Vec2(30.0f, -20.0f));
    step(120);
    EXPECT_NEAR(body->GetPosition().x, 30.0f, 0.5f) << "pulled to the target";
    EXPECT_NEAR(body->GetPosition().y, -20.0f, 0.5f);

    mouse->release();
    EXPECT_EQ(mouse->joint(), nullptr);
    EXPECT_EQ(world->world().GetJointCount(), 0);
    mouse->moveTo({0.0f, 0.0f}); // nothing to move
    step(1);
}

TEST_F(DebugMouseJointTest, TheJointGoesBeforeItsBodyIsDestroyedAfterTheStep) {
    b2Body* body = box(b2_dynamicBody, {20.0f, -20.0f});
    b2Body* other = box(b2_dynamicBody, {40.0f, -20.0f});
    ASSERT_TRUE(mouse->grab(*world, {20.0f, -20.0f}));
    int goodbyes = 0;
    // Box2D says goodbye to a joint that goes along with its body, not to one passed to
    // DestroyJoint, so a count of 0 shows that the holder acted first.
    const int id = world->destructionQueue().addJointGoodbye([&goodbyes](b2Joint*) { ++goodbyes; });

    world->destructionQueue().addBody(other);
    world->destructionQueue().validateBodies();
    EXPECT_NE(mouse->joint(), nullptr) << "another body leaves the joint alone";

    world->destructionQueue().addBody(body);
    world->destructionQueue().validateBodies();
    EXPECT_EQ(mouse->joint(), nullptr);
    EXPECT_EQ(world->world().GetJointCount(), 0);
    EXPECT_EQ(goodbyes, 0) << "destroyed by its holder first, not taken along with the body";
    // The callback refers to the local counter, so it is removed before the counter goes out of
    // scope.
    world->destructionQueue().removeJointGoodbye(id);
    step(1);
}

TEST_F(DebugMouseJointTest, ABodyDestroyedDirectlyTakesTheJointAlongAndItIsForgotten) {
    b2Body* body = box(b2_dynamicBody, {20.0f, -20.0f});
    ASSERT_TRUE(mouse->grab(*world, {20.0f, -20.0f}));
    // Bypasses the destruction queue: Box2D deletes the attached joint itself, and the release()
    // and moveTo() below must not touch it.
    world->world().DestroyBody(body);
    EXPECT_EQ(mouse->joint(), nullptr);
    mouse->release();
    mouse->moveTo({1.0f, 1.0f});
    EXPECT_EQ(world->world().GetJointCount(), 0);
    // A later body destroyed through the queue finds no stale joint.
    b2Body* next = box(b2_dynamicBody, {30.0f, -20.0f});
    world->destructionQueue().addBody(next);
    world->destructionQueue().validateBodies();
    EXPECT_EQ(world->world().GetBodyCount(), 1) << "only the level boundary";
}

TEST_F(DebugMouseJointTest, AReplacedWorldTakesTheJointAlong) {
    box(b2_dynamicBody, {20.0f, -20.0f});
    ASSERT_TRUE(mouse->grab(*world, {20.0f, -20.0f}));
    // The new world is constructed before the assignment destroys the old one, so the joint is
    // gone before setMain names the new world.
    world = std::make_unique<PhysicsWorld>(1200.0f, 600.0f);
    PhysicsWorld::setMain(world.get());
    EXPECT_EQ(mouse->joint(), nullptr);
    mouse->release();
    mouse->moveTo({1.0f, 1.0f});
    EXPECT_EQ(world->world().GetJointCount(), 0);
}

TEST_F(DebugMouseJointTest, WhileTheWorldStepsTheReleasedJointWaitsForTheEndOfTheStep) {
    box(b2_dynamicBody, {20.0f, -20.0f});
    // Its top is at y = -21.5 and the dynamic box's bottom at -21, so the pull towards -30 closes
    // the half-metre gap and starts a contact.
    box(b2_staticBody, {20.0f, -22.5f});
    ASSERT_TRUE(mouse->grab(*world, {20.0f, -20.0f}));
    // A contact listener releasing inside the step: the joint is queued, not destroyed.
    struct Releaser : b2ContactListener {
        DebugMouseJoint* mouse = nullptr;
        // Box2D locks the world during this callback, and a joint cannot be destroyed while it is
        // locked.
        void BeginContact(b2Contact*) override { mouse->release(); }
    } releaser;
    releaser.mouse = mouse.get();
    world->world().SetContactListener(&releaser);
    mouse->moveTo({20.0f, -30.0f});
    // Steps the b2World directly, so the queue still holds the joint when it is counted below. The
    // loop ends once the holder lets go, or after 60 steps.
    for (int i = 0; i < 60 && mouse->joint(); ++i)
        world->world().Step(1.0f / 60.0f, 10, 8);
    // The releaser is a local, so the world's own listener goes back before it dies.
    world->world().SetContactListener(&world->contactListener());
    EXPECT_EQ(mouse->joint(), nullptr);
    EXPECT_EQ(world->destructionQueue().queuedJointCount(), 1u);
    world->destructionQueue().validateJoints();
    EXPECT_EQ(world->world().GetJointCount(), 0);
}

} // namespace
