// The hedgehog on a real world: it walks at 1 m/s, curls up when it moves fast or is shot,
// uncurls after resting, turns about when it is stuck and keeps its turns a second apart.
#include "players_fixture.hpp"

#include "players/hedgehog.hpp"

#include <functional>

namespace players_test {
namespace {

class HedgehogTest : public PlayersTest {
  protected:
    std::shared_ptr<THedgehog> hedgehog;

    void SetUp() override {
        PlayersTest::SetUp();
        ground(b2Vec2(1000.0f, 520.0f), b2Vec2(1000.0f, 20.0f)); // floor top at y = 500
        // The hedgehog (20 x 16 pixels, radius 8) resting on the floor.
        hedgehog = ballOf<THedgehog>(b2Vec2(600.0f, 492.0f));
    }

    // Steps until `done` (at most `limit` steps); true when it happened.
    bool stepUntil(const std::function<bool()>& done, int limit) {
        for (int i = 0; i < limit; ++i) {
            if (done()) return true;
            step(1);
        }
        return done();
    }
};

TEST_F(HedgehogTest, WalksInItsDirection) {
    ASSERT_TRUE(hedgehog && hedgehog->sensorShape);
    ASSERT_TRUE(stepUntil([&] { return std::fabs(hedgehog->body->GetLinearVelocity().x) == 1.0f; }, 300))
        << "it walks once settled";
    const int direction = hedgehog->direction;
    ASSERT_NE(direction, 0);
    const float x0 = hedgehog->body->GetPosition().x;
    step(30);
    EXPECT_FALSE(hedgehog->curled());
    EXPECT_LT(hedgehog->skinShown().getCurrentFrame(), THedgehog::CURL_OPEN_FRAME) << "the walk cycle";
    EXPECT_NEAR(hedgehog->body->GetLinearVelocity().x, static_cast<float>(direction), 1e-4f);
    EXPECT_GT((hedgehog->body->GetPosition().x - x0) * static_cast<float>(direction), 0.3f);
}

TEST_F(HedgehogTest, CurlsUpWhenShotAndUncurlsAfterResting) {
    ASSERT_TRUE(stepUntil([&] { return std::fabs(hedgehog->body->GetLinearVelocity().x) == 1.0f; }, 300));
    hedgehog->body->ApplyLinearImpulse(b2Vec2(6.0f, 0.0f), hedgehog->body->GetPosition(), true);
    step(1);
    EXPECT_TRUE(hedgehog->curled()) << "a fast start curls it at once";
    const TTween* tween = hedgehog->skinShown().animationTween.get();
    ASSERT_NE(tween, nullptr);
    EXPECT_EQ(tween->finish, static_cast<float>(THedgehog::CURL_CLOSED_FRAME));
    // Rolling, then resting for a second, then uncurling and walking again.
    EXPECT_TRUE(stepUntil([&] { return !hedgehog->curled(); }, 600));
    EXPECT_TRUE(stepUntil([&] { return std::fabs(hedgehog->body->GetLinearVelocity().x) == 1.0f; }, 300));
}

TEST_F(HedgehogTest, TurnsWhenStuckOnceASecond) {
    ASSERT_TRUE(stepUntil([&] { return std::fabs(hedgehog->body->GetLinearVelocity().x) == 1.0f; }, 300));
    const int before = hedgehog->direction;
    // A wall of the level's ground just ahead.
    const float x = hedgehog->body->GetPosition().x * 12.0f + static_cast<float>(before) * 14.0f;
    ground(b2Vec2(x, 470.0f), b2Vec2(4.0f, 29.0f));
    ASSERT_TRUE(stepUntil([&] { return hedgehog->direction != before; }, 120)) << "it turns at the wall";
    const float turnedAt = static_cast<float>(platform::millisecs());
    EXPECT_NEAR(hedgehog->directionTime, turnedAt + THedgehog::maxWaitingTime, 2.0f * STEP_MS);
    // Standing still, further turns wait for the hold-off.
    hedgehog->positionBackup = hedgehog->body->GetPosition();
    hedgehog->directionControl();
    EXPECT_EQ(hedgehog->direction, -before) << "no second turn within a second";
    clock.advance(static_cast<int>(THedgehog::maxWaitingTime) + 1);
    hedgehog->positionBackup = hedgehog->body->GetPosition();
    hedgehog->directionControl();
    EXPECT_EQ(hedgehog->direction, before) << "after a second it turns again";
}

TEST_F(HedgehogTest, APlayerCloseByClaimsAndCurlsIt) {
    setTeamTable({2, 0, 0, 0});
    auto golfer = player(1, b2Vec2(618.0f, 470.0f)); // within the sensor circle
    step(3);
    EXPECT_EQ(hedgehog->touchedByPlayer, 1);
    EXPECT_EQ(&hedgehog->skinShown(), &hedgehog->blueHedgehogSkin);
    EXPECT_TRUE(hedgehog->curled());
}

TEST_F(HedgehogTest, DyingShowsTheDeadFrameAndStopsWalking) {
    ASSERT_TRUE(stepUntil([&] { return std::fabs(hedgehog->body->GetLinearVelocity().x) == 1.0f; }, 300));
    hedgehog->deathAnimation();
    EXPECT_EQ(hedgehog->skinShown().currentFrame, THedgehog::DEAD_FRAME);
    hedgehog->body->SetLinearVelocity(b2Vec2(0.0f, 0.0f));
    step(10);
    EXPECT_EQ(hedgehog->body->GetLinearVelocity().x, 0.0f) << "a dying hedgehog does not walk";
    hedgehog->lifeAnimation();
    EXPECT_EQ(hedgehog->waitingTime, 0.0f);
    EXPECT_LE(hedgehog->skinShown().animationTween->finish, static_cast<float>(THedgehog::WALK_LAST_FRAME));
}

} // namespace
} // namespace players_test
