/*
 * Runs small scenes and checks, step by step, which contact events each entity hears.
 * `world->step` records contact points in the contact buffer and `deliverContacts` hands them to
 * the entities, each seeing its own fixture first; tests that look at the buffer call the two
 * separately. A touching point should begin once, persist on every later step, even while the
 * bodies sleep, and end once. Further tests cover sensors, one-sided platforms, a full buffer, an
 * entity without a body and contacts that end outside a step.
 */
#include "physics_test_support.hpp"

#include "shell/physics/contact_buffer.hpp"
#include "shell/physics/contact_listener.hpp"

#include <cmath>

namespace {

using namespace physics_test;

class ContactStream : public PhysicsTest {
  protected:
    void SetUp() override {
        PhysicsTest::SetUp();
        b2w().SetGravity(b2Vec2(0.0f, -10.0f));
    }

    // Steps until `steps` have passed, keeping per step the states `self` received with `other`.
    std::vector<std::vector<int>> record(TestEntity& self, const b2Fixture* other, int steps,
                                         int* asleepFrom = nullptr) {
        // One entry per step, empty when nothing was heard, so that a missed step stays visible
        // instead of merging with its neighbours.
        std::vector<std::vector<int>> perStep;
        for (int i = 0; i < steps; ++i) {
            step();
            perStep.push_back(statesOf(self.takeWith(other)));
            // Stores only the first sleeping step, and only if the caller starts the value below
            // 0; later steps leave it alone.
            if (asleepFrom && *asleepFrom < 0 && !self.body->IsAwake()) *asleepFrom = i;
        }
        return perStep;
    }

    // The steps before the first event are empty, then comes `first`, then `rest` every step.
    static void expectBeginThenPersist(const std::vector<std::vector<int>>& perStep,
                                       const std::vector<int>& first, const std::vector<int>& rest,
                                       int* beganAt = nullptr) {
        // Skips the time before the first touch, so scenes may start with a short fall.
        std::size_t i = 0;
        while (i < perStep.size() && perStep[i].empty())
            ++i;
        // Also guards the indexing below. A fatal failure here leaves only this helper; the
        // calling test goes on.
        ASSERT_LT(i, perStep.size()) << "never touched";
        EXPECT_EQ(perStep[i], first) << "at step " << i;
        if (beganAt) *beganAt = static_cast<int>(i);
        // Every remaining step must match exactly, so a gap, a second begin or an early end all
        // fail.
        for (++i; i < perStep.size(); ++i)
            EXPECT_EQ(perStep[i], rest) << "at step " << i;
    }
};

TEST_F(ContactStream, BallRestingOnStaticBoxBeginsOncePersistsEveryStepAlsoAsleepAndEndsOnceWhenLifted) {
    TestEntity& ground = box({600, 500}, {200, 12});
    // The box's top is at 488 px and the ball's bottom at 493, so they overlap at the start and
    // Box2D pushes the ball up until it rests.
    TestEntity& ball = this->ball({600, 487}, 6);
    int asleepFrom = -1;
    const auto perStep = record(ball, ground.shape, 150, &asleepFrom);
    expectBeginThenPersist(perStep, {e_contactAdded}, {e_contactPersisted});
    ASSERT_GE(asleepFrom, 0) << "the ball never fell asleep";
    // With 150 steps recorded, this leaves at least 30 asleep. Box2D does not update contacts
    // between sleeping and static bodies, so persists in those steps cannot come from its
    // callbacks.
    EXPECT_LT(asleepFrom, 120) << "too few sleeping steps observed";

    // The ground hears the same stream, from its side.
    ground.received.clear();
    // The ground's list was not emptied during the recording, so it is cleared first and then
    // holds this one step.
    step();
    const auto seenByGround = ground.takeWith(ball.shape);
    ASSERT_EQ(statesOf(seenByGround), std::vector<int>{e_contactPersisted});
    EXPECT_EQ(seenByGround[0].shape1, ground.shape);
    EXPECT_NEAR(seenByGround[0].normal.y, 1.0f, 1e-4f); // away from the ground: up
    const auto seenByBall = ball.takeWith(ground.shape);
    ASSERT_EQ(seenByBall.size(), 1u);
    EXPECT_EQ(seenByBall[0].shape1, ball.shape);
    EXPECT_NEAR(seenByBall[0].normal.y, -1.0f, 1e-4f); // away from the ball: down
    EXPECT_EQ(seenByBall[0].isSolid, 1);
    // Between the ball's bottom and the box's top (488 px, 40.667 m down).
    EXPECT_NEAR(seenByBall[0].position.x, 50.0f, 1e-3f);
    // The tolerance leaves room for the small overlap and polygon skin that Box2D keeps between
    // resting shapes.
    EXPECT_NEAR(seenByBall[0].position.y, -488.0f / 12.0f, 0.02f);

    // `SetTransform` does not wake a body, and a sleeping contact would not be updated, so the end
    // would go unnoticed without `SetAwake`. Falling back 5 m takes a full second, so the ball
    // cannot touch again during the recorded steps.
    ball.body->SetTransform(ball.body->GetPosition() + b2Vec2(0.0f, 5.0f), 0.0f);
    ball.body->SetAwake(true);
    const auto afterLift = record(ball, ground.shape, 3);
    EXPECT_EQ(afterLift[0], std::vector<int>{e_contactRemoved});
    EXPECT_TRUE(afterLift[1].empty());
    EXPECT_TRUE(afterLift[2].empty());
}

TEST_F(ContactStream, BoxOnBoxHasTwoPointsThatBeginPersistAndEndTogether) {
    TestEntity& ground = box({600, 500}, {200, 12});
    // The crate's bottom starts at 487.5 px, half a pixel above the ground's top at 488, so it
    // drops flat onto it.
    TestEntity& crate = box({600, 488 - 12 - 0.5f}, {12, 12}, 1.0f);
    int asleepFrom = -1;
    const auto perStep = record(crate, ground.shape, 150, &asleepFrom);
    // A face resting on a face gives two manifold points, and each has its own events. Both must
    // begin in the same step, or the first entry would hold only one.
    expectBeginThenPersist(perStep, {e_contactAdded, e_contactAdded},
                           {e_contactPersisted, e_contactPersisted});
    EXPECT_GE(asleepFrom, 0);

    crate.body->SetTransform(crate.body->GetPosition() + b2Vec2(0.0f, 5.0f), 0.0f);
    crate.body->SetAwake(true);
    const auto afterLift = record(crate, ground.shape, 2);
    EXPECT_EQ(afterLift[0], (std::vector<int>{e_contactRemoved, e_contactRemoved}));
    EXPECT_TRUE(afterLift[1].empty());
}

TEST_F(ContactStream, BallInSensorGetsNonSolidPointsAtTheManifoldMiddleEveryStep) {
    // Without gravity the ball stays where it is put, so the position of the contact point can be
    // worked out exactly.
    b2w().SetGravity(b2Vec2(0.0f, 0.0f));
    // Sensor box centred on (10, -10) m with half extents 2 m; its bottom face lies at y = -12 m.
    TestEntity& field = entity();
    // Must be set before the builder runs, as the fixture is created from this definition.
    field.polygonDef.fixture.isSensor = true;
    // The builder widens x by 0.01 px; taking that off first makes the half width exactly 24 px,
    // or 2 m. The height is not widened.
    b2Vec2 half(24.0f - 0.01f, 24.0f);
    createBoxShape(&field, field.body, field.bodyDef, field.shape, field.polygonDef, {120, 120}, 0.0f, half,
                   0, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0x08, 0, 0xFFFF);
    // A ball of radius 0.5 m centred 0.3 m below that face: it pokes 0.2 m into the sensor.
    TestEntity& ball = this->ball({120, 12.3f * 12.0f}, 6);
    int asleepFrom = -1;
    // Box2D leaves the manifold of a sensor contact empty, so the point heard here has to be
    // worked out separately. The overlap exists from the start, hence a begin in step 0.
    const auto perStep = record(ball, field.shape, 90, &asleepFrom);
    ASSERT_EQ(perStep[0], std::vector<int>{e_contactAdded});
    for (std::size_t i = 1; i < perStep.size(); ++i)
        EXPECT_EQ(perStep[i], std::vector<int>{e_contactPersisted});
    EXPECT_GE(asleepFrom, 0);

    step();
    const auto points = ball.takeWith(field.shape);
    ASSERT_EQ(points.size(), 1u);
    EXPECT_EQ(points[0].isSolid, 0);
    EXPECT_NEAR(points[0].normal.y, 1.0f, 1e-5f); // from the ball up into the sensor
    // Middle between the sensor's face (with its 0.01 m skin, -12.01) and the ball's top (-11.8).
    EXPECT_NEAR(points[0].position.x, 10.0f, 1e-4f);
    // The halfway point is (-12.01 - 11.8) / 2 = -11.905 m; the tolerance is small enough to tell
    // it from either surface.
    EXPECT_NEAR(points[0].position.y, -11.905f, 1e-4f);

    // At -20 m the ball is well clear of the sensor's bottom face at -12 m, so one step is enough
    // to end the contact.
    ball.body->SetTransform(b2Vec2(10.0f, -20.0f), 0.0f);
    ball.body->SetAwake(true);
    const auto afterMove = record(ball, field.shape, 2);
    EXPECT_EQ(afterMove[0], std::vector<int>{e_contactRemoved});
    EXPECT_TRUE(afterMove[1].empty());
}

// Adds a platform that is solid only for bodies coming from its upper side, on top of the
// recording helpers.
class OneSidedPlatform : public ContactStream {
  protected:
    // A thin one-sided platform, 1 m thick, its top at y = -30 m (360 px).
    TestEntity& platform() {
        // Centre 366 px minus half height 6 px puts the top at 360 px, which is 30 m down; the
        // underside is at -31 m.
        TestEntity& p = box({600, 366}, {120, 6});
        // Set after the body exists: the rule is taken from the entity when contacts occur, not
        // built into the fixture.
        p.oneSide = 1;
        return p;
    }
    static constexpr float TOP_M = -30.0f;
};

TEST_F(OneSidedPlatform, BallFromBelowPassesThroughThenLandsOnItFromAbove) {
    TestEntity& p = platform();
    TestEntity& ball = this->ball({600, 400}, 6);
    // Against a gravity of 10, 12 m/s carries the ball up 7.2 m, from -33.3 to about -26.1 m. That
    // is enough to clear the platform and fall back onto it.
    ball.body->SetLinearVelocity(b2Vec2(0.0f, 12.0f));
    bool wasAbove = false;
    int solidWhileBelow = 0;
    for (int i = 0; i < 240; ++i) {
        step();
        // Points are judged before the position below is updated, so the step in which the ball
        // gets clear still counts as below. Ends are left out because they describe no live
        // contact.
        for (const ContactPoint& cp : ball.takeWith(p.shape))
            if (!wasAbove && cp.State != e_contactRemoved && cp.isSolid) ++solidWhileBelow;
        // The radius is 0.5 m, so the whole ball has to be above the top.
        if (ball.body->GetPosition().y > TOP_M + 0.5f) wasAbove = true;
    }
    EXPECT_TRUE(wasAbove) << "the platform stopped the ball from below";
    EXPECT_EQ(solidWhileBelow, 0);
    // Back down, it rests on the platform and the contact acts as solid.
    EXPECT_NEAR(ball.body->GetPosition().y, TOP_M + 0.5f, 0.05f);
    step();
    const auto points = ball.takeWith(p.shape);
    ASSERT_EQ(points.size(), 1u);
    EXPECT_EQ(points[0].State, e_contactPersisted);
    EXPECT_EQ(points[0].isSolid, 1);
}

TEST_F(OneSidedPlatform, WindowIsSixtyDegreesAroundThePlatformsUp) {
    const float deg = 3.14159265f / 180.0f;
    struct Case {
        float normalDeg;
        float platformDeg;
        bool solid;
    };
    // Up is the platform's angle plus 90 degrees, with 60 allowed to each side: 30 to 150 for a
    // level platform, 120 to 240 for one turned by 90. The cases stay one degree off the limits to
    // avoid rounding, and whole turns must change nothing.
    const Case cases[] = {
        {90, 0, true},   {149, 0, true},  {151, 0, false},  {31, 0, true},   {29, 0, false},
        {-90, 0, false}, {0, 0, false},   {180, 90, true},  {121, 90, true}, {119, 90, false},
        {90, 360, true}, {-270, 0, true}, {90, -720, true},
    };
    for (const Case& c : cases) {
        const b2Vec2 normal(std::cos(c.normalDeg * deg), std::sin(c.normalDeg * deg));
        EXPECT_EQ(ContactListener::isWithinOneSideWindow(normal, c.platformDeg), c.solid)
            << "normal " << c.normalDeg << " platform " << c.platformDeg;
    }
}

TEST_F(OneSidedPlatform, PassDownDropsThroughOnlyPlatformsThatAllowIt) {
    for (bool allow : {true, false}) {
        SCOPED_TRACE(allow ? "allowPassDown 1" : "allowPassDown 0");
        // Each pass gets a fresh world. Gravity belongs to the world, so the value from `SetUp`
        // must be set again, and the old entities go because their bodies belonged to the world
        // before.
        makeWorld(LEVEL_W, LEVEL_H);
        b2w().SetGravity(b2Vec2(0.0f, -10.0f));
        entities.clear();
        TestEntity& p = platform();
        p.allowPassDown = allow;
        // The ball's bottom is at 359.5 px, half a pixel above the platform, so it starts on the
        // solid side.
        TestEntity& ball = this->ball({600, 353.5f}, 6);
        ball.passDown = 1;
        step(90);
        if (allow) {
            // With the centre 1.5 m under the top, the whole ball is below the underside at -31 m
            // and not stuck halfway.
            EXPECT_LT(ball.body->GetPosition().y, TOP_M - 1.5f) << "the ball did not drop through";
        } else {
            EXPECT_NEAR(ball.body->GetPosition().y, TOP_M + 0.5f, 0.05f) << "the ball did not stay on top";
        }
    }
}

TEST_F(OneSidedPlatform, RuleStillAppliesToPointsBeyondTheBufferAndTheFirstPointsAreDelivered) {
    // 1100 crates resting on the level's floor give 2200 points a step, more than the buffer
    // holds. The ball and platform are made first, so Box2D updates their contact last.
    const int crates = 1100;
    // Crates stand 12 px apart, so the level must grow with their number to keep them all inside.
    makeWorld(crates * 12.0f + 200.0f, 600.0f);
    b2w().SetGravity(b2Vec2(0.0f, 0.0f));
    entities.clear();
    TestEntity& p = platform();
    TestEntity& ball = this->ball({600, 373}, 6, 1.0f); // 0.08 m under the platform
    ball.body->SetLinearVelocity(b2Vec2(0.0f, 6.0f));
    for (int i = 0; i < crates; ++i) {
        // The bottom edge lies on the level's floor at 600 px. The 0.01 again makes up for the
        // builder's widening.
        TestEntity& crate = box({100.0f + 12.0f * i, 600.0f - 3.0f}, {3.0f - 0.01f, 3.0f}, 1.0f);
        // Motionless crates would otherwise fall asleep, and Box2D would stop updating their
        // contacts.
        crate.body->SetSleepingAllowed(false);
    }

    int fullStepsWithUnrecordedTouch = 0;
    for (int i = 0; i < 30; ++i) {
        // Steps the world directly so that the buffer can be read before anything is delivered.
        world->step(STEP_SECONDS, 10, 8);
        const ContactBuffer& buffer = world->contactBuffer();
        bool touching = false;
        // Asks Box2D itself whether the two touch, because the buffer cannot tell about points it
        // had no room for.
        for (b2ContactEdge* ce = ball.body->GetContactList(); ce; ce = ce->next)
            if (ce->other == p.body && ce->contact->IsTouching()) touching = true;
        bool recorded = false;
        for (int k = 0; k < buffer.contactCount; ++k)
            if (buffer.contactPoints[k].shape1 == ball.shape || buffer.contactPoints[k].shape2 == ball.shape)
                recorded = true;
        // Counts only steps that show the case wanted: a real touch, no record of it, and a full
        // buffer as the reason.
        if (touching && !recorded && buffer.contactCount == ContactBuffer::CAPACITY)
            ++fullStepsWithUnrecordedTouch;

        if (i == 0) {
            ASSERT_EQ(buffer.contactCount, ContactBuffer::CAPACITY);
            for (TestEntity& e : entities)
                e.received.clear();
            world->deliverContacts();
            std::size_t delivered = 0;
            for (TestEntity& e : entities)
                delivered += e.received.size();
            // The recorded points lie between a crate and the level's boundary, which has no
            // entity. Each is therefore delivered once, and the total equals the capacity rather
            // than twice that.
            EXPECT_EQ(delivered, static_cast<std::size_t>(ContactBuffer::CAPACITY));
        }
    }
    EXPECT_GT(fullStepsWithUnrecordedTouch, 0) << "the scene never put the platform contact past the buffer";
    // If the one-sided rule were applied only to recorded points, the unrecorded contact would act
    // as solid and hold the ball back.
    EXPECT_GT(ball.body->GetPosition().y, TOP_M + 0.5f) << "the platform turned solid from below";
}

TEST_F(ContactStream, DeliveryLeavesTheBufferAsRecorded) {
    TestEntity& ground = box({600, 500}, {200, 12});
    TestEntity& ball = this->ball({600, 487}, 6);
    step(5);
    // The last step is left undelivered so that the buffer can be compared before and after
    // delivery.
    world->step(STEP_SECONDS, 10, 8);
    const ContactBuffer& buffer = world->contactBuffer();
    ASSERT_GE(buffer.contactCount, 1);
    // `buffer` refers to the live object, so the points are copied to have something to compare
    // with.
    std::vector<ContactPoint> before(buffer.contactPoints.begin(),
                                     buffer.contactPoints.begin() + buffer.contactCount);
    ground.received.clear();
    ball.received.clear();
    world->deliverContacts();
    // One of the two receivers sees the fixtures swapped and the normal reversed. That must happen
    // on a copy, or the stored points would change here.
    for (int i = 0; i < buffer.contactCount; ++i) {
        EXPECT_EQ(buffer.contactPoints[i].shape1, before[i].shape1);
        EXPECT_EQ(buffer.contactPoints[i].shape2, before[i].shape2);
        EXPECT_EQ(buffer.contactPoints[i].normal.x, before[i].normal.x);
        EXPECT_EQ(buffer.contactPoints[i].normal.y, before[i].normal.y);
    }
    // Each side saw itself first.
    ASSERT_EQ(ground.received.size(), 1u);
    ASSERT_EQ(ball.received.size(), 1u);
    EXPECT_EQ(ground.received[0].shape1, ground.shape);
    EXPECT_EQ(ball.received[0].shape1, ball.shape);
    EXPECT_FLOAT_EQ(ground.received[0].normal.y, -ball.received[0].normal.y);
}

TEST_F(ContactStream, EntityWithoutBodyReceivesNothingButTheOtherStillDoes) {
    TestEntity& ground = box({600, 500}, {200, 12});
    TestEntity& ball = this->ball({600, 487}, 6);
    step(5);
    world->step(STEP_SECONDS, 10, 8);
    ball.received.clear();
    ground.received.clear();
    b2Body* kept = ball.body;
    // The contact is already recorded, so this shows that the body is checked again at delivery
    // and that only this entity's share is dropped.
    ball.body = nullptr; // as after disabling itself earlier in the delivery
    world->deliverContacts();
    ball.body = kept;
    EXPECT_TRUE(ball.received.empty());
    EXPECT_EQ(ground.received.size(), 1u);
}

TEST_F(ContactStream, PointsFromBox2DCallbacksOutsideAStepAreNotRecorded) {
    TestEntity& ground = box({600, 500}, {200, 12});
    TestEntity& ball = this->ball({600, 487}, 6);
    step(5);
    ASSERT_EQ(world->contactListener().trackedCount(), 1u);
    const int before = world->contactBuffer().contactCount;
    // Box2D reports the end from inside `DestroyBody`, at once and not during a step.
    b2w().DestroyBody(ball.body); // its touching contact ends outside the step
    ball.body = nullptr;
    EXPECT_EQ(world->contactBuffer().contactCount, before);
    // The listener must still forget the pair, though nothing is recorded; otherwise it would hold
    // a fixture that is gone and could report it as persisting.
    EXPECT_EQ(world->contactListener().trackedCount(), 0u);
    ground.received.clear();
    step();
    // The ground hears no end for this contact, so code that counts begins and ends must deal with
    // destroyed bodies itself.
    EXPECT_TRUE(ground.received.empty());
}

} // namespace
