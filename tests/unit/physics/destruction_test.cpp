/*
 * Checks that bodies and joints passed to Add stay alive until the matching Validate and are then
 * destroyed once. Both destructors work through the destruction queue of the current world, where
 * the tests read the counts. Queuing a body turns the owner named by it and its fixtures into a
 * leaving one, and freeing that entity clears the name while the body still waits. Validating
 * joints first destroys them directly; validating bodies first lets Box2D take attached joints
 * along, so the queue must drop those pointers.
 */
#include "physics_test_support.hpp"

#include "shell/physics/body_destructor.hpp"
#include "shell/physics/body_owner.hpp"
#include "shell/physics/destruction_queue.hpp"
#include "shell/physics/joint_destructor.hpp"

#include <stdexcept>
#include <string>

namespace {

using namespace physics_test;

class DeferredDestruction : public PhysicsTest {
  protected:
    // Pins b to a at a's centre. The world owns the joint, and the returned pointer dangles as
    // soon as either body is destroyed.
    b2Joint* hinge(b2Body* a, b2Body* b) {
        b2RevoluteJointDef def;
        def.Initialize(a, b, a->GetPosition());
        return b2w().CreateJoint(&def);
    }
};

TEST_F(DeferredDestruction, ValidateWithNothingQueuedDoesNothing) {
    // The count is compared with itself rather than with zero because a new world already holds
    // its boundary body.
    const int bodies = b2w().GetBodyCount();
    TJointDestructor::Validate();
    TBodyDestructor::Validate();
    EXPECT_EQ(b2w().GetBodyCount(), bodies);
}

TEST_F(DeferredDestruction, BodyQueuedTwiceIsDestroyedOnceAndOnlyAtValidate) {
    // The local reference hides the fixture's ball() function, hence the this-> in the call.
    TestEntity& ball = this->ball({600, 300}, 6);
    const int bodies = b2w().GetBodyCount();
    TBodyDestructor::Add(ball.body);
    TBodyDestructor::Add(ball.body);
    EXPECT_EQ(world->destructionQueue().queuedBodyCount(), 1u);
    step(); // still alive during the step
    EXPECT_EQ(b2w().GetBodyCount(), bodies);
    TBodyDestructor::Validate();
    EXPECT_EQ(b2w().GetBodyCount(), bodies - 1);
    EXPECT_EQ(world->destructionQueue().queuedBodyCount(), 0u);
}

TEST_F(DeferredDestruction, QueuedBodyIsLeavingItsEntityHearsNothingItsPartnersStillSeeIt) {
    b2w().SetGravity(b2Vec2(0.0f, -10.0f));
    // The ground's top is at 500 - 12 = 488 px and the ball's lowest point at 487 + 6 = 493 px, so
    // the two overlap from the start and have a contact before the ball is queued.
    TestEntity& ground = box({600, 500}, {200, 12});
    TestEntity& ball = this->ball({600, 487}, 6);
    step(3);
    TBodyDestructor::Add(ball.body);
    EXPECT_TRUE(BodyOwner::of(ball.body).isLeavingEntity());
    EXPECT_TRUE(BodyOwner::of(ball.body->GetFixtureList()).isLeavingEntity());
    // The active lookup hides a leaving entity, which keeps events from the ball, while entityOf
    // below still names it for the partner's sake.
    EXPECT_EQ(BodyOwner::activeEntityOf(ball.body), nullptr);
    // Events from the first three steps are dropped, so the checks see just the step after the
    // body was queued.
    ball.received.clear();
    ground.received.clear();
    step();
    EXPECT_TRUE(ball.received.empty());
    ASSERT_EQ(ground.received.size(), 1u); // the ground still feels the dying body
    EXPECT_EQ(BodyOwner::entityOf(ground.received[0].shape2), &ball);
    TBodyDestructor::Validate();
}

TEST_F(DeferredDestruction, BodyOfAnEntityFreedBeforeTheQueueEmptiesNamesNobody) {
    // Held by a unique_ptr so that the test can free the entity while its body is still queued.
    auto doomed = std::make_unique<TestEntity>();
    TestEntity& e = *doomed;
    createCircleShape(&e, e.body, e.bodyDef, e.shape, e.circleDef, {600, 300}, 0.0f, 6.0f, 0, 1.0f, 0.5f,
                      0.0f, 0.0f, 0.0f, 0x02, 0, 0xFFFF);
    // Both pointers are copied out because the entity's own members go with it. They stay valid
    // until Validate, since the world still holds the body.
    b2Body* body = e.body;
    const b2Fixture* fixture = e.shape;
    TBodyDestructor::Add(body);
    // The queue is responsible for the body from here on, so the entity gives up its pointer
    // before it is freed.
    e.body = nullptr;
    doomed.reset();
    EXPECT_TRUE(BodyOwner::of(body).isNone());
    EXPECT_TRUE(BodyOwner::of(fixture).isNone());
    EXPECT_TRUE(world->ownersAreLive());
    TBodyDestructor::Validate();
}

// Bodies whose body and fixtures name different entities, each entity freed in turn: a freed
// entity's names go, the other's stay leaving until it goes too; a body never queued is left
// alone; the queue still destroys every queued body once.
TEST_F(DeferredDestruction, EachFreedEntityClearsItsOwnNamesOnTheQueuedBodiesOnly) {
    auto first = std::make_unique<TestEntity>();
    auto second = std::make_unique<TestEntity>();
    TestEntity& kept = this->ball({900, 300}, 6);
    createCircleShape(first.get(), first->body, first->bodyDef, first->shape, first->circleDef, {600, 300}, 0.0f,
                      6.0f, 0, 1.0f, 0.5f, 0.0f, 0.0f, 0.0f, 0x02, 0, 0xFFFF);
    b2Body* shared = first->body;
    // A second fixture on the same body, owned by the second entity.
    b2CircleShape circle;
    circle.m_radius = 0.5f;
    b2FixtureDef def;
    def.shape = &circle;
    // The owner has to be in the definition before CreateFixture, which copies the user data from
    // it.
    BodyOwner::entity(second.get()).attachTo(def);
    const b2Fixture* secondsFixture = shared->CreateFixture(&def);
    createCircleShape(second.get(), second->body, second->bodyDef, second->shape, second->circleDef, {700, 300},
                      0.0f, 6.0f, 0, 1.0f, 0.5f, 0.0f, 0.0f, 0.0f, 0x02, 0, 0xFFFF);
    b2Body* own = second->body;
    const b2Fixture* firstsFixture = first->shape;
    // Counted after all three bodies exist, so destroying the two queued ones must give exactly
    // two fewer.
    const int bodies = b2w().GetBodyCount();

    TBodyDestructor::Add(shared);
    TBodyDestructor::Add(own);
    first->body = nullptr;
    second->body = nullptr;
    // The shared body carries names of both entities. Freeing the first may clear only the body's
    // own name and the first fixture's; clearing the whole body would also lose the second
    // entity's name.
    first.reset();
    EXPECT_TRUE(BodyOwner::of(shared).isNone());
    EXPECT_TRUE(BodyOwner::of(firstsFixture).isNone());
    EXPECT_TRUE(BodyOwner::of(secondsFixture).isLeavingEntity()) << "the other entity's fixture keeps its name";
    EXPECT_TRUE(BodyOwner::of(own).isLeavingEntity());
    EXPECT_TRUE(world->ownersAreLive());

    second.reset();
    EXPECT_TRUE(BodyOwner::of(secondsFixture).isNone());
    EXPECT_TRUE(BodyOwner::of(own).isNone());
    EXPECT_TRUE(BodyOwner::of(own->GetFixtureList()).isNone());
    EXPECT_TRUE(BodyOwner::of(kept.body).isEntity()) << "a body never queued keeps its owner";
    EXPECT_TRUE(world->ownersAreLive());

    // Clearing the names does not take a body out of the queue: both still wait to be destroyed.
    EXPECT_EQ(world->destructionQueue().queuedBodyCount(), 2u);
    TBodyDestructor::Validate();
    EXPECT_EQ(b2w().GetBodyCount(), bodies - 2);
}

// An entity freed after its queued body went leaves nothing behind to clear, and an entity that
// queues a body again after a validation has only the new body cleared.
TEST_F(DeferredDestruction, AnEntityFreedAfterItsBodiesWentTouchesOnlyWhatIsStillQueued) {
    auto doomed = std::make_unique<TestEntity>();
    TestEntity& e = *doomed;
    createCircleShape(&e, e.body, e.bodyDef, e.shape, e.circleDef, {600, 300}, 0.0f, 6.0f, 0, 1.0f, 0.5f, 0.0f,
                      0.0f, 0.0f, 0x02, 0, 0xFFFF);
    TBodyDestructor::Add(e.body);
    e.body = nullptr;
    // The first body goes while its entity lives on, so the entity must not keep a link to it that
    // would be followed when it is freed.
    TBodyDestructor::Validate();
    // Box2D may hand out the destroyed body's memory again, so the new body can have the old
    // address and must still be treated as newly queued.
    createCircleShape(&e, e.body, e.bodyDef, e.shape, e.circleDef, {650, 300}, 0.0f, 6.0f, 0, 1.0f, 0.5f, 0.0f,
                      0.0f, 0.0f, 0x02, 0, 0xFFFF);
    b2Body* rebuilt = e.body;
    TBodyDestructor::Add(rebuilt);
    e.body = nullptr;
    doomed.reset();
    EXPECT_TRUE(BodyOwner::of(rebuilt).isNone());
    EXPECT_TRUE(BodyOwner::of(rebuilt->GetFixtureList()).isNone());
    EXPECT_TRUE(world->ownersAreLive());
    TBodyDestructor::Validate();
    EXPECT_EQ(world->destructionQueue().queuedBodyCount(), 0u);
}

TEST_F(DeferredDestruction, AnEntityFreedStillHoldingItsBodyHandsItToTheQueue) {
    // Taken before the entity builds its body, so equality at the end means that body is gone.
    const int bodies = b2w().GetBodyCount();
    {
        // Nothing calls Add here: leaving the scope with body still set is what queues it.
        TestEntity e;
        createCircleShape(&e, e.body, e.bodyDef, e.shape, e.circleDef, {600, 300}, 0.0f, 6.0f, 0, 1.0f, 0.5f,
                          0.0f, 0.0f, 0.0f, 0x02, 0, 0xFFFF);
    }
    EXPECT_EQ(world->destructionQueue().queuedBodyCount(), 1u);
    EXPECT_TRUE(world->ownersAreLive());
    TBodyDestructor::Validate();
    EXPECT_EQ(b2w().GetBodyCount(), bodies);
}

TEST_F(DeferredDestruction, AWorldGoingFirstLetsGoOfItsEntitiesBodies) {
    TestEntity& ball = this->ball({600, 300}, 6);
    ASSERT_NE(ball.body, nullptr);
    // The entity outlives the world, whose end frees the body. Its pointer must be null by then,
    // or freeing the entity later would queue freed memory.
    world.reset();
    EXPECT_EQ(ball.body, nullptr);
}

TEST_F(DeferredDestruction, JointsGoBeforeBodiesAndAJointQueuedTwiceOnce) {
    TestEntity& a = this->ball({500, 300}, 6);
    TestEntity& b = this->ball({530, 300}, 6);
    b2Joint* joint = hinge(a.body, b.body);
    TJointDestructor::Add(joint);
    TJointDestructor::Add(joint);
    TBodyDestructor::Add(a.body);
    EXPECT_EQ(world->destructionQueue().queuedJointCount(), 1u);
    // With the joint gone first, destroying the body afterwards has no joint to take along.
    TJointDestructor::Validate();
    EXPECT_EQ(b2w().GetJointCount(), 0);
    TBodyDestructor::Validate();
    EXPECT_EQ(b2w().GetJointCount(), 0);
}

TEST_F(DeferredDestruction, JointThatDiedWithItsBodyIsNotDestroyedAgainAndHoldersAreTold) {
    TestEntity& a = this->ball({500, 300}, 6);
    TestEntity& b = this->ball({530, 300}, 6);
    b2Joint* joint = hinge(a.body, b.body);
    b2Joint* held = joint;
    // Called when a joint dies together with its body. A holder compares the pointer with its own
    // and forgets it, since the joint is about to be freed.
    world->destructionQueue().addJointGoodbye([&held](b2Joint* j) {
        if (j == held) held = nullptr;
    });
    TJointDestructor::Add(joint);
    TBodyDestructor::Add(a.body);
    TBodyDestructor::Validate(); // bodies first: the joint goes with its body
    EXPECT_EQ(held, nullptr);
    EXPECT_EQ(world->destructionQueue().queuedJointCount(), 0u);
    // The joint was in the queue when its body went; had its entry stayed, this call would destroy
    // freed memory.
    TJointDestructor::Validate(); // nothing left to destroy twice
    EXPECT_EQ(b2w().GetJointCount(), 0);
}

// Three joints queued (one of them twice); the middle one dies with its body before the joints'
// turn: it leaves the queue at once, the others are destroyed once each, and the queue can be
// filled and emptied again.
TEST_F(DeferredDestruction, AJointThatDiesWithItsBodyLeavesTheQueueAndTheOthersGoOnce) {
    TestEntity& a = this->ball({400, 300}, 6);
    TestEntity& b = this->ball({430, 300}, 6);
    TestEntity& c = this->ball({460, 300}, 6);
    TestEntity& d = this->ball({490, 300}, 6);
    b2Joint* first = hinge(a.body, b.body);
    b2Joint* middle = hinge(c.body, d.body);
    // Only the middle joint is attached to d, so destroying d leaves this one and the first alive.
    b2Joint* last = hinge(a.body, c.body);
    DestructionQueue& queue = world->destructionQueue();
    // Five calls name three different joints, so the repeats must not add to the count.
    for (b2Joint* joint : {first, middle, last, middle, first})
        TJointDestructor::Add(joint);
    EXPECT_EQ(queue.queuedJointCount(), 3u);
    EXPECT_TRUE(queue.isJointQueued(middle));

    TBodyDestructor::Add(d.body);
    TBodyDestructor::Validate(); // takes `middle` along with its body
    // The joint is already freed, so its pointer serves only as a key to look up.
    EXPECT_FALSE(queue.isJointQueued(middle));
    EXPECT_TRUE(queue.isJointQueued(first));
    EXPECT_TRUE(queue.isJointQueued(last));
    EXPECT_EQ(queue.queuedJointCount(), 2u);
    EXPECT_EQ(b2w().GetJointCount(), 2);

    TJointDestructor::Validate();
    EXPECT_EQ(b2w().GetJointCount(), 0);
    EXPECT_EQ(queue.queuedJointCount(), 0u);
    EXPECT_FALSE(queue.isJointQueued(first));

    // Box2D may reuse a freed joint's address, so a leftover mark from the first round could make
    // the queue ignore this one. The repeated Add checks that duplicates are still caught.
    b2Joint* again = hinge(a.body, b.body);
    TJointDestructor::Add(again);
    TJointDestructor::Add(again);
    EXPECT_EQ(queue.queuedJointCount(), 1u);
    TJointDestructor::Validate();
    EXPECT_EQ(b2w().GetJointCount(), 0);
}

TEST_F(DeferredDestruction, DraggedBodysMouseJointIsReleasedBeforeTheBodyGoes) {
    TestEntity& anchor = box({100, 100}, {6, 6});
    TestEntity& dragged = this->ball({600, 300}, 6);
    b2MouseJointDef def;
    def.bodyA = anchor.body;
    // In a mouse joint body B is the one being dragged, which is what the hook below compares.
    def.bodyB = dragged.body;
    def.target = dragged.body->GetPosition();
    def.maxForce = 100.0f;
    b2MouseJoint* mouseJoint = static_cast<b2MouseJoint*>(b2w().CreateJoint(&def));
    bool releasedWhileBodyAlive = false;
    // The debug panel's mouse-up: it destroys its own joint and forgets it.
    world->destructionQueue().setBeforeBodyDestroyed([&](b2Body* body) {
        if (mouseJoint && mouseJoint->GetBodyB() == body) {
            releasedWhileBodyAlive = body->GetWorld() == &b2w();
            b2w().DestroyJoint(mouseJoint);
            mouseJoint = nullptr;
        }
    });
    // Box2D reports joints it destroys along with a body, not those removed through DestroyJoint,
    // so the count stays 0 if the hook released the joint in time.
    int goodbyes = 0;
    world->destructionQueue().addJointGoodbye([&goodbyes](b2Joint*) { ++goodbyes; });
    TBodyDestructor::Add(dragged.body);
    TBodyDestructor::Validate();
    EXPECT_TRUE(releasedWhileBodyAlive);
    EXPECT_EQ(mouseJoint, nullptr);
    EXPECT_EQ(b2w().GetJointCount(), 0);
    EXPECT_EQ(goodbyes, 0); // it was released, not taken along
}

TEST_F(DeferredDestruction, QueuesAreForgottenWithTheirWorld) {
    TestEntity& ball = this->ball({600, 300}, 6);
    TBodyDestructor::Add(ball.body);
    makeWorld(LEVEL_W, LEVEL_H); // the old world and its queue go; nothing is destroyed twice
    // The queue belongs to the world, so this call works on the new world's empty queue and cannot
    // reach the freed ball.
    TBodyDestructor::Validate();
    EXPECT_EQ(b2w().GetBodyCount(), 1); // just the new boundary
}

TEST(Singletons, SecondConstructionThrowsAndGetInstanceIsStable) {
    TBodyDestructor* bodies = TBodyDestructor::GetInstance();
    // Create returns the existing instance when there is one, so either call may come first.
    EXPECT_EQ(TBodyDestructor::Create(), bodies);
    TJointDestructor* joints = TJointDestructor::Create();
    EXPECT_EQ(TJointDestructor::GetInstance(), joints);
    try {
        // The constructor must throw, so FAIL is reached only if it lets a second instance
        // through.
        TBodyDestructor second;
        FAIL() << "a second body destructor was made";
    } catch (const std::runtime_error& e) {
        EXPECT_EQ(std::string(e.what()), "Cannot create multiple instances of Singleton Type");
    }
    EXPECT_THROW(TJointDestructor second, std::runtime_error);
    // The failed construction must leave the registered instance as it was.
    EXPECT_EQ(TBodyDestructor::GetInstance(), bodies);
}

} // namespace
