/*
 * Checks what happens to bodies at the edge of the level: one that has wholly left the enlarged
 * world box is reported to its entity, whose life drops to 0, while balls held by the boundary
 * walls are not reported. The tests place balls through the fixture, change their velocity,
 * transform or gravity, call step() and then read the counters on the ball. Balls are placed in
 * level units with y pointing down, but body positions are read in metres, 12 units each, with y
 * pointing up.
 */
#include "physics_test_support.hpp"

#include "shell/physics/body_owner.hpp"

namespace {

using namespace physics_test;

class WorldBoundary : public PhysicsTest {};

TEST_F(WorldBoundary, BoundsAreTheLevelGrownByItsMarginInMetres) {
    // Flipping y makes the level's bottom edge the lower bound and its top edge, 0, the upper one.
    // The margin of 100 units is about 8.33 m on each side.
    const b2AABB& bounds = world->worldAABB();
    EXPECT_FLOAT_EQ(bounds.lowerBound.x, -100.0f / 12.0f);
    EXPECT_FLOAT_EQ(bounds.lowerBound.y, -(LEVEL_H + 100.0f) / 12.0f);
    EXPECT_FLOAT_EQ(bounds.upperBound.x, (LEVEL_W + 100.0f) / 12.0f);
    EXPECT_FLOAT_EQ(bounds.upperBound.y, 100.0f / 12.0f);
}

TEST_F(WorldBoundary, BodyFiredOutOfTheLevelIsReportedOnceWhollyOutsideAndTheEntityDies) {
    // A ball that ignores terrain flies through the boundary wall to the right.
    TestEntity& ball = this->ball({LEVEL_W - 30.0f, 300.0f}, 6, 1.0f, 0xFFFF & ~0x80);
    ball.body->SetLinearVelocity(b2Vec2(60.0f, 0.0f));
    const float limitX = (LEVEL_W + 100.0f) / 12.0f;
    int stepsOutside = 0;
    for (int i = 0; i < 60 && ball.life != 0; ++i) {
        step();
        // 0.5 m is the ball's radius, 6 / 12, so this is its left edge, the last part to cross the
        // right-hand limit.
        const float left = ball.body->GetPosition().x - 0.5f;
        if (ball.life != 0) {
            EXPECT_LE(left, limitX + 0.05f) << "not reported although outside";
        } else {
            EXPECT_GT(left, limitX);
            ++stepsOutside;
        }
    }
    EXPECT_EQ(ball.life, 0);
    EXPECT_EQ(ball.violations, 1);
    // The loop ends as soon as life reaches 0, so the else branch runs at most once; a count of 1
    // shows that the ball died within the 60 steps.
    EXPECT_EQ(stepsOutside, 1);
}

TEST_F(WorldBoundary, SleepingBodyMovedOutOfTheLevelIsReported) {
    TestEntity& ball = this->ball({600, 300}, 6);
    step(60);
    ASSERT_FALSE(ball.body->IsAwake());
    ball.body->SetTransform(b2Vec2(-20.0f, -10.0f), 0.0f); // does not wake it
    // If the move had woken the ball, the test would pass without covering sleeping bodies. At x =
    // -20 its right edge, -19.5, is well past the bound of about -8.33.
    ASSERT_FALSE(ball.body->IsAwake());
    step();
    EXPECT_EQ(ball.violations, 1);
    EXPECT_EQ(ball.life, 0);
}

TEST_F(WorldBoundary, BoundaryAndBodiesWithoutEntityAreIgnored) {
    b2BodyDef def;
    def.type = b2_dynamicBody;
    def.position.Set(-50.0f, 20.0f); // far outside
    b2Body* stray = b2w().CreateBody(&def);
    b2CircleShape circle;
    circle.m_radius = 0.5f;
    stray->CreateFixture(&circle, 1.0f);
    BodyOwner::worldBoundary().attachTo(stray);
    def.position.Set(500.0f, 20.0f);
    // No owner is attached here, so stepping has to cope with a body that leads to no entity.
    b2Body* ownerless = b2w().CreateBody(&def);
    ownerless->CreateFixture(&circle, 1.0f);

    TestEntity& inside = this->ball({600, 300}, 6);
    step(3);
    EXPECT_EQ(inside.violations, 0);
    EXPECT_EQ(inside.life, 100);
    ASSERT_NE(world->boundaryBody(), nullptr);
    EXPECT_TRUE(BodyOwner::of(world->boundaryBody()).isWorldBoundary());
}

TEST_F(WorldBoundary, BallInsideRestsOnTheBoundaryFloor) {
    b2w().SetGravity(b2Vec2(0.0f, -10.0f));
    TestEntity& ball = this->ball({600, 500}, 6);
    step(180);
    // At rest the centre is one radius, 0.5 m, above the floor.
    EXPECT_NEAR(ball.body->GetPosition().y, -LEVEL_H / 12.0f + 0.5f, 0.03f);
    EXPECT_EQ(ball.violations, 0);
    // Drops the contacts gathered during the fall, so that the next step shows the resting contact
    // alone.
    ball.received.clear();
    step();
    ASSERT_EQ(ball.received.size(), 1u);
    EXPECT_EQ(ball.received[0].State, e_contactPersisted);
    EXPECT_TRUE(BodyOwner::of(ball.received[0].shape2).isWorldBoundary());
    EXPECT_EQ(BodyOwner::entityOf(ball.received[0].shape2), nullptr);
}

TEST_F(WorldBoundary, BoundaryHoldsBallsAgainstEachWallFromInside) {
    // Fired hard at each wall, a ball stays inside: the loop is closed on all four sides.
    const b2Vec2 velocities[] = {{100, 0}, {-100, 0}, {0, 100}, {0, -100}};
    for (const b2Vec2& v : velocities) {
        TestEntity& ball = this->ball({600, 300}, 6);
        ball.body->SetLinearVelocity(v);
        ball.body->SetBullet(true);
        step(60);
        const b2Vec2 p = ball.body->GetPosition();
        EXPECT_GT(p.x, 0.0f);
        EXPECT_LT(p.x, LEVEL_W / 12.0f);
        EXPECT_LT(p.y, 0.0f);
        EXPECT_GT(p.y, -LEVEL_H / 12.0f);
        EXPECT_EQ(ball.violations, 0);
        // The next ball starts from the same spot, so this one's body is queued and the queue
        // processed first; clearing the pointer keeps the entity from referring to it afterwards.
        world->destructionQueue().addBody(ball.body);
        world->destructionQueue().validateBodies();
        ball.body = nullptr;
    }
}

} // namespace
