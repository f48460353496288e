// Special fields on a real world: the sixteen kinds build the sensor flag, mask, one-sided flag
// and danger level they stand for; a death field kills balls, players and creatures once as they
// enter and lets crates pass; a player-only field holds balls and lets players through; a player
// direction field holds players on its top face and lets them through from below; the force kinds
// push.
#include "mechanisms/special_field.hpp"

#include "unit/mechanisms/mechanism_fixture.hpp"

#include <box2d/b2_fixture.h>

#include <string>
#include <vector>

namespace {

using mechanisms_test::BALL;
using mechanisms_test::CREATURE;
using mechanisms_test::MechanismsTest;
using mechanisms_test::OBJECT;
using mechanisms_test::PLAYER;
using mechanisms_test::Probe;

class SpecialFieldTest : public MechanismsTest {
  protected:
    std::shared_ptr<TSpecialField> field(int type, b2Vec2 centrePx, b2Vec2 sizePx) {
        auto made = TSpecialField::Create(nullptr, &centrePx, &sizePx);
        made->fieldType.Set(type);
        made->Init();
        return made;
    }
};

TEST_F(SpecialFieldTest, EachKindBuildsItsSensorMaskSideAndDanger) {
    struct Row {
        int type;
        bool sensor;
        std::uint16_t mask;
        int oneSide;
        int danger;
    };
    const std::vector<Row> rows{
        {0, true, 0xFF33, 0, 3},  {1, false, 0xFF21, 1, 0},  {2, false, 0xFFDF, 0, 0},
        {3, false, 0xFF21, 0, 0}, {4, false, 0xFF03, 1, 0},  {5, false, 0xFFFD, 0, 0},
        {6, false, 0xFF03, 0, 0}, {7, false, 0xFFF7, 0, 0},  {8, false, 0xFF09, 0, 0},
        {9, false, 0xFFEF, 0, 0}, {10, false, 0xFF11, 0, 0}, {11, true, 0xFF3B, 0, 0},
        {12, true, 0xFF3B, 0, 0}, {13, true, 0xFF3B, 0, 0},  {14, true, 0xFF03, 0, 0},
        {15, true, 0xFF03, 0, 0},
    };
    auto made = field(0, {600, 300}, {128, 64});
    for (const Row& row : rows) {
        SCOPED_TRACE("kind " + std::to_string(row.type));
        made->fieldType.Set(row.type);
        ASSERT_EQ(made->Init(), 1);
        ASSERT_TRUE(made->GetShape());
        EXPECT_EQ(made->GetShape()->IsSensor(), row.sensor);
        EXPECT_EQ(made->GetShape()->GetFilterData().maskBits, row.mask);
        EXPECT_EQ(made->GetShape()->GetFilterData().categoryBits, 0x08);
        EXPECT_EQ(made->oneSide, row.oneSide);
        EXPECT_EQ(made->dangerLevel.Get(), row.danger);
        EXPECT_EQ(made->GetBody()->GetType(), b2_staticBody);
        step();
    }
    // The repulsor is a solid wall without force; the accelerators are solid blocks with a density.
    made->fieldType.Set(UNIVERSAL_FIELD);
    made->force.Set(0.0f);
    made->Init();
    EXPECT_FALSE(made->GetShape()->IsSensor());
    made->fieldType.Set(UNIVERSAL_ACCELERATOR_FIELD);
    made->density.Set(1.0f);
    made->Init();
    EXPECT_FALSE(made->GetShape()->IsSensor());
    EXPECT_EQ(made->GetBody()->GetType(), b2_dynamicBody);
}

TEST_F(SpecialFieldTest, ADeathFieldKillsOnceOnEntryAndLetsCratesPass) {
    struct Case {
        const char* what;
        int kind;
        std::uint16_t category;
        int resets;
    };
    const std::vector<Case> cases{{"ball", OTYPE_GOLF_BALL, BALL, 1},
                                  {"player", OTYPE_PLAYER, PLAYER, 1},
                                  {"creature", OTYPE_BUNNY, CREATURE, 1},
                                  {"crate", OTYPE_CUBE, OBJECT, 0}};
    floorAt(700);
    auto deadly = field(DEATH_FIELD, {600, 450}, {300, 100});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Round like a ball: a disc meets the field's box in one contact point.
        auto body = Probe::Create(c.kind, c.category, {600, 300}, true, 8.0f, 1.0f, "", true);
        step(120);
        EXPECT_EQ(body->resets, c.resets);
        EXPECT_GT(body->pixels().y, 600.0f) << "it fell through the field onto the floor";
        body->Remove();
        step();
    }
}

TEST_F(SpecialFieldTest, APlayerOnlyFieldIsAWallForBallsAndOpenForPlayers) {
    floorAt(700);
    field(PLAYER_ONLY_FIELD, {600, 400}, {400, 20});
    auto ball = Probe::Create(OTYPE_GOLF_BALL, BALL, {550, 300});
    auto crate = Probe::Create(OTYPE_CUBE, OBJECT, {600, 300});
    auto golfer = Probe::Create(OTYPE_PLAYER, PLAYER, {650, 300});
    step(120);
    EXPECT_LT(ball->pixels().y, 392.0f) << "the ball rests on the field";
    EXPECT_LT(crate->pixels().y, 392.0f) << "so does the crate";
    EXPECT_GT(golfer->pixels().y, 680.0f) << "the player fell through onto the floor";
}

TEST_F(SpecialFieldTest, ADirectionFieldHoldsPlayersOnTopAndLetsThemThroughFromBelow) {
    floorAt(700);
    field(PLAYER_DIRECTION_FIELD, {600, 400}, {400, 20});
    auto fromAbove = Probe::Create(OTYPE_PLAYER, PLAYER, {500, 300});
    auto fromBelow = Probe::Create(OTYPE_PLAYER, PLAYER, {700, 560});
    auto ball = Probe::Create(OTYPE_GOLF_BALL, BALL, {600, 300});
    fromBelow->GetBody()->SetLinearVelocity(b2Vec2(0.0f, 60.0f));
    step(150);
    EXPECT_LT(fromAbove->pixels().y, 392.0f) << "landed on the field";
    EXPECT_NEAR(fromAbove->pixels().y, 382.0f, 3.0f);
    EXPECT_LT(fromBelow->pixels().y, 392.0f) << "jumped up through it and landed on it";
    EXPECT_GT(ball->pixels().y, 680.0f) << "balls are not in a player field's mask";
}

TEST_F(SpecialFieldTest, TheForceKindsPush) {
    // A repulsor pushes away from its centre, an accelerator along its up direction, an
    // amplifier along the body's own motion.
    auto repulsor = field(UNIVERSAL_FIELD, {400, 300}, {100, 100});
    auto inRepulsor = Probe::Create(OTYPE_CUBE, OBJECT, {430, 300}, false);
    auto accelerator = field(UNIVERSAL_ACCELERATOR_FIELD, {800, 300}, {100, 100});
    auto inAccelerator = Probe::Create(OTYPE_CUBE, OBJECT, {800, 300}, false);
    auto amplifier = field(UNIVERSAL_AMPLIFICATOR_FIELD, {1200, 300}, {200, 100});
    amplifier->force.Set(100.0f);
    amplifier->Init();
    auto inAmplifier = Probe::Create(OTYPE_CUBE, OBJECT, {1200, 300}, false);
    inAmplifier->GetBody()->SetLinearVelocity(b2Vec2(1.0f, 0.0f));
    step();
    EXPECT_GT(inRepulsor->GetBody()->GetLinearVelocity().x, 0.0f);
    EXPECT_GT(inAccelerator->GetBody()->GetLinearVelocity().y, 0.0f);
    EXPECT_NEAR(inAccelerator->GetBody()->GetLinearVelocity().x, 0.0f, 1e-4f);
    EXPECT_GT(inAmplifier->GetBody()->GetLinearVelocity().x, 1.5f);
    // A ball accelerator never touches a crate.
    auto ballsOnly = field(GOLFBALL_ACCELERATOR_FIELD, {1600, 300}, {100, 100});
    auto crate = Probe::Create(OTYPE_CUBE, OBJECT, {1600, 300}, false);
    step(3);
    EXPECT_EQ(crate->GetBody()->GetLinearVelocity().LengthSquared(), 0.0f);
}

} // namespace
