// The moving kill and push blocks on a real world: their defaults, the joint built from their
// properties (sorted limits, the size of the force), the motor ramp moving the block, the
// trigger table of types 0-4 with repeated calls and the switch types rewriting their fields,
// and the kill block's resets. Also the joint holder that forgets a joint Box2D destroyed.
#include "mechanisms/moving_block.hpp"

#include "entities/object_kind.hpp"
#include "entities/tweens/tween.hpp"
#include "mechanisms/held_joint.hpp"
#include "mechanisms/joint_units.hpp"
#include "platform/clock.hpp"
#include "support/entity_world.hpp"
#include "unit/mechanisms/mechanism_test_support.hpp"

#include <box2d/b2_fixture.h>
#include <box2d/b2_prismatic_joint.h>
#include <box2d/b2_world.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

namespace {

using entity_world::EntityWorldTest;
using mechanism_test::boxAt;

// Fixture for the moving blocks. It loads the skins once for the whole suite, so a test only
// creates blocks. Tests that only need contacts or deferred destruction call step directly, while
// a test that follows the ramp goes through tick, because the ramp depends on the clock as well as
// on the physics.
class MovingBlockTest : public EntityWorldTest {
  protected:
    static void SetUpTestSuite() {
        // Nine skins for each block kind: the centre, four sides and four corners. A block's
        // picture is composed from these, and the default block test asserts that it has one.
        loadBuiltIns({"KillBlock Center", "KillBlock Up Side", "KillBlock Down Side", "KillBlock Left Side",
                      "KillBlock Right Side", "KillBlock Up Left Corner", "KillBlock Up Right Corner",
                      "KillBlock Down Left Corner", "KillBlock Down Right Corner", "PushBlock Center",
                      "PushBlock Up Side", "PushBlock Down Side", "PushBlock Left Side",
                      "PushBlock Right Side", "PushBlock Up Left Corner", "PushBlock Up Right Corner",
                      "PushBlock Down Left Corner", "PushBlock Down Right Corner"},
                     {});
    }

    static std::shared_ptr<TPushBlock> pushBlock(b2Vec2 px = {300, 300}) {
        return TPushBlock::Create(nullptr, &px);
    }

    // One level step with the clock moving on by one step's milliseconds.
    void tick(platform::ManualClock& clock, int count = 1) {
        // The order matters: the clock moves first, then the tweens read the new time, then the
        // physics step runs with the motor speed of that moment. With 16 ms a round, 400 rounds
        // cover 6400 ms.
        for (int i = 0; i < count; ++i) {
            clock.advance(16);
            TTween::UpdateAll();
            step();
        }
    }
};

// Box2D asserts that a joint's lower limit is not above its upper one, so limits derived from
// editable properties have to be put in order before they reach it.
TEST(JointLimits, LimitsAreSortedAndForcesTakenBySize) {
    struct Case {
        float a, b, lower, upper;
    };
    // The pair may come in either order and with either sign: 0 and -4 become -4 to 0. A NaN
    // counts as 0, so NaN and 2 give 0 to 2.
    for (const Case c : std::vector<Case>{{0, 4, 0, 4},
                                          {4, 0, 0, 4},
                                          {-4, 0, -4, 0},
                                          {0, -4, -4, 0},
                                          {std::numeric_limits<float>::quiet_NaN(), 2, 0, 2}}) {
        const JointLimits l = sortedLimits(c.a, c.b);
        EXPECT_FLOAT_EQ(l.lower, c.lower);
        EXPECT_FLOAT_EQ(l.upper, c.upper);
    }
    EXPECT_FLOAT_EQ(absoluteMaximum(-2000.0f), 2000.0f);
    EXPECT_FLOAT_EQ(absoluteMaximum(350.0f), 350.0f);
    // An infinite force becomes 0 instead of a huge number, so no non-finite value reaches the
    // motor.
    EXPECT_FLOAT_EQ(absoluteMaximum(std::numeric_limits<float>::infinity()), 0.0f);
}

TEST_F(MovingBlockTest, HeldJointForgetsAJointDestroyedWithItsBody) {
    // Both probes have falling switched off, so nothing but the joint ties them to the test.
    auto a = boxAt({200, 200}, 0, 8, false, false);
    auto b = boxAt({260, 200}, 0, 8, false, false);
    b2PrismaticJointDef def;
    def.Initialize(a->GetBody(), b->GetBody(), b->GetBody()->GetWorldCenter(), b2Vec2(0, 1));
    HeldJoint held;
    held.hold(world->world().CreateJoint(&def));
    ASSERT_NE(held.get(), nullptr);
    // The body goes through the destruction queue; its joint goes with it.
    world->destructionQueue().addBody(a->body);
    // The queue now owns the body, so the probe must drop its pointer before the body is freed, or
    // it would be left pointing at freed memory.
    a->body = nullptr;
    // Destroying a body makes Box2D destroy its joints too, without any call to the holder from
    // this test. The holder must then report null, though the second body still exists.
    world->destructionQueue().validateBodies();
    EXPECT_EQ(held.get(), nullptr);
    EXPECT_EQ(world->world().GetJointCount(), 0);
}

TEST_F(MovingBlockTest, DefaultBlockSlidesUpAlongItsAxis) {
    auto block = pushBlock();
    ASSERT_TRUE(block);
    EXPECT_EQ(block->nodeName, "PushBlock");
    EXPECT_EQ(block->OType, OTYPE_PUSH_BLOCK);
    EXPECT_FLOAT_EQ(block->size.Get().x, 64.0f);
    EXPECT_FLOAT_EQ(block->size.Get().y, 64.0f);
    EXPECT_FLOAT_EQ(block->translation.Get(), 48.0f);
    EXPECT_EQ(block->ungrippable.Get(), 1);
    ASSERT_TRUE(block->image);
    EXPECT_EQ(block->image->width(), 64);
    const b2PrismaticJoint* slide = block->joint();
    ASSERT_NE(slide, nullptr);
    EXPECT_FLOAT_EQ(slide->GetLowerLimit(), 0.0f);
    // 12 pixels make a metre, so the default translation of 48 pixels gives a travel of 48 / 12 =
    // 4.
    EXPECT_FLOAT_EQ(slide->GetUpperLimit(), 4.0f);
    EXPECT_NEAR(slide->GetLocalAxisA().x, 0.0f, 1e-6f);
    EXPECT_NEAR(slide->GetLocalAxisA().y, 1.0f, 1e-6f);
    EXPECT_TRUE(slide->IsMotorEnabled());
    EXPECT_FLOAT_EQ(slide->GetMaxMotorForce(), 2000.0f);
    EXPECT_FLOAT_EQ(block->cycleTween->begin, -50.0f);
    EXPECT_FLOAT_EQ(block->cycleTween->finish, 50.0f);
    EXPECT_DOUBLE_EQ(block->cycleTween->duration, 2000.0);
    EXPECT_DOUBLE_EQ(block->cycleTween->delayTime, 1000.0);
    EXPECT_EQ(block->cycleTween->tweenType, TWEEN_PINGPONG);
    // 0xFF7F is every category bit except 0x80.
    EXPECT_EQ(block->GetShape()->GetFilterData().maskBits, 0xFF7F) << "passes through terrain";

    // Setting the property clamps at once, with no Init needed: 900 comes back as 480.
    block->size.Set(b2Vec2(900, 900));
    EXPECT_FLOAT_EQ(block->size.Get().x, 480.0f);
}

TEST_F(MovingBlockTest, JointSettingsFromAnyPropertiesStayValid) {
    struct Case {
        std::string what;
        int reverse;
        float force;
        int uniform;
        float angle;
        float lower, upper, maxForce;
        b2Vec2 axis;
    };
    // Running backwards keeps the axis and moves the range to the other side, from 0..4 to -4..0.
    // A quarter turn keeps the range and rotates the axis from (0, 1) to (-1, 0). A maxForce of -1
    // is no real force but marks the case whose limit depends on the block's mass.
    const std::vector<Case> cases{
        {"backwards", 1, 2000, 0, 0, -4, 0, 2000, {0, 1}},
        {"negative force", 0, -1500, 0, 0, 0, 4, 1500, {0, 1}},
        {"uniform force", 0, 10, 1, 0, 0, 4, -1, {0, 1}},
        {"turned a quarter", 0, 2000, 0, 90, 0, 4, 2000, {-1, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto block = pushBlock();
        block->reverseEngine.Set(c.reverse);
        block->force.Set(c.force);
        block->uniformForce.Set(c.uniform);
        block->angle.Set(c.angle);
        // Create has already built a joint from the defaults, so Init has to run again for the
        // changed properties to reach a new one.
        block->Init();
        const b2PrismaticJoint* slide = block->joint();
        ASSERT_NE(slide, nullptr);
        EXPECT_FLOAT_EQ(slide->GetLowerLimit(), c.lower);
        EXPECT_FLOAT_EQ(slide->GetUpperLimit(), c.upper);
        // With uniform force the property is multiplied by the mass, here 10 times the mass, so
        // blocks of different sizes are driven alike.
        const float expected = c.maxForce < 0 ? 10.0f * block->GetBody()->GetMass() : c.maxForce;
        EXPECT_FLOAT_EQ(slide->GetMaxMotorForce(), expected);
        EXPECT_NEAR(slide->GetLocalAxisA().x, c.axis.x, 1e-5f);
        EXPECT_NEAR(slide->GetLocalAxisA().y, c.axis.y, 1e-5f);
        TB2Object::removeAll();
        // The step lets the queued bodies and joints go before the next case creates its block.
        step();
    }
}

TEST_F(MovingBlockTest, TheRampMovesTheBlockUpAndBack) {
    platform::ManualClock clock(10000);
    auto block = pushBlock();
    const float startY = block->GetBody()->GetPosition().y;
    float highest = startY;
    // Starts far above any reachable height, so the last check fails if the block never gets near
    // its top.
    float lowestAfterTop = 1.0e9f;
    // 6400 ms in all: room for two ramp halves of 2000 ms even with the 1000 ms delay before each.
    for (int i = 0; i < 400; ++i) {
        tick(clock);
        const float y = block->GetBody()->GetPosition().y;
        highest = std::max(highest, y);
        // Low positions count only once the block has risen 3.5 of its 4 metres. Otherwise the
        // starting position itself would pass for the way back.
        if (highest > startY + 3.5f) lowestAfterTop = std::min(lowestAfterTop, y);
    }
    EXPECT_GT(highest, startY + 3.5f) << "up to its 48-pixel travel";
    EXPECT_LT(highest, startY + 4.2f) << "not beyond it";
    EXPECT_LT(lowestAfterTop, startY + 0.5f) << "and back down again";

    // A re-initialisation rebuilds everything at the start; the old joint went with its bodies.
    block->Init();
    // The bodies replaced by Init leave in this step; the joint count is meaningful only
    // afterwards.
    step();
    EXPECT_EQ(world->world().GetJointCount(), 1);
    EXPECT_NEAR(block->GetBody()->GetPosition().y, startY, 0.01f);
}

TEST_F(MovingBlockTest, TriggerTable) {
    // The default ramp's end value; its sign in rampEnd tells which way the current half drives
    // the block.
    constexpr float S = 50.0f;
    struct Expect {
        bool motor;
        int autoStart;
        int reverse;
        float rampEnd;
    };
    struct Case {
        std::string what;
        int type;
        int autoStart;
        int reverse;
        std::vector<char> calls; // 't' trigger, 'u' unTrigger, 'b' start a backward half first
        Expect after;
    };
    // Types 1 and 3 act only while held and leave the fields as they were. Types 2 and 4 write the
    // new state on release: with type 2 a press and release take autoStart from 1 to 0, and a
    // second pair brings it back to 1. Repeated calls must not toggle again, so 't', 'u', 'u'
    // still ends at 0. Type 7 behaves like type 0.
    const std::vector<Case> cases{
        {"none ignores buttons", 0, 1, 0, {'t', 't', 'u'}, {true, 1, 0, S}},
        {"normal: press stops a running block", 1, 1, 0, {'t'}, {false, 1, 0, S}},
        {"normal: hold changes nothing more", 1, 1, 0, {'t', 't', 't'}, {false, 1, 0, S}},
        {"normal: release restarts it", 1, 1, 0, {'t', 't', 'u'}, {true, 1, 0, S}},
        {"normal: repeated release", 1, 1, 0, {'t', 'u', 'u', 'u'}, {true, 1, 0, S}},
        {"normal: a stopped block runs while held", 1, 0, 0, {'t'}, {true, 0, 0, S}},
        {"normal: and stops on release", 1, 0, 0, {'t', 'u', 'u'}, {false, 0, 0, S}},
        {"switch: press stops", 2, 1, 0, {'t', 't'}, {false, 1, 0, S}},
        {"switch: release keeps it stopped for good", 2, 1, 0, {'t', 'u', 'u'}, {false, 0, 0, S}},
        {"switch: the next press toggles back", 2, 1, 0, {'t', 'u', 't', 'u'}, {true, 1, 0, S}},
        {"reverse: press turns a forward ramp", 3, 1, 0, {'t', 't'}, {true, 1, 0, -S}},
        {"reverse: release restores it", 3, 1, 0, {'t', 'u', 'u'}, {true, 1, 0, S}},
        {"reverse: a backward half is left alone", 3, 1, 0, {'b', 't'}, {true, 1, 0, -S}},
        {"reverse backwards: press", 3, 1, 1, {'t'}, {true, 1, 1, S}},
        {"reverse backwards: release", 3, 1, 1, {'t', 'u', 'u'}, {true, 1, 1, -S}},
        {"reverse switch: press", 4, 1, 0, {'t', 't'}, {true, 1, 0, -S}},
        {"reverse switch: release rewrites the direction", 4, 1, 0, {'t', 'u', 'u'}, {true, 1, 1, -S}},
        {"reverse switch: the next press flips back", 4, 1, 0, {'t', 'u', 't', 'u'}, {true, 1, 0, S}},
        {"unknown type", 7, 1, 0, {'t', 'u'}, {true, 1, 0, S}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto block = TKillBlock::Create(nullptr, nullptr);
        ASSERT_TRUE(block);
        block->triggerType.v = c.type; // past the limits for the unknown type
        block->autoStart.Set(c.autoStart);
        block->reverseEngine.Set(c.reverse);
        // Rebuilds motor and ramp from the fields just set, so the calls below start from the
        // state the case describes.
        block->Init();
        for (char call : c.calls) {
            if (call == 't') block->trigger();
            if (call == 'u') block->unTrigger();
            // Begins at S and ends at -S, which is already the direction a type 3 press would
            // choose, so the press must not turn it round again.
            if (call == 'b') block->restartCycle(S, -S);
        }
        EXPECT_EQ(block->motorOn(), c.after.motor);
        EXPECT_EQ(block->autoStart.Get(), c.after.autoStart);
        EXPECT_EQ(block->reverseEngine.Get(), c.after.reverse);
        EXPECT_FLOAT_EQ(block->rampEnd(), c.after.rampEnd);
        TB2Object::removeAll();
        step();
    }
}

TEST_F(MovingBlockTest, KillBlockResetsPlayersCreaturesAndBallsOnceOnTouch) {
    const b2Vec2 at(400, 300);
    auto block = TKillBlock::Create(nullptr, &at);
    // The block must stay where it is, since the resting heights below are measured from its top
    // face at 300 - 32 = 268.
    block->autoStart.Set(0);
    block->gravity.Set(0);
    block->Init();
    EXPECT_EQ(block->dangerLevel.Get(), HIGH_DANGER);
    struct Case {
        int kind;
        float x;
        int resets;
    };
    // The cube is the control: it rests on the block like the others but is not reset. The balls
    // are 15 pixels apart with a radius of 5, so they do not touch each other.
    const std::vector<Case> cases{
        {OTYPE_PLAYER, 380, 1}, {OTYPE_BUNNY, 395, 1}, {OTYPE_GOLF_BALL, 410, 1}, {OTYPE_CUBE, 425, 0}};
    std::vector<std::shared_ptr<mechanism_test::Probe>> probes;
    for (const Case& c : cases)
        probes.push_back(mechanism_test::ballAt({c.x, 259}, c.kind, 5));
    // A sensor touching it is never reset.
    auto sensor = boxAt({400, 300}, OTYPE_PLAYER, 6, true, false);
    step(60);
    for (std::size_t i = 0; i < cases.size(); ++i) {
        SCOPED_TRACE(cases[i].kind);
        EXPECT_EQ(probes[i]->resets, cases[i].resets) << "once: persisting contacts do nothing";
        // The top face at 268 minus the radius of 5 puts a resting centre at 263, 4 pixels below
        // where each ball started.
        EXPECT_NEAR(probes[i]->positionPx().y, 263.0f, 1.5f) << "resting on the block";
    }
    EXPECT_EQ(sensor->resets, 0);
}

TEST_F(MovingBlockTest, APushBlockKillsNobody) {
    const b2Vec2 at(400, 300);
    auto block = TPushBlock::Create(nullptr, &at);
    block->autoStart.Set(0);
    block->Init();
    // The same kind that a kill block resets. Its lower edge starts at 265, 3 pixels above the top
    // face, so it lands within the 30 steps.
    auto player = boxAt({400, 259}, OTYPE_PLAYER, 6);
    step(30);
    EXPECT_EQ(player->resets, 0);
}

} // namespace
