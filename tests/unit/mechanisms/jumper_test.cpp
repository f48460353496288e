// Spring pads and round bumpers on a real world: the pad launches on new and persisting
// contacts of its top strip, along its own up direction, at one speed for every mass with a
// uniform force, never through its sides or for water; the round bumper kicks once per new
// contact by the distance from its centre, bumps and plays one of its sounds.
#include "mechanisms/jumper.hpp"
#include "mechanisms/round_jumper.hpp"

#include "entities/object_kind.hpp"
#include "entities/tweens/tween.hpp"
#include "shell/physics/contact_point.hpp"
#include "support/entity_world.hpp"
#include "unit/mechanisms/mechanism_test_support.hpp"

#include <box2d/b2_circle_shape.h>
#include <box2d/b2_fixture.h>
#include <box2d/b2_polygon_shape.h>

#include <cmath>
#include <string>
#include <vector>

namespace {

using entity_world::EntityWorldTest;
using mechanism_test::ballAt;
using mechanism_test::boxAt;

class JumperTest : public EntityWorldTest {
  protected:
    // The skins have to be loaded before a pad or bumper is made, because the size of the body
    // comes from the skin's frame; the sounds are needed by the checks on what is playing.
    static void SetUpTestSuite() {
        loadBuiltIns({"Jumper", "Round Jumper"},
                     {"Jumper", "Round Bumper", "Round Bumper Light", "Round Bumper Medium"});
    }

    static std::shared_ptr<TJumper> pad(b2Vec2 px = {300, 500}) { return TJumper::Create(nullptr, &px); }
    static std::shared_ptr<TRoundJumper> bumper(b2Vec2 px = {300, 400}) {
        return TRoundJumper::Create(nullptr, &px);
    }

    // A contact of `probe` with `shape1`, delivered as the contact listener does.
    static ContactPoint contactWith(b2Fixture* shape1, mechanism_test::Probe& probe, int state,
                                    b2Vec2 position = {0, 0}) {
        // Only the two shapes, the state and the position are filled in. The mechanism's own
        // fixture goes in as `shape1` and the visitor as `shape2`; the position is in world
        // metres.
        ContactPoint point;
        point.shape1 = shape1;
        point.shape2 = probe.GetShape();
        point.State = state;
        point.position = position;
        return point;
    }
};

TEST_F(JumperTest, PadBoxAndStripFromTheSkinFrame) {
    auto p = pad();
    ASSERT_TRUE(p);
    EXPECT_EQ(p->OType, OTYPE_JUMPER);
    const auto* box = static_cast<const b2PolygonShape*>(p->GetShape()->GetShape());
    // Vertex 2 is the top right corner, so its coordinates are half the width and half the height:
    // 33 / 2 = 16.5 and 17 / 2 = 8.5, within a hundredth of a pixel.
    EXPECT_NEAR(box->m_vertices[2].x * 12.0f, 16.51f, 1e-3f) << "33 pixels wide";
    EXPECT_NEAR(box->m_vertices[2].y * 12.0f, 8.5f, 1e-3f) << "17 pixels high";
    ASSERT_NE(p->sensorShape, nullptr);
    // Despite its name the strip is a solid fixture, so things really rest on it. Its mask has
    // every bit set except 0x0080, so a fixture whose only category is that bit passes through.
    EXPECT_FALSE(p->sensorShape->IsSensor());
    EXPECT_EQ(p->sensorShape->GetFilterData().maskBits, 0xFF7F);
    const auto* strip = static_cast<const b2PolygonShape*>(p->sensorShape->GetShape());
    EXPECT_NEAR(strip->m_centroid.y * 12.0f, 8.5f, 1e-3f) << "along the top edge";
}

TEST_F(JumperTest, LaunchImpulseTable) {
    struct Case {
        float angle;
        int uniform;
        float mass;
        b2Vec2 impulse;
    };
    auto p = pad();
    // The basic impulse is 50 along the pad's up direction. Uniform force multiplies it by the
    // mass, so mass 2 gets 100 and still leaves at 50 metres per second; without it, mass 3 gets
    // the same 50 as mass 1. Angles turn counterclockwise: 90 degrees points the launch to the
    // left.
    for (const Case c : std::vector<Case>{{0, 1, 2, {0, 100}},
                                          {0, 0, 2, {0, 50}},
                                          {90, 1, 1, {-50, 0}},
                                          {-90, 0, 3, {50, 0}},
                                          {180, 1, 1, {0, -50}}}) {
        SCOPED_TRACE(c.angle);
        p->angle.Set(c.angle);
        p->uniformForce.Set(c.uniform);
        const b2Vec2 impulse = p->launchImpulse(c.mass);
        EXPECT_NEAR(impulse.x, c.impulse.x, 1e-3f);
        EXPECT_NEAR(impulse.y, c.impulse.y, 1e-3f);
    }
}

TEST_F(JumperTest, ABallDroppedOnThePadLeavesStraightUpAtOneSpeedWhateverItsMass) {
    auto p = pad();
    auto light = ballAt({290, 470}, OTYPE_GOLF_BALL, 5, 1.0f);
    auto heavy = ballAt({310, 470}, OTYPE_GOLF_BALL, 5, 6.0f);
    // The balls start with opposite sideways speeds so that a launch which merely added to the old
    // velocity would show up as a slanted path.
    light->GetBody()->SetLinearVelocity(b2Vec2(10.0f, 0.0f));
    heavy->GetBody()->SetLinearVelocity(b2Vec2(-10.0f, 0.0f));
    float lightTop = 0.0f;
    float heavyTop = 0.0f;
    // The highest speed is kept over the whole run, since the two balls need not touch the strip
    // in the same step and gravity slows them afterwards.
    for (int i = 0; i < 20; ++i) {
        step();
        lightTop = std::max(lightTop, light->GetBody()->GetLinearVelocity().y);
        heavyTop = std::max(heavyTop, heavy->GetBody()->GetLinearVelocity().y);
    }
    EXPECT_GT(lightTop, 40.0f);
    EXPECT_NEAR(lightTop, heavyTop, 2.0f);
    EXPECT_NEAR(light->GetBody()->GetLinearVelocity().x, 0.0f, 0.5f) << "its previous velocity discarded";
    EXPECT_EQ(p->jumperAudio.isPlaying(), 1);
}

TEST_F(JumperTest, ContactTable) {
    struct Case {
        std::string what;
        int kind;
        bool onStrip;
        int state;
        bool launched;
    };
    const std::vector<Case> cases{
        {"new contact on the strip", OTYPE_BALL, true, e_contactAdded, true},
        {"persisting contact on the strip", OTYPE_BALL, true, e_contactPersisted, true},
        {"ending contact", OTYPE_BALL, true, e_contactRemoved, false},
        {"the box's side", OTYPE_BALL, false, e_contactAdded, false},
        {"water on the strip", OTYPE_WATER, true, e_contactAdded, false},
    };
    auto p = pad();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The probe stands far from the pad at (300, 500), so it can only be launched by the
        // contact handed over by hand. Its speed is read before the next step, which keeps gravity
        // out of the result.
        auto probe = boxAt({800, 100}, c.kind, 6, false, false);
        p->ProcessContactPoint(contactWith(c.onStrip ? p->sensorShape : p->GetShape(), *probe, c.state));
        EXPECT_EQ(probe->GetBody()->GetLinearVelocity().y > 1.0f, c.launched);
        probe->Remove();
        step();
    }
}

TEST_F(JumperTest, RoundBumperKicksByDistanceOnNewContactsOnly) {
    auto b = bumper();
    ASSERT_TRUE(b);
    EXPECT_EQ(b->OType, OTYPE_ROUND_JUMPER);
    EXPECT_NEAR(b->GetShape()->GetShape()->m_radius * 12.0f, 31.0f, 1e-3f);
    const b2Vec2 centre = b->GetBody()->GetPosition();

    struct Case {
        std::string what;
        int state;
        b2Vec2 offset;
        b2Vec2 velocity;
    };
    // The kick is 30 metres per second for each metre between the centre and the contact point, so
    // 1 gives 30 and 2 gives 60. At the centre there is no direction to kick in, and the result
    // must be zero rather than NaN.
    const std::vector<Case> cases{
        {"one metre to the right", e_contactAdded, {1, 0}, {30, 0}},
        {"two metres above", e_contactAdded, {0, 2}, {0, 60}},
        {"at the centre", e_contactAdded, {0, 0}, {0, 0}},
        {"persisting contact", e_contactPersisted, {0, 2}, {0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto probe = boxAt({800, 100}, OTYPE_BALL, 6, false, false);
        // One bumper serves all the rows, so sounds and bump are reset first. Otherwise the
        // persisting contact, which must do nothing, would inherit the playing sound and the 0.3
        // of the row before.
        for (T_Audio* sound : {&b->roundBumperAudio, &b->roundBumperLightAudio, &b->roundBumperMediumAudio})
            sound->StopAudio();
        b->animationBumpTween->Remove();
        b->animationBumpTween->setCurrentValue(0.0f);
        b->ProcessContactPoint(contactWith(b->GetShape(), *probe, c.state, centre + c.offset));
        // Uniform force: the velocity change does not depend on the mass.
        const b2Vec2 v = probe->GetBody()->GetLinearVelocity();
        EXPECT_NEAR(v.x, c.velocity.x, 1e-3f);
        EXPECT_NEAR(v.y, c.velocity.y, 1e-3f);
        // The state alone decides here: a new contact at the very centre moves nothing, yet it
        // still bumps and plays a sound.
        const bool kicked = c.state == e_contactAdded;
        EXPECT_FLOAT_EQ(b->animationBumpTween->getCurrentValue(), kicked ? 0.3f : 0.0f) << "the bump";
        const int playing = b->roundBumperAudio.isPlaying() + b->roundBumperLightAudio.isPlaying() +
                            b->roundBumperMediumAudio.isPlaying();
        EXPECT_EQ(playing, kicked ? 1 : 0) << "one of the three sounds";
        probe->Remove();
        step();
    }
}

TEST_F(JumperTest, ABallFallingOnTheBumperBouncesAwayOnce) {
    auto b = bumper();
    auto ball = ballAt({300, 355}, OTYPE_GOLF_BALL, 6);
    float top = 0.0f;
    for (int i = 0; i < 15; ++i) {
        step();
        top = std::max(top, ball->GetBody()->GetLinearVelocity().y);
    }
    // A contact on the rim is 31 / 12, about 2.6 metres, from the centre, which gives a kick of
    // roughly 78. Two kicks added together would come to about 155 and break the upper limit.
    EXPECT_GT(top, 50.0f) << "about 30 x 3 metres from the centre";
    EXPECT_LT(top, 120.0f);
}

} // namespace
