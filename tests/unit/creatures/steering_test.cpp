// The steering of birds and fish: ray reach, turn per step, recoil at most once a second, chase
// windows, the fish's leap and flop, thrust that never turns a free body, the bird's colours.
#include "creatures_fixture.hpp"

#include <box2d/b2_polygon_shape.h>

#include <cmath>
#include <set>

namespace {

using namespace creatures_test;

// Where every bird and fish of these tests is created, in level pixels with y down. At 12 pixels a
// metre that is about 167 m along and 33 m down.
const b2Vec2 kAir(2000.0f, 400.0f);

// The tests put a steerer into a known state with cruise(), change what one rule looks at, and
// call steer(), chase() or a state's check directly. No creature update runs in between unless a
// test asks for it, so steer() sees the ray natures exactly as they were written here.
class SteeringTest : public CreaturesTest {
  protected:
    void SetUp() override {
        CreaturesTest::SetUp();
        menuLevelParameters().noGravity = 1; // the fish hangs where it is put
    }

    // Takes the largest absolute x and y over the corners. That equals the half width and half
    // height only for a box centred on the body's origin. The cast needs the shape to be a
    // polygon, as a circle would be misread.
    static b2Vec2 halfExtents(const TSteerer& s) {
        const auto* box = static_cast<const b2PolygonShape*>(s.shape->GetShape());
        b2Vec2 half(0.0f, 0.0f);
        for (int i = 0; i < box->m_count; ++i) {
            half.x = std::max(half.x, std::fabs(box->m_vertices[i].x));
            half.y = std::max(half.y, std::fabs(box->m_vertices[i].y));
        }
        return half;
    }

    /// Heading along +x at `speed`, rays free, no ball, timers past.
    static void cruise(TSteerer& s, float speed) {
        // Only the angle is cleared; the place is kept, so a test may call cruise() again on the
        // same creature between two checks.
        s.body->SetTransform(s.body->GetPosition(), 0.0f);
        s.body->SetLinearVelocity(b2Vec2(speed, 0.0f));
        s.frontLeftRay.nature = TRayCasting::NATURE_NONE;
        s.frontRightRay.nature = TRayCasting::NATURE_NONE;
        // This also forgets the ball, so a test that chases must set golfBallSpot after cruise(),
        // not before it.
        s.golfBallSpot.reset();
        s.backwardTime = 0.0f;
        // The clock counts in milliseconds, so this is 1000 seconds ahead, far beyond what a test
        // advances.
        s.turnTime = creatureNow() + 1e6f; // no random turn now
        s.turnDuration = 0.0f;
    }

    // Degrees from +x, counter-clockwise positive because y points up in the world. It measures
    // the velocity, not the body's angle, and gives 0 for a body at rest.
    static float headingDeg(const TSteerer& s) {
        const b2Vec2 v = s.body->GetLinearVelocity();
        return std::atan2(v.y, v.x) * 180.0f / b2_pi;
    }
};

TEST_F(SteeringTest, RaysReachAlongTheHeadingByTheSquareOfTheHalfWidth) {
    const struct {
        const char* name;
        std::function<std::shared_ptr<TSteerer>()> make;
        // The reach grows with the square of the half width: with 3.375, a half width of 1 m gives
        // 3.375 m and one of 2 m gives 13.5 m.
        float factor; // reach = factor × ex²
    } rows[] = {
        {"bird", [] { return std::static_pointer_cast<TSteerer>(TBird::Create(nullptr, &kAir)); }, 3.375f},
        {"fish", [] { return std::static_pointer_cast<TSteerer>(TFish::Create(nullptr, &kAir)); }, 3.0f},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        auto s = row.make();
        // With the angle at zero the body's axes are the world's, so the x and y differences below
        // can be compared with the half extents directly.
        s->body->SetTransform(s->body->GetPosition(), 0.0f);
        // castRays() is called without an update before it, so the centre from which the ray
        // starts are measured is brought in line with the body by hand.
        s->center = s->body->GetPosition();
        s->castRays();
        const b2Vec2 half = halfExtents(*s);
        const float reach = row.factor * half.x * half.x;
        for (const TRayCasting* ray : {&s->frontLeftRay, &s->frontRightRay}) {
            EXPECT_NEAR(ray->segment.p2.x - ray->segment.p1.x, reach, 1e-4f);
            EXPECT_NEAR(ray->segment.p1.x - s->center.x, half.x, 1e-4f) << "from the front corners";
        }
        // The left ray leans towards -y and the right one towards +y, by the half height over the
        // full reach, so the pair spreads out ahead of the creature.
        EXPECT_NEAR(s->frontLeftRay.segment.p2.y - s->frontLeftRay.segment.p1.y, -half.y, 1e-4f);
        EXPECT_NEAR(s->frontRightRay.segment.p2.y - s->frontRightRay.segment.p1.y, half.y, 1e-4f);
        if (std::string(row.name) == "fish") {
            // The fish's third ray starts 3 m above the centre and runs level with the heading for
            // six half widths, twice the reach factor of its front rays.
            EXPECT_NEAR(s->topRay.segment.p1.y - s->center.y, 3.0f, 1e-4f);
            EXPECT_NEAR(s->topRay.segment.p2.x - s->topRay.segment.p1.x, 2.0f * 3.0f * half.x, 1e-4f);
        }
    }
}

TEST_F(SteeringTest, ABlockedRayTurnsTheHeadingBySteeringForceEachStepAtTheSameSpeed) {
    auto bird = TBird::Create(nullptr, &kAir);
    for (int blockedSide : {0, 1}) {
        SCOPED_TRACE(blockedSide == 0 ? "left ray blocked" : "right ray blocked");
        // The same bird serves both rounds, so the heading left by the first turn has to be put
        // back to +x.
        cruise(*bird, 8.0f);
        (blockedSide == 0 ? bird->frontLeftRay : bird->frontRightRay).nature = TRayCasting::NATURE_GROUND;
        bird->steer();
        // The turn goes away from the blocked side: the left ray leans to -y, so the heading
        // swings to +y. From (8, 0) one step gives about (7.995, 0.279), which is 2 degrees at an
        // unchanged speed of 8.
        EXPECT_NEAR(headingDeg(*bird), blockedSide == 0 ? 2.0f : -2.0f, 1e-3f);
        EXPECT_NEAR(bird->body->GetLinearVelocity().Length(), 8.0f, 1e-4f);
    }
}

TEST_F(SteeringTest, BothRaysBlockedRecoilsAtAQuarterOfTheSpeedAtMostOnceASecond) {
    auto bird = TBird::Create(nullptr, &kAir);
    cruise(*bird, 8.0f);
    // Two different natures are used on purpose: a player and a danger block a ray just as ground
    // does.
    bird->frontLeftRay.nature = TRayCasting::NATURE_PLAYER;
    bird->frontRightRay.nature = TRayCasting::NATURE_DANGER;
    bird->steer();
    // The velocity is multiplied by minus a quarter: 8 becomes -2, and after the pause -2 becomes
    // 0.5.
    EXPECT_NEAR(bird->body->GetLinearVelocity().x, -2.0f, 1e-4f);
    bird->steer();
    EXPECT_NEAR(bird->body->GetLinearVelocity().x, -2.0f, 1e-4f) << "not again within the second";
    // One millisecond past the second, so the next recoil is allowed. The rays are still blocked,
    // as nothing has cast them again.
    clock.advance(1001);
    bird->steer();
    EXPECT_NEAR(bird->body->GetLinearVelocity().x, 0.5f, 1e-4f);
}

TEST_F(SteeringTest, ChaseWindowsOpenForSixSecondsAndReopenAfterSevenPointEight) {
    auto bird = TBird::Create(nullptr, &kAir);
    // Starting at rest means that any velocity seen after chase() was given by chase().
    cruise(*bird, 0.0f);
    bird->center = bird->body->GetPosition();
    const float now = creatureNow();
    bird->golfBallTime = now;
    bird->golfBallPriority = 1;
    // Straight above the bird, so the expected push has no x part and the expected angle is
    // exactly 90 degrees.
    bird->golfBallSpot = bird->center + b2Vec2(0.0f, 5.0f);
    bird->chase();
    const b2Vec2 v = bird->body->GetLinearVelocity();
    EXPECT_NEAR(v.x, 0.0f, 1e-4f);
    EXPECT_GT(v.y, 0.0f) << "towards the ball";
    EXPECT_NEAR(bird->body->GetAngle() * 180.0f / b2_pi, 90.0f, 1e-3f) << "heads for it";

    // Clears the velocity and the angle left by the first chase, and the spot too, which is why
    // the spot is set again.
    cruise(*bird, 0.0f);
    bird->golfBallSpot = bird->center + b2Vec2(0.0f, 5.0f);
    // The spot and the open window stay as they were, so the priority alone holds the bird back.
    bird->golfBallPriority = 0; // a hole in the sensor circle
    bird->chase();
    EXPECT_EQ(bird->body->GetLinearVelocity().Length(), 0.0f);

    bird->golfBallPriority = 1;
    // The window is counted from golfBallTime: 6001 ms is just past its six seconds, yet well
    // short of the 7800 ms at which steer() may stamp a new one.
    clock.advance(6001);
    bird->chase();
    EXPECT_EQ(bird->body->GetLinearVelocity().Length(), 0.0f) << "the window closed";
    bird->steer();
    EXPECT_FLOAT_EQ(bird->golfBallTime, now) << "not reopened before 7800 ms";
    // 6001 + 1800 = 7801 ms since the window opened, just past the limit.
    clock.advance(1800);
    bird->steer();
    EXPECT_FLOAT_EQ(bird->golfBallTime, creatureNow()) << "the next window opens";
}

TEST_F(SteeringTest, TheFishLeapsOnlyNearTheSurfaceWithNothingAbove) {
    auto fish = TFish::Create(nullptr, &kAir);
    auto& swim = *fish->FS_Swim;
    const struct {
        const char* name;
        // isUnderwater holds a depth and not a yes or no: at 1 the fish may leap, at 4 it is too
        // deep, and at 0 it is out of the water.
        float depth;
        int topNature;
        int jumpDeny;
        bool leaps;
    } rows[] = {
        {"shallow, clear above", 1.0f, TRayCasting::NATURE_NONE, 0, true},
        {"too deep", 4.0f, TRayCasting::NATURE_NONE, 0, false},
        {"water above", 1.0f, TRayCasting::NATURE_WATER, 0, false},
        {"jump denied", 1.0f, TRayCasting::NATURE_NONE, 1, false},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        bool leapt = false;
        // A leap need not come on the first check, so a row that allows it gets up to 60 tries.
        // For a row that forbids it, all 60 checks must refuse.
        for (int i = 0; i < 60 && !leapt; ++i) {
            // All the inputs are written again before each check, so nothing a check changes can
            // decide the next one.
            fish->isUnderwater = row.depth;
            fish->topRay.nature = row.topNature;
            fish->jumpDeny = row.jumpDeny;
            fish->cruiseTime = 0.0f;
            fish->golfBallSpot.reset();
            leapt = swim.CheckTransitions() == STATE_JUMP;
        }
        EXPECT_EQ(leapt, row.leaps);
    }
    fish->isUnderwater = 0.0f;
    EXPECT_EQ(swim.CheckTransitions(), STATE_FLY) << "out of water it falls";
}

TEST_F(SteeringTest, AFlopLiftsTheFishStraightUpOrToEitherSide) {
    auto fish = TFish::Create(nullptr, &kAir);
    auto& walk = static_cast<TSteererWalk&>(*fish->FS_Walk);
    // The flop is specified as an impulse, while the body shows only a velocity; mass times
    // velocity gives the impulse back.
    const float mass = fish->body->GetMass();
    std::set<int> sides;
    for (int i = 0; i < 60; ++i) {
        // The body is already moving sideways before each flop. A flop straight up can then show
        // no x part only if the old sideways speed is dropped and not added to.
        fish->body->SetLinearVelocity(b2Vec2(3.0f, 3.0f));
        walk.reflexionTime = 0.0f;
        fish->jumpDeny = 0;
        walk.Update(0.0);
        const b2Vec2 impulse = mass * fish->body->GetLinearVelocity();
        EXPECT_GE(impulse.y, 15.0f - 1e-3f);
        EXPECT_LE(impulse.y, 60.0f + 1e-3f);
        const float h = std::fabs(impulse.x);
        // The sideways part is either absent or between 15 and 45; the values between 0 and 15
        // must not occur.
        EXPECT_TRUE(h < 1e-3f || (h >= 15.0f - 1e-3f && h <= 45.0f + 1e-3f)) << h;
        // Recorded as 1, -1 or 0 for right, left and straight up, so three entries in the set mean
        // that every direction came up.
        sides.insert(impulse.x > 1e-3f ? 1 : (impulse.x < -1e-3f ? -1 : 0));
    }
    EXPECT_EQ(sides.size(), 3u);
    fish->body->SetLinearVelocity(b2Vec2(0.0f, 0.0f));
    fish->jumpDeny = 1;
    walk.Update(0.0);
    EXPECT_EQ(fish->body->GetLinearVelocity().Length(), 0.0f) << "no flop on what prevents jumps";
}

TEST_F(SteeringTest, ThrustAndChaseNeverTurnABodyFreeToRotate) {
    for (bool fish : {false, true}) {
        SCOPED_TRACE(fish ? "fish" : "bird");
        std::shared_ptr<TSteerer> s;
        if (fish)
            s = TFish::Create(nullptr, &kAir);
        else
            s = TBird::Create(nullptr, &kAir);
        // The body must be free to rotate here: with fixed rotation its spin would stay zero
        // wherever the forces acted, and the check below would prove nothing.
        intProperty(*s, "fixedRotation").Set(0);
        ASSERT_EQ(s->Init(), 1);
        cruise(*s, 0.0f);
        s->body->SetAngularVelocity(0.0f);
        s->center = s->body->GetPosition();
        s->golfBallTime = creatureNow();
        s->golfBallPriority = 1;
        // Off to one side, 5 m away, so the push has both an x and a y part.
        s->golfBallSpot = s->center + b2Vec2(3.0f, 4.0f);
        s->chase();
        s->golfBallSpot.reset();
        s->steer();
        // Box2D turns gathered forces and torques into velocity during a step, so a torque would
        // stay hidden until this one.
        world->step(1.0f / 60.0f, 10, 8);
        EXPECT_NEAR(s->body->GetAngularVelocity(), 0.0f, 1e-4f) << "forces act at the centre of mass";
        // Shows that something did push the body; without this, a creature that did nothing would
        // also pass the spin check.
        EXPECT_GT(s->body->GetLinearVelocity().Length(), 0.0f);
        s->life.Set(0);
        step();
    }
}

TEST_F(SteeringTest, ABirdTakesOneOfFourColoursOnItsFirstInitAndKeepsIt) {
    std::set<std::string> colours;
    for (int i = 0; i < 40; ++i) {
        auto bird = TBird::Create(nullptr, &kAir);
        const std::string colour = bird->birdSkin.skinName();
        colours.insert(colour);
        ASSERT_TRUE(colour == "Red Bird" || colour == "Blue Bird" || colour == "Green Bird" ||
                    colour == "Black Bird")
            << colour;
        bird->Init();
        EXPECT_EQ(bird->birdSkin.skinName(), colour) << "a later Init keeps it";
        bird->life.Set(0);
        step();
    }
    EXPECT_EQ(colours.size(), 4u);
    // Draws 0 and 4 share a colour, so the five draws from 0 to 4 give at most four colours.
    EXPECT_STREQ(TBird::colourOfDraw(0), "Black Bird");
    EXPECT_STREQ(TBird::colourOfDraw(4), "Black Bird");
}

TEST_F(SteeringTest, ABirdFeelsNoGravityAndAFishOnlyOutOfWater) {
    // Undoes the setting made in SetUp, as this test is about gravity itself.
    menuLevelParameters().noGravity = 0;
    auto bird = TBird::Create(nullptr, &kAir);
    auto fish = TFish::Create(nullptr, &kAir);
    bird->body->SetLinearVelocity(b2Vec2(0.0f, 0.0f));
    fish->body->SetLinearVelocity(b2Vec2(0.0f, 0.0f));
    bird->center = bird->body->GetPosition();
    fish->center = fish->body->GetPosition();
    bird->Update();
    fish->Update();
    world->step(1.0f / 60.0f, 10, 8);
    // After a step of 1/60 s, -1 m/s means a downward pull of more than 60 m/s². The bird's limit
    // of -0.5 allows less than 30, so a bird under the same pull would fail.
    EXPECT_LT(fish->body->GetLinearVelocity().y, -1.0f) << "the fish falls in the air";
    EXPECT_GT(bird->body->GetLinearVelocity().y, -0.5f) << "nothing pulls the bird down";
}

} // namespace
