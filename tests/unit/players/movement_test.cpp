// The golfer's movement on a real world: jumping by jump counter, ground and support, slopes,
// water depth, ghosting and walking.
#include "players_fixture.hpp"

#include "entities/entities_file.hpp"
#include "support/temp_folder.hpp"

#include <algorithm>

namespace players_test {
namespace {

class MovementTest : public PlayersTest {
  protected:
    void SetUp() override {
        PlayersTest::SetUp();
        // The ground's top is at y 550 and it reaches from x 250 to 1750. Golfers placed at y 467
        // stand on it, and those at y 200 hang clear of it.
        ground(b2Vec2(1000.0f, 600.0f), b2Vec2(1500.0f, 100.0f));
    }
};

struct JumpCase {
    const char* what;
    // The counter decides whether held jump gives an impulse: a positive odd value does, an even,
    // zero or negative one does not.
    int jumpTime;
    bool jumpHeld;
    int jumpDeny;
    bool impulse;
    int jumpTimeAfter;
};

// The fixture supplies the world and the test base class, and the second base adds just the
// parameter.
class JumpTable : public MovementTest, public ::testing::WithParamInterface<JumpCase> {};

TEST_P(JumpTable, ImpulsesByJumpCounter) {
    const JumpCase c = GetParam();
    auto jumper = player(1, b2Vec2(600.0f, 200.0f));
    // Cleared so that the speed measured after the call comes from the jump impulse alone. No step
    // runs in between, so gravity adds nothing.
    jumper->body->SetLinearVelocity(b2Vec2(0.0f, 0.0f));
    jumper->jumpTime = c.jumpTime;
    jumper->jumpDeny = c.jumpDeny;
    hold(inputBtn1, 1, c.jumpHeld);
    jumper->jumpControl();
    // An impulse divided by the mass is the change of speed, so speed times mass gives back the
    // impulse to compare with jumpForce.
    const float vy = jumper->body->GetLinearVelocity().y;
    if (c.impulse)
        EXPECT_NEAR(vy * jumper->body->GetMass(), jumper->jumpForce.Get(), 0.01f) << c.what;
    else
        EXPECT_EQ(vy, 0.0f) << c.what;
    // jumpControl leaves the counter as it is while the button is held and allowed, and sets it to
    // 0 on release or denial: 5 released and 1 denied both end at 0. The counting down belongs to
    // the update.
    EXPECT_EQ(jumper->jumpTime, c.jumpTimeAfter) << c.what;
}

INSTANTIATE_TEST_SUITE_P(Players, JumpTable,
                         ::testing::Values(JumpCase{"on ground", 1, true, 0, true, 1},
                                           JumpCase{"in the air, odd", 7, true, 0, true, 7},
                                           JumpCase{"in the air, even", 6, true, 0, false, 6},
                                           JumpCase{"counter run out", 0, true, 0, false, 0},
                                           JumpCase{"negative counter", -3, true, 0, false, -3},
                                           JumpCase{"button released", 5, false, 0, false, 0},
                                           JumpCase{"jump denied", 1, true, 1, false, 0}));

TEST_F(MovementTest, HoldingJumpCountsDownFromMaxJumpOnceTheGroundIsLeft) {
    auto jumper = player(1, b2Vec2(600.0f, 467.0f));
    step(30);
    // Standing: the ground sets 1, the released button 0, the update's count-down -1.
    ASSERT_EQ(jumper->jumpTime, -1);
    hold(inputBtn1, 1, true);
    std::vector<int> counter;
    // The counter is recorded after each whole step, so it shows the value left by the update's
    // count-down, one below what the jump saw.
    for (int i = 0; i < 20; ++i) {
        step();
        counter.push_back(jumper->jumpTime);
    }
    // The end of the ground contact sets maxJump (8); impulses follow at 7, 5, 3 and 1.
    const std::vector<int> run{7, 6, 5, 4, 3, 2, 1, 0};
    // The run is looked for anywhere in the record, because the first steps may still be spent
    // leaving the ground.
    EXPECT_NE(std::search(counter.begin(), counter.end(), run.begin(), run.end()), counter.end())
        << ::testing::PrintToString(counter);
    // Body heights are in metres with y up, so times -12 they become pixels with y down, and a
    // smaller number is higher.
    EXPECT_LT(jumper->body->GetPosition().y * -12.0f, 467.0f - 20.0f) << "the golfer rose";
    hold(inputBtn1, 1, false);
    step();
    // Release sets 0 and the same update may already have counted it down to -1, so both are
    // accepted.
    EXPECT_LE(jumper->jumpTime, 0) << "releasing ends the jump";
}

TEST_F(MovementTest, AShortPressJumpsLowerThanALongOne) {
    auto shortJump = player(1, b2Vec2(600.0f, 467.0f));
    // Both golfers stand on the same ground, 800 pixels apart, and differ in nothing but how long
    // their button is held.
    auto longJump = player(2, b2Vec2(1400.0f, 467.0f));
    step(30);
    hold(inputBtn1, 1, true);
    hold(inputBtn1, 2, true);
    step(2);
    hold(inputBtn1, 1, false);
    // The smallest pixel y is the highest point reached, so the search starts from a value far
    // below any position.
    float lowest1 = 1e9f;
    float lowest2 = 1e9f;
    for (int i = 0; i < 40; ++i) {
        step();
        lowest1 = std::min(lowest1, shortJump->body->GetPosition().y * -12.0f);
        lowest2 = std::min(lowest2, longJump->body->GetPosition().y * -12.0f);
    }
    EXPECT_LT(lowest1, 467.0f - 2.0f) << "a short press still leaves the ground";
    EXPECT_LT(lowest2, lowest1 - 10.0f) << "holding longer jumps higher";
}

TEST_F(MovementTest, GhostingMaskAndBack) {
    // With golf ball contact the mask is full. Without it bit 0x0002 is already cleared, so the
    // return from ghosting has to restore the definition's mask and not simply a full one.
    for (int contact : {1, 0}) {
        menuLevelParameters().golfBallContact = contact;
        auto ghost = player(1, b2Vec2(600.0f, 467.0f));
        const std::uint16_t definition = contact ? 0xFFFF : 0xFFFD;
        EXPECT_EQ(ghost->shape->GetFilterData().maskBits, definition);
        hold(inputDown, 1, true);
        step();
        // Ghosting clears the bits 0x0022: 0xFFFF and 0xFFFD both become 0xFFDD, so the mask looks
        // the same for either definition.
        EXPECT_EQ(ghost->shape->GetFilterData().maskBits, 0xFFDD);
        EXPECT_EQ(ghost->GetGhosting(), 1);
        hold(inputDown, 1, false);
        // The extra input is indexed from 0, so entry 0 belongs to player 1. The key is released
        // first so that this entry alone keeps the ghosting on.
        inputDownExtra[0] = 1;
        step();
        EXPECT_EQ(ghost->shape->GetFilterData().maskBits, 0xFFDD) << "a joystick's down counts too";
        inputDownExtra[0] = 0;
        step();
        EXPECT_EQ(ghost->shape->GetFilterData().maskBits, definition);
        EXPECT_EQ(ghost->GetGhosting(), 0);
        ghost->Remove();
    }
}

TEST_F(MovementTest, GhostingPassesThroughAnotherPlayer) {
    auto below = player(2, b2Vec2(600.0f, 467.0f));
    auto above = player(1, b2Vec2(600.0f, 380.0f));
    hold(inputDown, 1, true);
    step(60);
    // The golfer starts at 380 and would stand on the ground at 467, so being below 440 means the
    // other player did not hold him up.
    EXPECT_GT(above->body->GetPosition().y * -12.0f, 440.0f) << "fell through the other player";
}

struct SupportCase {
    const char* what;
    int up, down, left, right;
    float depth;
    bool supported;
};

class SupportTable : public MovementTest, public ::testing::WithParamInterface<SupportCase> {};

TEST_P(SupportTable, SupportFromWallsAndWater) {
    const SupportCase c = GetParam();
    auto golfer = player(1, b2Vec2(600.0f, 200.0f));
    // Starts as 0, the value for a supported golfer, so the case without support has to set a time
    // to pass.
    golfer->flyingTimeStamp = 0.0f;
    golfer->againstUpWall = c.up;
    golfer->againstDownWall = c.down;
    golfer->againstLeftWall = c.left;
    golfer->againstRightWall = c.right;
    golfer->isUnderwater = c.depth;
    // The golfer hangs in the air and no step is run, so the state machine sees exactly the flags
    // written above.
    golfer->processFSM();
    EXPECT_EQ(golfer->isFlying, c.supported ? 0 : 1) << c.what;
    EXPECT_EQ(golfer->flyingTimeStamp == 0.0f, c.supported) << c.what;
}

// A single wall flag or any depth of water is enough for support; only the first case has neither.
INSTANTIATE_TEST_SUITE_P(Players, SupportTable,
                         ::testing::Values(SupportCase{"nothing", 0, 0, 0, 0, 0.0f, false},
                                           SupportCase{"floor", 0, 1, 0, 0, 0.0f, true},
                                           SupportCase{"floor and wall", 0, 1, 1, 0, 0.0f, true},
                                           SupportCase{"ceiling", 1, 0, 0, 0, 0.0f, true},
                                           SupportCase{"shallow water", 0, 0, 0, 0, 0.5f, true},
                                           SupportCase{"1 m deep", 0, 0, 0, 0, 1.0f, true},
                                           SupportCase{"3 m deep", 0, 0, 0, 0, 3.0f, true},
                                           SupportCase{"deep water on the floor", 0, 1, 0, 0, 2.5f, true}));

TEST_F(MovementTest, StandingOnASlopeIsSupportedAndAnUndrawnPlayerForgetsItsFlags) {
    // The tilted block lies around x 2000, beyond the main ground's right end at 1750, so nothing
    // else can carry the golfer.
    ground(b2Vec2(2000.0f, 400.0f), b2Vec2(200.0f, 20.0f), 20.0f);
    auto golfer = player(1, b2Vec2(2000.0f, 300.0f));
    step(60);
    EXPECT_EQ(golfer->flyingTimeStamp, 0.0f) << "a 20 degree slope carries the golfer";
    // Flags are per step: without contacts they do not survive the update.
    golfer->againstDownWall = 1;
    golfer->isUnderwater = 3.0f;
    // Called without a step of the world, so no contact can set the flags again after the update
    // has cleared them.
    golfer->Update();
    EXPECT_EQ(golfer->againstDownWall, 0);
    EXPECT_EQ(golfer->isUnderwater, 0.0f);
}

TEST_F(MovementTest, TerrainGivesSlopeForceAndItsOwnDamping) {
    TempFolder folder;
    folder.write("terrain.xml", "<?xml version=\"1.0\"?>\n<Entities>\n  <GroundEdges>\n"
                                "    <surfaceDamping>0.500</surfaceDamping>\n    <E x=\"2000\" y=\"200\"/>\n"
                                "    <E x=\"2400\" y=\"300\"/>\n    <E x=\"2400\" y=\"400\"/>\n"
                                "    <E x=\"2000\" y=\"400\"/>\n  </GroundEdges>\n</Entities>\n");
    ASSERT_EQ(EntitiesFile::loadEntities(layer, (folder.path() / "terrain.xml").string()), 1);
    layer.GravityY = -96.0f;
    auto golfer = player(1, b2Vec2(2200.0f, 180.0f));
    // What the contacts leave for the update, read between delivery and update.
    float slope = 0.0f;
    float damping = 0.0f;
    // A whole step is written out by hand, because the values filled in by the contacts are used
    // and cleared in UpdateAll and could not be read after an ordinary step. After the loop the
    // variables hold those of the last step.
    for (int i = 0; i < 60; ++i) {
        clock.advance(STEP_MS);
        TTween::UpdateAll();
        world->step(1.0f / 60.0f, 10, 8);
        world->deliverContacts();
        // The edge drops 100 over 400, a length of 412.3, which gives (1 - 0.9701) * 600, about
        // 17.9.
        slope = golfer->forceSlope;
        damping = golfer->groundVelocity;
        TB2Object::UpdateAll();
    }
    // A slope of 100 in 400: normal y -0.970, x = 0.030, times slopeForce 600.
    EXPECT_NEAR(slope, (1.0f - 400.0f / std::sqrt(400.0f * 400.0f + 100.0f * 100.0f)) * 600.0f, 1.0f);
    EXPECT_FLOAT_EQ(damping, 0.5f) << "the terrain's damping replaces the golfer's own";
    EXPECT_EQ(golfer->flyingTimeStamp, 0.0f) << "the terrain carries the golfer";
}

TEST_F(MovementTest, SlopeForceTable) {
    auto golfer = player(1, b2Vec2(600.0f, 200.0f));
    // The force is (1 - |normal y|) * 600 on a walkable slope: -0.8 gives 120 and level ground at
    // -1 gives 0. At -0.6 the slope is too steep, and a positive normal y is no floor, so both
    // give 0. With jump held the old force stays.
    const struct {
        float normalY;
        bool jumpHeld;
        float before;
        float after;
    } cases[] = {{-1.0f, false, 50.0f, 0.0f},
                 {-0.8f, false, 0.0f, 120.0f},
                 {-0.8f, true, 33.0f, 33.0f},
                 {-0.6f, false, 50.0f, 0.0f},
                 {0.5f, false, 50.0f, 0.0f}};
    for (const auto& c : cases) {
        hold(inputBtn1, 1, c.jumpHeld);
        golfer->forceSlope = c.before;
        // Set anew for each case, because the denial is lifted whatever the normal is, even when
        // the force is left alone.
        golfer->jumpDeny = 1;
        golfer->setForceSlope(c.normalY);
        EXPECT_NEAR(golfer->forceSlope, c.after, 0.01f) << "normal y " << c.normalY;
        EXPECT_EQ(golfer->jumpDeny, 0);
    }
}

TEST_F(MovementTest, WalkingImpulsesOnLandAndUnderWater) {
    auto golfer = player(1, b2Vec2(600.0f, 200.0f));
    hold(inputRight, 1, true);
    const struct {
        float depth;
        float impulse;
    } cases[] = {{0.0f, 17.0f}, {1.5f, 17.0f / 4.0f}};
    for (const auto& c : cases) {
        golfer->body->SetLinearVelocity(b2Vec2(0.0f, 0.0f));
        // The depth is written again for each case and processFSM runs before moveControl, so that
        // the walking impulse is chosen for the state this depth leads to.
        golfer->isUnderwater = c.depth;
        golfer->forceSlope = 0.0f;
        golfer->processFSM();
        golfer->moveControl(b2Vec2(0.0f, 0.0f));
        // On land the impulse is 17, and at 1.5 m of water a quarter of it, 4.25.
        EXPECT_NEAR(golfer->body->GetLinearVelocity().x * golfer->body->GetMass(), c.impulse, 0.01f)
            << "depth " << c.depth;
        EXPECT_EQ(golfer->direction, 1);
    }
    // At full speed no further impulse.
    golfer->body->SetLinearVelocity(b2Vec2(0.0f, 0.0f));
    // The speed limit is checked against the velocity passed in: the body itself stands still
    // here, and 34 m/s in the argument is enough to hold back the impulse.
    golfer->moveControl(b2Vec2(34.0f, 0.0f));
    EXPECT_EQ(golfer->body->GetLinearVelocity().x, 0.0f);
}

TEST_F(MovementTest, GravityIsOneAndAQuarterAtTheUsualLevelGravity) {
    for (float gravity : {-96.0f, -50.0f}) {
        layer.GravityY = gravity;
        auto golfer = player(1, b2Vec2(600.0f, 100.0f));
        golfer->body->SetLinearVelocity(b2Vec2(0.0f, 0.0f));
        // The update comes before the world's step, so that whatever it adds to the pull is
        // counted in the speed measured.
        golfer->Update();
        // The physics world is stepped directly, which leaves out contact delivery and a second
        // update.
        world->world().Step(1.0f / 60.0f, 10, 8);
        // One step at -96 gives -96 * 1.25 / 60 = -2.0 m/s, while -50 has no extra quarter and
        // gives about -0.83.
        const float expected = gravity * (gravity == -96.0f ? 1.25f : 1.0f) / 60.0f;
        EXPECT_NEAR(golfer->body->GetLinearVelocity().y, expected, 0.05f) << "gravity " << gravity;
        golfer->Remove();
    }
}

} // namespace
} // namespace players_test
