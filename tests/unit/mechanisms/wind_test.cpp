// Wind turbines on a real world: the default rotor's blades around the hub, no blades without
// a division by zero, the motor turning the rotor, blades and pin breaking by force (one blade a
// step), an unpinned rotor falling whole, and the trigger types acting on the motor.
#include "mechanisms/wind.hpp"

#include "entities/trigger_type.hpp"
#include "mechanisms/joint_units.hpp"
#include "unit/mechanisms/mechanism_fixture.hpp"

#include <box2d/b2_revolute_joint.h>

#include <cmath>
#include <numbers>
#include <string>
#include <vector>

namespace {

using mechanisms_test::MechanismsTest;

class WindTest : public MechanismsTest {
  protected:
    // The position is the hub's centre in pixels. It is taken by value so that its address can be
    // handed to Create.
    std::shared_ptr<TWind> turbine(b2Vec2 at = {600, 300}) { return TWind::Create(nullptr, &at); }

    // Turns Box2D metres with y up back into pixels with y down, at 12 pixels to the metre, so the
    // tests can compare with the positions they passed in.
    static b2Vec2 pixelsOf(const b2Body* body) {
        return b2Vec2(body->GetPosition().x * 12.0f, -body->GetPosition().y * 12.0f);
    }
};

TEST_F(WindTest, TheDefaultRotorHasThreeBladesAroundItsHub) {
    auto rotor = turbine();
    ASSERT_EQ(rotor->bladeList.size(), 3u);
    ASSERT_TRUE(rotor->pinHinge());
    EXPECT_TRUE(rotor->pinHinge()->IsMotorEnabled());
    // The joint's speed is in radians per second: pi / 2 is the default of 90 degrees per second.
    EXPECT_NEAR(rotor->pinHinge()->GetMotorSpeed(), std::numbers::pi_v<float> / 2.0f, 1e-5f);
    for (std::size_t i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        // Three blades stand 360 / 3 = 120 degrees apart, at 0, 120 and 240.
        const float theta = 120.0f * static_cast<float>(i);
        const b2Body* blade = rotor->bladeList[i]->body;
        ASSERT_TRUE(blade);
        const b2Vec2 at = pixelsOf(blade);
        // Blade centres lie 53 pixels from the hub, the first straight up and the rest
        // counter-clockwise. Blade 0 is at (600, 247); blade 1, at 120 degrees, is at about
        // (554.1, 326.5), to the lower left.
        EXPECT_NEAR(at.x, 600.0f - std::sin(degreesToRadians(theta)) * 53.0f, 1e-2f);
        EXPECT_NEAR(at.y, 300.0f - std::cos(degreesToRadians(theta)) * 53.0f, 1e-2f);
        EXPECT_NEAR(blade->GetAngle(), degreesToRadians(theta), 1e-5f);
        auto* hinge = static_cast<b2RevoluteJoint*>(rotor->bladeList[i]->revoluteJoint);
        ASSERT_TRUE(hinge);
        EXPECT_TRUE(hinge->IsLimitEnabled()) << "held rigid by limits of 0 and 0";
    }
}

TEST_F(WindTest, BladeCountsSpreadTheBladesEvenly) {
    // The step is 360 divided by the count, so a count of 0 needs its own answer, 0, instead of a
    // division.
    EXPECT_EQ(TWind::bladeStepDeg(0), 0.0f);
    EXPECT_EQ(TWind::bladeStepDeg(4), 90.0f);
    auto rotor = turbine();
    // A new blade count takes effect only when Init builds the rotor again.
    rotor->nBlade.Set(0);
    ASSERT_EQ(rotor->Init(), 1);
    EXPECT_TRUE(rotor->bladeList.empty());
    // A rotor without blades also has to get through its updates; this catches code that counts on
    // a first blade.
    step(10);
    rotor->nBlade.Set(4);
    rotor->Init();
    // Init replaces the blades instead of adding to them, so the list holds exactly the new count.
    ASSERT_EQ(rotor->bladeList.size(), 4u);
    EXPECT_NEAR(rotor->bladeList[1]->body->GetAngle(), std::numbers::pi_v<float> / 2.0f, 1e-5f);
}

TEST_F(WindTest, TheMotorTurnsTheRotor) {
    auto rotor = turbine();
    const float bladeStart = rotor->bladeList[0]->body->GetAngle();
    step(60);
    // Up to speed within the second: 90 degrees per second.
    EXPECT_NEAR(rotor->GetBody()->GetAngularVelocity(), std::numbers::pi_v<float> / 2.0f, 0.02f);
    // At 90 degrees per second the rotor could turn 1.57 radians at most in this second; the bound
    // of 1 leaves room for getting up to speed.
    EXPECT_GT(rotor->GetBody()->GetAngle(), 1.0f);
    // The blade's own starting angle is taken off first, so what remains is the turn it shares
    // with the hub.
    EXPECT_NEAR(rotor->bladeList[0]->body->GetAngle() - bladeStart, rotor->GetBody()->GetAngle(), 0.05f)
        << "the blades turn with it";
    EXPECT_NEAR(pixelsOf(rotor->GetBody()).y, 300.0f, 0.5f) << "held by its pin";
}

TEST_F(WindTest, BladesBreakOneAStepAndThePinLetsTheRotorFall) {
    auto rotor = turbine();
    // A limit this small is exceeded by the ordinary load on the blades, so all three are due to
    // break from the first step.
    rotor->bladeBreakingForce.Set(0.001f);
    rotor->Init();
    // Although every blade is overloaded at once, each step may free only one, so the count climbs
    // 1, 2, 3.
    for (int broken = 1; broken <= 3; ++broken) {
        step();
        int free = 0;
        // A broken blade stays in the list with a null revoluteJoint; code that walks the list has
        // to check the joint before using it.
        for (const auto& blade : rotor->bladeList)
            free += blade->revoluteJoint ? 0 : 1;
        EXPECT_EQ(free, broken);
    }
    EXPECT_EQ(rotor->bladeList.size(), 3u) << "broken blades stay with the turbine";

    // Stands 800 pixels to the right, well away from the loose blades of the first rotor.
    auto pinnedRotor = turbine({1400, 300});
    pinnedRotor->pinBreakingForce.Set(0.001f);
    pinnedRotor->Init();
    step();
    // The pointer must be null once the pin has broken, because Box2D frees a destroyed joint and
    // later triggers would otherwise reach for it.
    EXPECT_EQ(pinnedRotor->pinRevoluteJoint, nullptr);
    step(30);
    EXPECT_GT(pinnedRotor->GetBody()->GetPosition().y * -12.0f, 320.0f) << "the freed rotor falls";
    pinnedRotor->trigger();
    pinnedRotor->unTrigger(); // no pin: nothing to drive
}

TEST_F(WindTest, AnUnpinnedRotorFallsWhole) {
    auto rotor = turbine();
    rotor->pinned.Set(0);
    rotor->Init();
    EXPECT_EQ(rotor->pinBody, nullptr);
    step(30);
    const b2Vec2 hub = pixelsOf(rotor->GetBody());
    EXPECT_GT(hub.y, 330.0f);
    // The blades' joints still hold, so hub and blades fall together and each blade keeps its 53
    // pixels from the hub, give or take one.
    for (const auto& blade : rotor->bladeList)
        EXPECT_NEAR(b2Distance(pixelsOf(blade->body), hub), 53.0f, 1.0f);
}

TEST_F(WindTest, TriggerTypesActOnTheMotor) {
    struct Row {
        int type;
        bool heldOn;     // motor on while the button holds it
        float heldSpeed; // degrees per second while held
        bool releasedOn; // after the release
        float releasedSpeed;
        int motorEnabledAfter;
        float motorSpeedAfter;
    };
    // With the motor running at 90 at first, the normal type stops it while held and the switch
    // type leaves it stopped. The reverse type turns it the other way while held, and the reverse
    // switch keeps the new direction. TRIGGER_NONE changes nothing.
    const std::vector<Row> rows{
        {TRIGGER_NONE, true, 90.0f, true, 90.0f, 1, 90.0f},
        {TRIGGER_NORMAL, false, 90.0f, true, 90.0f, 1, 90.0f},
        {TRIGGER_SWITCH, false, 90.0f, false, 90.0f, 0, 90.0f},
        {TRIGGER_REVERSE, true, -90.0f, true, 90.0f, 1, 90.0f},
        {TRIGGER_REVERSE_SWITCH, true, -90.0f, true, -90.0f, 1, -90.0f},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE("trigger type " + std::to_string(row.type));
        auto rotor = turbine();
        rotor->triggerType.Set(row.type);
        rotor->Init();
        b2RevoluteJoint* hinge = rotor->pinHinge();
        ASSERT_TRUE(hinge);
        // A held button calls its target once per step, so three calls stand for one press and
        // must count as one.
        for (int held = 0; held < 3; ++held)
            rotor->trigger();
        EXPECT_EQ(hinge->IsMotorEnabled(), row.heldOn);
        EXPECT_NEAR(radiansToDegrees(hinge->GetMotorSpeed()), row.heldSpeed, 1e-3f);
        rotor->unTrigger();
        // The second release must change nothing, neither restarting a switched-off motor nor
        // turning the direction back.
        rotor->unTrigger();
        EXPECT_EQ(hinge->IsMotorEnabled(), row.releasedOn);
        EXPECT_NEAR(radiansToDegrees(hinge->GetMotorSpeed()), row.releasedSpeed, 1e-3f);
        // The entity's own fields have to agree with the joint after the release. They hold 0 or 1
        // and degrees per second, while the joint works in radians.
        EXPECT_EQ(rotor->motorEnabled.Get(), row.motorEnabledAfter);
        EXPECT_EQ(rotor->motorSpeed.Get(), row.motorSpeedAfter);
        // Clears the place at (600, 300) before the next row builds its turbine there.
        rotor->Remove();
        step();
    }
    // A switch turbine: the next press starts it again.
    auto rotor = turbine();
    rotor->triggerType.Set(TRIGGER_SWITCH);
    rotor->Init();
    rotor->trigger();
    rotor->unTrigger();
    rotor->trigger();
    EXPECT_TRUE(rotor->pinHinge()->IsMotorEnabled());
    rotor->unTrigger();
    // The first press switched the motor off and the second switched it on; the release in between
    // and the one after change nothing.
    EXPECT_EQ(rotor->motorEnabled.Get(), 1);
}

} // namespace
