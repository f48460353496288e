// Magnetic fields on a real world: the disc pulls what is inside it towards the centre in
// proportion to the distance and nothing outside it, not at all while off; a death core kills
// balls and players but not creatures; a bumper core kicks bodies away; a switch core turns the
// field off at once and on again after its delay; trigger cores follow the trigger protocol.
#include "mechanisms/magnetic_field.hpp"

#include "entities/tweens/tween.hpp"
#include "unit/mechanisms/mechanism_fixture.hpp"

#include <box2d/b2_fixture.h>

#include <cmath>
#include <vector>

namespace {

using mechanisms_test::BALL;
using mechanisms_test::CREATURE;
using mechanisms_test::MechanismsTest;
using mechanisms_test::PLAYER;
using mechanisms_test::Probe;

class MagneticFieldTest : public MechanismsTest {
  protected:
    std::shared_ptr<TMagneticField> field(int kind, b2Vec2 centrePx) {
        auto made = TMagneticField::Create(nullptr, &centrePx);
        made->fieldType.Set(kind);
        made->Init();
        return made;
    }
};

TEST_F(MagneticFieldTest, TheDiscPullsTowardsTheCentreOnlyWhileOn) {
    auto magnet = field(SOLIDE_CORE, {600, 300});
    ASSERT_TRUE(magnet->magneticFieldShape);
    EXPECT_TRUE(magnet->magneticFieldShape->IsSensor());
    EXPECT_EQ(magnet->magneticFieldShape->GetFilterData().maskBits, 0xFF7F);
    EXPECT_NEAR(magnet->GetShape()->GetShape()->m_radius * 12.0f, 31.0f, 1e-3f) << "the core";
    EXPECT_EQ(magnet->switchState, 1);
    auto inside = Probe::Create(OTYPE_GOLF_BALL, BALL, {650, 300}, false, 4.0f);
    auto outside = Probe::Create(OTYPE_GOLF_BALL, BALL, {760, 300}, false, 4.0f);
    step();
    const b2Vec2 v = inside->GetBody()->GetLinearVelocity();
    EXPECT_LT(v.x, 0.0f) << "pulled towards the centre";
    EXPECT_NEAR(v.y, 0.0f, 0.05f);
    // 1.5 per metre of distance, times the mass: about 1.5 x 50 / 12 m/s per contact point.
    EXPECT_GT(-v.x, 1.5f * 40.0f / 12.0f);
    EXPECT_EQ(outside->GetBody()->GetLinearVelocity().LengthSquared(), 0.0f);

    auto off = field(SOLIDE_CORE, {1400, 300});
    off->initialState.Set(0);
    off->Init();
    EXPECT_EQ(off->switchState, 0);
    auto nearOff = Probe::Create(OTYPE_GOLF_BALL, BALL, {1450, 300}, false, 4.0f);
    step(3);
    EXPECT_EQ(nearOff->GetBody()->GetLinearVelocity().LengthSquared(), 0.0f) << "an off field pulls nothing";
}

TEST_F(MagneticFieldTest, ADeathCoreKillsBallsAndPlayersButNotCreatures) {
    struct Case {
        const char* what;
        int kind;
        std::uint16_t category;
        int resets;
    };
    for (const Case& c : std::vector<Case>{{"ball", OTYPE_GOLF_BALL, BALL, 1},
                                           {"player", OTYPE_PLAYER, PLAYER, 1},
                                           {"creature", OTYPE_BUNNY, CREATURE, 0}}) {
        SCOPED_TRACE(c.what);
        auto magnet = field(DEATH_CORE, {600, 300});
        magnet->force.Set(0.0f);
        magnet->initialState.Set(0); // also while off
        magnet->Init();
        EXPECT_EQ(magnet->dangerLevel.Get(), HIGH_DANGER);
        auto body = Probe::Create(c.kind, c.category, {600, 240});
        step(60);
        EXPECT_EQ(body->resets, c.resets);
        magnet->Remove();
        body->Remove();
        step();
    }
}

TEST_F(MagneticFieldTest, ABumperCoreKicksBodiesAway) {
    auto magnet = field(JUMPER_CORE, {600, 400});
    magnet->force.Set(0.0f);
    magnet->Init();
    auto ball = Probe::Create(OTYPE_GOLF_BALL, BALL, {600, 340});
    float fastestUp = 0.0f;
    for (int i = 0; i < 60; ++i) {
        step();
        fastestUp = std::max(fastestUp, ball->GetBody()->GetLinearVelocity().y);
    }
    // 30 per metre of distance from the centre (about 39 pixels at the contact): far above what
    // a plain bounce gives back.
    EXPECT_GT(fastestUp, 60.0f);
    ASSERT_TRUE(magnet->generalTween) << "the bump animation";
}

TEST_F(MagneticFieldTest, ASwitchCoreTurnsTheFieldOffForItsDelay) {
    auto magnet = field(SWITCH_CORE, {600, 300});
    magnet->switchDelay.Set(500.0f);
    magnet->force.Set(0.0f);
    magnet->Init();
    // Overlapping the core: the contact begins in the first step.
    auto ball = Probe::Create(OTYPE_GOLF_BALL, BALL, {600, 262}, false, 8.0f);
    step(2);
    EXPECT_EQ(magnet->switchState, 0) << "off at once";
    ball->GetBody()->SetTransform(b2Vec2(100.0f, -50.0f), 0.0f);
    step(20);
    EXPECT_EQ(magnet->switchState, 0) << "still within the delay";
    step(30);
    EXPECT_EQ(magnet->switchState, 1) << "on again after the delay";
}

TEST_F(MagneticFieldTest, TriggerCoresFollowTheProtocol) {
    auto normal = field(TRIGGER_CORE, {600, 300});
    normal->trigger();
    EXPECT_EQ(normal->switchState, 0) << "the opposite of the reference while held";
    normal->trigger();
    EXPECT_EQ(normal->switchState, 0);
    normal->unTrigger();
    EXPECT_EQ(normal->switchState, 1) << "back to the reference";

    auto toggle = field(TRIGGER_SWITCH_CORE, {1200, 300});
    toggle->trigger();
    toggle->unTrigger();
    EXPECT_EQ(toggle->switchState, 0) << "stays switched after the release";
    EXPECT_EQ(toggle->initialState.Get(), 0) << "the new reference";
    toggle->trigger();
    toggle->unTrigger();
    EXPECT_EQ(toggle->switchState, 1) << "the next press toggles back";
    EXPECT_EQ(toggle->initialState.Get(), 1);

    auto plain = field(SOLIDE_CORE, {1800, 300});
    plain->trigger();
    EXPECT_EQ(plain->switchState, 1) << "other cores ignore buttons";
}

} // namespace
