// The golfer's shot on a real world: power levels by hold time, strokes, the par limit, several
// balls at once, and shots that would not be numbers.
#include "players_fixture.hpp"

namespace players_test {
namespace {

const b2Vec2 kPlayerAt{400.0f, 467.0f};
const b2Vec2 kBallAt{425.0f, 492.0f}; // in the shot sensor, right of the body, on the ground

class ShotTest : public PlayersTest {
  protected:
    void SetUp() override {
        PlayersTest::SetUp();
        ground(b2Vec2(400.0f, 600.0f), b2Vec2(1000.0f, 100.0f));
    }

    // Holds the shoot button for `steps` steps, releases it, and steps until the shot is
    // handled. Returns the shot power the ball received, from its speed.
    float shoot(TGolfBall& target, int steps, int number = 1) {
        hold(inputBtn0, number, true);
        step(steps);
        hold(inputBtn0, number, false);
        step(2);
        const float mass = target.body->GetMass();
        return target.body->GetLinearVelocity().Length() * mass / target.shootFactor.Get();
    }

    void settle() { step(30); }
};

TEST_F(ShotTest, PowerLevelsFromTheTweenValue) {
    auto shooter = player(1, kPlayerAt);
    ASSERT_TRUE(shooter);
    const struct {
        float tweenValue;
        int power;
    } cases[] = {{135.0f, 17}, {118.2f, 17}, {118.0f, 34}, {101.0f, 51}, {84.0f, 68},
                 {67.0f, 85},  {50.0f, 102}, {33.0f, 119}, {16.0f, 135}, {0.0f, 135}};
    for (const auto& c : cases)
        EXPECT_EQ(shooter->shotPower(c.tweenValue), c.power) << "tween value " << c.tweenValue;
    menuLevelParameters().autoShoot = 1;
    for (const auto& c : cases)
        EXPECT_EQ(shooter->shotPower(c.tweenValue), 135) << "auto shoot, tween value " << c.tweenValue;
}

struct HoldCase {
    int steps; ///< steps the button is held
    bool autoShoot;
    int power;
};

class HoldTable : public ShotTest, public ::testing::WithParamInterface<HoldCase> {};

TEST_P(HoldTable, PowerByHoldTime) {
    const HoldCase c = GetParam();
    menuLevelParameters().autoShoot = c.autoShoot ? 1 : 0;
    auto shooter = player(1, kPlayerAt);
    auto target = ball(kBallAt);
    shooter->arcAngle = 135;
    settle();
    const float power = shoot(*target, c.steps);
    // The resting ball's own settling adds about one unit; levels lie 17 apart.
    EXPECT_NEAR(power, static_cast<float>(c.power), 1.5f);
    EXPECT_EQ(shooter->golfBallHit, 1);
}

// The tween starts at the first held step and is read at the release: one bucket is 62.5 ms.
INSTANTIATE_TEST_SUITE_P(Players, HoldTable,
                         ::testing::Values(HoldCase{1, false, 17}, HoldCase{6, false, 34},
                                           HoldCase{16, false, 85}, HoldCase{29, false, 135},
                                           HoldCase{1, true, 135}, HoldCase{16, true, 135}));

TEST_F(ShotTest, AChargeHeldWhenTheMenuOpensNeverFiresAfterItCloses) {
    // Keyboard (button 0) and mouse (the primary button, whose state the menu keeps as it was
    // while it is open, and clears when it closes).
    for (const bool mouse : {false, true}) {
        SCOPED_TRACE(mouse ? "mouse" : "keyboard");
        TB2Object::removeAll();
        auto shooter = player(1, kPlayerAt);
        auto target = ball(kBallAt);
        if (mouse) controlType[0] = 5;
        shooter->arcAngle = 135;
        settle();
        bool menu = false;
        controlHooks().menuWindowVisible = [&menu] { return menu; };
        const auto press = [&](bool down) {
            if (mouse)
                mousePrimaryDown = down ? 1 : 0;
            else
                hold(inputBtn0, 1, down);
        };
        press(true);
        step(10);
        ASSERT_EQ(shooter->shootTime, TPlayer::SHOOT_CHARGING) << "charging when the menu opens";
        menu = true;
        step(20);
        press(false);
        step(5);
        menu = false;
        step(30);
        EXPECT_EQ(shooter->golfBallHit, 0) << "no stroke";
        EXPECT_LT(target->body->GetLinearVelocity().Length(), 0.5f) << "the ball was not shot";
        // A swing charged after the menu closed shoots as usual.
        press(true);
        step(6);
        press(false);
        step(2);
        EXPECT_EQ(shooter->golfBallHit, 1);
        controlHooks().menuWindowVisible = nullptr;
        mousePrimaryDown = 0;
    }
}

TEST_F(ShotTest, OneStrokePerShotAndThePauseBeforeTheNext) {
    auto shooter = player(1, kPlayerAt);
    auto target = ball(kBallAt);
    shooter->arcAngle = 90; // straight up: the ball falls back into the sensor
    settle();
    shoot(*target, 3);
    EXPECT_EQ(shooter->golfBallHit, 1);
    EXPECT_GT(shooter->shootTime, static_cast<float>(clock.now()));
    // A press during the pause does not charge.
    hold(inputBtn0, 1, true);
    step(1);
    EXPECT_NE(shooter->shootTime, TPlayer::SHOOT_CHARGING);
    hold(inputBtn0, 1, false);
    step(40);
    EXPECT_EQ(shooter->golfBallHit, 1);
}

TEST_F(ShotTest, TwoBallsInTheSensorAreBothShot) {
    auto shooter = player(1, kPlayerAt);
    auto first = ball(kBallAt);
    auto second = ball(b2Vec2(375.0f, 492.0f));
    shooter->arcAngle = 90;
    settle();
    hold(inputBtn0, 1, true);
    step(3);
    hold(inputBtn0, 1, false);
    step(2);
    EXPECT_GT(first->body->GetLinearVelocity().y, 5.0f);
    EXPECT_GT(second->body->GetLinearVelocity().y, 5.0f);
    EXPECT_EQ(shooter->golfBallHit, 2);
}

TEST_F(ShotTest, ParRefusesTheShotOfAPlayerOutOfStrokesWithTwoPlayers) {
    menuLevelParameters().par = 1;
    menuLevelParameters().parTime = 2;
    auto shooter = player(1, kPlayerAt);
    auto other = player(2, b2Vec2(1200.0f, 467.0f));
    auto target = ball(kBallAt);
    shooter->arcAngle = 135;
    settle();
    shooter->golfBallHit = 2;
    const float power = shoot(*target, 3);
    EXPECT_LT(power, 5.0f) << "the ball is not shot (the least shot has power 17)";
    EXPECT_EQ(shooter->golfBallHit, 2);
    // Alone, the same player is never refused here.
    other->disable();
    step(1);
    const float alone = shoot(*target, 3);
    EXPECT_GT(alone, 10.0f);
    EXPECT_EQ(shooter->golfBallHit, 3);
}

TEST_F(ShotTest, CaptureTheRabbitCountsNoStroke) {
    entityContext().gameMode = 2;
    auto shooter = player(1, kPlayerAt);
    auto target = ball(kBallAt);
    settle();
    shoot(*target, 3);
    EXPECT_EQ(shooter->golfBallHit, 0);
}

TEST_F(ShotTest, NoPowerGivesNoShotAndNoNumberlessImpulse) {
    auto shooter = player(1, kPlayerAt);
    auto target = ball(kBallAt);
    shooter->maxPower.Set(0.0f);
    settle();
    shoot(*target, 5);
    EXPECT_TRUE(finite(target->body->GetLinearVelocity()));
    EXPECT_TRUE(finite(target->body->GetPosition()));
    EXPECT_EQ(shooter->golfBallHit, 0);
    EXPECT_EQ(shooter->shotPower(0.0f), 0);
}

TEST_F(ShotTest, APlayerWithoutShootFactorIsNotShot) {
    auto shooter = player(1, kPlayerAt);
    auto other = player(2, b2Vec2(425.0f, 467.0f));
    other->shootFactor.Set(0.0f);
    settle();
    hold(inputBtn0, 1, true);
    step(3);
    hold(inputBtn0, 1, false);
    step(2);
    EXPECT_TRUE(finite(other->body->GetLinearVelocity()));
    EXPECT_TRUE(finite(other->body->GetPosition()));
}

TEST_F(ShotTest, ShootingAnotherPlayerDividesTheVerticalPartByItsFactor) {
    auto shooter = player(1, kPlayerAt);
    auto other = player(2, b2Vec2(1200.0f, 300.0f));
    menuLevelParameters().autoShoot = 1;
    const struct {
        int arc;
        b2Vec2 impulse;
    } cases[] = {{90, b2Vec2(0.0f, 135.0f)}, {180, b2Vec2(675.0f, 0.0f)}};
    for (const auto& c : cases) {
        other->body->SetLinearVelocity(b2Vec2(0.0f, 0.0f));
        shooter->arcAngle = c.arc;
        shooter->shootObject(*other);
        const b2Vec2 impulse = other->body->GetMass() * other->body->GetLinearVelocity();
        EXPECT_NEAR(impulse.x, c.impulse.x, 0.05f) << "arc " << c.arc;
        EXPECT_NEAR(impulse.y, c.impulse.y, 0.05f) << "arc " << c.arc;
    }
}

TEST_F(ShotTest, DeathEmptiesTheQueueAndQueuedEntitiesAreWeak) {
    auto shooter = player(1, kPlayerAt);
    auto target = ball(kBallAt);
    settle();
    shooter->shootingList.push_back(target->weak_from_this());
    shooter->Reset();
    EXPECT_TRUE(shooter->shootingList.empty());
    // A removed entity left in a queue is never shot.
    auto other = player(2, b2Vec2(1200.0f, 467.0f));
    auto doomed = ball(b2Vec2(1225.0f, 492.0f));
    settle();
    other->shootingList.push_back(doomed->weak_from_this());
    doomed->Remove();
    doomed.reset();
    step(2);
    EXPECT_EQ(other->golfBallHit, 0);
}

TEST_F(ShotTest, KeyAimingKeepsTheFacingRange) {
    auto shooter = player(1, kPlayerAt);
    settle();
    shooter->direction = -1;
    shooter->arcAngle = 90;
    hold(inputDown, 1, true);
    for (int i = 0; i < 31; ++i)
        shooter->arcControl();
    EXPECT_EQ(shooter->arcAngle, 0);
    hold(inputDown, 1, false);
    shooter->direction = 1;
    shooter->arcAngle = 90;
    hold(inputDown, 1, true);
    for (int i = 0; i < 40; ++i)
        shooter->arcControl();
    EXPECT_EQ(shooter->arcAngle, 180);
    menuLevelParameters().noGravity = 1;
    hold(inputBtn1, 1, true);
    shooter->direction = -1;
    shooter->arcAngle = 90;
    for (int i = 0; i < 60; ++i)
        shooter->arcControl();
    EXPECT_EQ(shooter->arcAngle, -90);
}

} // namespace
} // namespace players_test
