// Treadmills on a real world: the push table (direction by the side touched, the sign of the
// force, steep normals, water and sensors left alone, the speed cap, no NaN), bodies carried
// along a running belt, the trigger table of types 0-2 with repeated calls and the switch type
// rewriting `initialState`, and the belt built from any two points and any scaling.
#include "mechanisms/treadmill.hpp"

#include "props/simple_prop.hpp"

#include "entities/object_kind.hpp"
#include "entities/tweens/tween.hpp"
#include "shell/physics/contact_point.hpp"
#include "support/entity_world.hpp"
#include "unit/mechanisms/mechanism_test_support.hpp"

#include <box2d/b2_fixture.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

namespace {

using entity_world::EntityWorldTest;
using mechanism_test::ballAt;
using mechanism_test::boxAt;

// Some tests call the belt's functions directly with chosen values, others let bodies ride on it
// in the stepped world. The first kind pins down single rules, the second shows that they add up
// to a steady speed.
class TreadmillTest : public EntityWorldTest {
  protected:
    static void SetUpTestSuite() { loadBuiltIns({"Rail", "Rail Pin", "Crate"}, {"Treadmill"}); }

    // The default belt is level, 300 pixels long and centred on x 350. The points are taken by
    // value so that their addresses can be handed to Create.
    static std::shared_ptr<TTreadMill> belt(b2Vec2 start = {200, 400}, b2Vec2 end = {500, 400}) {
        return TTreadMill::Create(nullptr, &start, &end);
    }

    // The tween pointer can be empty, so it is tested before it is asked whether it plays.
    static bool railRuns(const TTreadMill& t) {
        return t.railSkin.animationTween && t.railSkin.animationTween->isPlaying();
    }
};

TEST_F(TreadmillTest, BuildsABoxAlongItsTwoPoints) {
    auto t = belt();
    ASSERT_TRUE(t);
    EXPECT_EQ(t->nodeName, "Treadmill");
    EXPECT_EQ(t->OType, OTYPE_TREADMILL);
    EXPECT_EQ(t->unRotable, 1);
    // Length holds half extents: the points are 300 pixels apart, so 150 plus half a roller of 8
    // gives 158.
    EXPECT_FLOAT_EQ(t->Length.x, 158.0f) << "half a roller beyond each end";
    EXPECT_FLOAT_EQ(t->Length.y, 8.0f);
    EXPECT_NEAR(t->GetBody()->GetPosition().x * 12.0f, 350.0f, 1e-3f);
    EXPECT_EQ(t->switchState, 1);

    // A belt going down to the right is turned clockwise.
    auto sloped = belt({200, 100}, {300, 200});
    EXPECT_NEAR(sloped->GetBody()->GetAngle() * 180.0f / 3.14159265f, -45.0f, 1e-3f);

    // Two points closer than half a roller: the end moves right by half a roller.
    auto tiny = belt({300, 300}, {302, 300});
    // The points are 2 pixels apart, less than 8, so the end becomes 302 + 8 = 310.
    EXPECT_FLOAT_EQ(tiny->Pos.GetEnd().x, 310.0f);

    // A scaling of 0 divides nothing into the belt quad.
    t->scaling.v = 0.0f;
    t->Init();
    for (float value : t->poly)
        EXPECT_TRUE(std::isfinite(value));
}

// Calls the push calculation alone, with no body or contact, so values that a simulation would
// hardly hit exactly can be tried, such as a speed equal to the limit or a velocity that is not a
// number.
TEST_F(TreadmillTest, PushTable) {
    struct Case {
        std::string what;
        float force;
        float speed;
        b2Vec2 velocity;
        float normalY;
        float angle;
        b2Vec2 push; // per unit of mass
    };
    // The side touched gives the sign, then the result is turned by the belt's angle in degrees:
    // 120 along x becomes 120 along y at 90. At or above the belt speed a body moving along gets
    // nothing, while one moving against it at 4 with a belt speed of 2 still gets 60, which is 120
    // times 2/4. A belt speed of 0 pushes nothing, even a resting body.
    const std::vector<Case> cases{
        {"on top, slow", 120, 2.92f, {0, 0}, 1, 0, {120, 0}},
        {"underneath, slow", 120, 2.92f, {0, 0}, -1, 0, {-120, 0}},
        {"normal y 0 counts as underneath", 120, 2.92f, {0, 0}, 0, 0, {-120, 0}},
        {"negative force", -120, 2.92f, {0, 0}, 1, 0, {-120, 0}},
        {"belt turned 90 degrees", 120, 2.92f, {0, 0}, 1, 90, {0, 120}},
        {"fast along the belt: no more push", 120, 2.0f, {4, 0}, 1, 0, {0, 0}},
        {"fast against the belt: reduced push", 120, 2.0f, {-4, 0}, 1, 0, {60, 0}},
        {"at exactly the speed, moving along", 120, 2.0f, {2, 0}, 1, 0, {0, 0}},
        {"speed 0, resting body", 120, 0.0f, {0, 0}, 1, 0, {0, 0}},
        {"speed 0, moving body", 120, 0.0f, {-1, 0}, 1, 0, {0, 0}},
        {"NaN velocity", 120, 2.0f, {std::nanf(""), 0}, 1, 0, {0, 0}},
    };
    auto t = belt();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Force and speed are read at each call, so one belt serves all rows without another Init.
        t->force.Set(c.force);
        t->speed.Set(c.speed);
        const b2Vec2 push = t->pushFor(1.0f, c.velocity, c.normalY, c.angle);
        EXPECT_TRUE(std::isfinite(push.x) && std::isfinite(push.y));
        EXPECT_NEAR(push.x, c.push.x, 1e-3f);
        EXPECT_NEAR(push.y, c.push.y, 1e-3f);
        // The push grows with the mass, so heavy and light bodies gain speed at the same rate.
        EXPECT_NEAR(t->pushFor(3.0f, c.velocity, c.normalY, c.angle).x, 3.0f * c.push.x, 1e-3f) << "x mass";
    }
}

TEST_F(TreadmillTest, OnlySolidNonWaterContactsWithFlatNormalsArePushed) {
    struct Case {
        std::string what;
        int kind;
        bool sensor;
        b2Vec2 normal;
        bool running;
        int direction; // sign of the velocity the push leaves
    };
    // The two leaning normals bracket the steepness limit: a sideways part of 0.45 is still
    // pushed, 0.6 is not. The default force is positive, so the top pushes to the right and the
    // underside to the left.
    const std::vector<Case> cases{
        {"lying on top", OTYPE_BALL, false, {0, 1}, true, 1},
        {"touching the underside", OTYPE_BALL, false, {0, -1}, true, -1},
        {"leaning normal", OTYPE_BALL, false, {0.45f, 0.89f}, true, 1},
        {"steep normal", OTYPE_BALL, false, {0.6f, 0.8f}, true, 0},
        {"touching an end", OTYPE_BALL, false, {1, 0}, true, 0},
        {"water", OTYPE_WATER, false, {0, 1}, true, 0},
        {"a sensor", OTYPE_BALL, true, {0, 1}, true, 0},
        {"a stopped belt", OTYPE_BALL, false, {0, 1}, false, 0},
    };
    auto t = belt();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Far from the belt: only the delivered contact acts on it.
        auto probe = boxAt({800, 100}, c.kind, 6, c.sensor, false);
        // Written directly instead of through a trigger, so the case depends on the running flag
        // alone.
        t->switchState = c.running ? 1 : 0;
        ContactPoint point;
        point.shape1 = t->GetShape();
        point.shape2 = probe->GetShape();
        point.normal = c.normal;
        // One contact goes through its whole life. The check looks only at the direction of the
        // result, so it does not fix which of the three states pushes or how strongly.
        for (int state : {e_contactAdded, e_contactPersisted, e_contactRemoved}) {
            point.State = state;
            t->ProcessContactPoint(point);
        }
        // Box2D turns applied forces into velocity during a step, so before it there would be
        // nothing to read. Gravity acts along y and leaves the x velocity to the push.
        step();
        const float vx = probe->GetBody()->GetLinearVelocity().x;
        if (c.direction == 0)
            EXPECT_FLOAT_EQ(vx, 0.0f);
        else
            EXPECT_GT(vx * static_cast<float>(c.direction), 0.0f);
        probe->Remove();
        step();
    }
}

TEST_F(TreadmillTest, ARunningBeltCarriesABallAtAboutItsSpeed) {
    auto t = belt();
    // The belt's top face is at 400 - 8 = 392, so a ball of radius 6 centred at 386 starts out
    // touching it, and the 30 steps that follow bring it up to speed.
    auto ball = ballAt({260, 386}, OTYPE_BALL, 6);
    step(30);
    // Pushed up to the speed and no further; the belt's surface runs at the speed under it, so
    // the ball rolls along a little slower than the belt (its spin makes up the rest).
    float sum = 0.0f;
    // The average alone would hide a ball that shoots ahead and falls back, so the peak is kept as
    // well.
    float fastest = 0.0f;
    for (int i = 0; i < 60; ++i) {
        step();
        const float vx = ball->GetBody()->GetLinearVelocity().x;
        sum += vx;
        fastest = std::max(fastest, vx);
    }
    EXPECT_NEAR(sum / 60.0f, t->speed.Get(), 0.25f * t->speed.Get());
    EXPECT_LT(fastest, 1.3f * t->speed.Get()) << "no overshoot";
    EXPECT_GT(ball->positionPx().x, 300.0f);

    // Switched off, the belt pushes nothing more.
    t->switchOff();
    // Read after switching off but before the next step. The highest later speed is compared with
    // it, so a push at any of the 30 steps would show even if the ball slowed down afterwards.
    const float before = ball->GetBody()->GetLinearVelocity().x;
    float after = 0.0f;
    for (int i = 0; i < 30; ++i) {
        step();
        after = std::max(after, ball->GetBody()->GetLinearVelocity().x);
    }
    EXPECT_LE(after, before + 0.05f);
}

TEST_F(TreadmillTest, ACrateOnADefaultBeltMovesAtAboutItsSpeed) {
    // A thousand pixels long, so the crate can be watched for 180 steps without running off the
    // end; the last check confirms that it did not.
    auto t = belt({100, 400}, {1100, 400});
    const b2Vec2 onTop(200, 380);
    auto crate = TCube::Create(nullptr, &onTop);
    ASSERT_TRUE(crate);
    step(60); // landed and brought up to speed
    float sum = 0.0f;
    // The slowest value starts far above any real speed so that the first sample replaces it. It
    // is used only in the failure message.
    float slowest = 1e9f, fastest = 0.0f;
    const int steps = 120;
    for (int i = 0; i < steps; ++i) {
        step();
        const float vx = crate->GetBody()->GetLinearVelocity().x;
        sum += vx;
        slowest = std::min(slowest, vx);
        fastest = std::max(fastest, vx);
    }
    const float speed = t->speed.Get();
    // The margin is 15 percent, tighter than the ball's 25, since a crate does not roll and so
    // loses no speed to spin.
    EXPECT_NEAR(sum / static_cast<float>(steps), speed, 0.15f * speed)
        << "between " << slowest << " and " << fastest << " m/s";
    EXPECT_LT(fastest, 1.3f * speed) << "no overshoot";
    EXPECT_LT(crate->GetBody()->GetPosition().x * 12.0f, 1100.0f) << "still on the belt";
}

TEST_F(TreadmillTest, TriggerTable) {
    struct Expect {
        int running;
        int initialState;
        bool animated;
    };
    struct Case {
        std::string what;
        int type;
        int initial;
        std::string calls;
        Expect after;
    };
    // Type 1 runs opposite to initialState while held and returns to it on release, so repeated
    // calls change nothing. Type 2 also inverts on a press, but the release stores the current
    // state as the new initialState. For "tutu" from 1: the press gives running 0, the release
    // stores 0, the next press gives running 1 and the release stores 1.
    const std::vector<Case> cases{
        {"none", 0, 1, "ttu", {1, 1, true}},
        {"none, stopped at the start: animated but not pushing", 0, 0, "tu", {0, 0, true}},
        {"normal: press stops", 1, 1, "t", {0, 1, false}},
        {"normal: hold", 1, 1, "ttt", {0, 1, false}},
        {"normal: release runs again", 1, 1, "tu", {1, 1, true}},
        {"normal: repeated release", 1, 1, "tuuu", {1, 1, true}},
        {"normal, off at the start", 1, 0, "", {0, 0, false}},
        {"normal, off: runs while held", 1, 0, "tt", {1, 0, true}},
        {"normal, off: stops on release", 1, 0, "tuu", {0, 0, false}},
        {"switch: press", 2, 1, "t", {0, 1, false}},
        {"switch: release keeps it off and rewrites the reference", 2, 1, "tuu", {0, 0, false}},
        {"switch: the next press turns it on for good", 2, 1, "tutu", {1, 1, true}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto t = belt();
        t->triggerType.Set(c.type);
        t->initialState.Set(c.initial);
        // The starting state is taken from initialState here, as the row without any calls shows:
        // it ends stopped although a fresh belt runs.
        t->Init();
        for (char call : c.calls) {
            if (call == 't') t->trigger();
            if (call == 'u') t->unTrigger();
        }
        EXPECT_EQ(t->switchState, c.after.running);
        EXPECT_EQ(t->initialState.Get(), c.after.initialState);
        // Compared separately from the running state, because for type 0 the two differ when the
        // belt starts stopped.
        EXPECT_EQ(railRuns(*t), c.after.animated);
        TB2Object::removeAll();
        step();
    }
}

TEST_F(TreadmillTest, ARunningBeltRestartsAFrozenAnimation) {
    auto t = belt();
    // Stops the tween behind the belt's back, leaving its running state untouched. The belt must
    // notice by itself during its next update, as neither a trigger nor Init is called.
    t->railSkin.animationTween->Stop();
    ASSERT_FALSE(railRuns(*t));
    step();
    EXPECT_TRUE(railRuns(*t));
    EXPECT_EQ(t->treadmillAudio.isPlaying(), 1);
}

} // namespace
