// Balls and players dying, spawning and respawning, and what a removal does to their tweens.
#include "players_fixture.hpp"

#include "platform/reflect/object_ref.hpp"

namespace players_test {
namespace {

using LifeCycleTest = PlayersTest;

TEST_F(LifeCycleTest, ASpawningBallHidesThenShowsAtItsStart) {
    const b2Vec2 start(600.0f, 300.0f);
    // Create is called directly because the ball() helper gives a ball that stays live from the
    // start, as the next test shows.
    auto spawning = TGolfBall::Create(nullptr, &start);
    ASSERT_TRUE(spawning);
    EXPECT_NE(spawning->body, nullptr) << "created live";
    step();
    EXPECT_EQ(spawning->body, nullptr) << "hidden at the tween's first update";
    // The delay is rounded up to whole steps, with one more to be past it. With a delay of 1000
    // and steps of 16 ms this would be 1015 / 16 = 63, plus 1, so 64 steps.
    step((spawning->spawnDelay.Get() + STEP_MS - 1) / STEP_MS + 1);
    ASSERT_NE(spawning->body, nullptr) << "back after spawnDelay";
    // Bodies are placed in metres and the level in pixels, 12 to the metre, so the start at x 600
    // is 50 m. The height is not compared, since the ball is free to fall once it is back.
    EXPECT_NEAR(spawning->body->GetPosition().x * 12.0f, start.x, 0.5f);
    EXPECT_EQ(spawning->death, 0);
}

TEST_F(LifeCycleTest, ForceEnableAndTheEditorKeepTheBallFromTheStart) {
    const b2Vec2 start(600.0f, 300.0f);
    entityContext().levelEditorActive = true;
    auto edited = TGolfBall::Create(nullptr, &start);
    step();
    EXPECT_NE(edited->body, nullptr);
    // Switched off before the second ball is made, so that ball can owe its body to the forced
    // enabling alone.
    entityContext().levelEditorActive = false;
    auto forced = ball(start);
    step();
    EXPECT_NE(forced->body, nullptr);
}

TEST_F(LifeCycleTest, ResetRespawnsAtTheBodyDefinitionPosition) {
    ground(b2Vec2(600.0f, 600.0f), b2Vec2(1000.0f, 100.0f));
    auto rolling = ball(b2Vec2(600.0f, 300.0f));
    // Set to a player beforehand, so that the 0 expected later can come from nothing but Reset.
    rolling->touchedByPlayer = 2;
    // At 1/60 s a step, 30 steps at 20 m/s cover about 10 m or 120 pixels, which takes the ball
    // from 600 past the 700 asserted below. It is then clearly away from its start when it is
    // reset.
    rolling->body->SetLinearVelocity(b2Vec2(20.0f, 0.0f));
    step(30);
    ASSERT_GT(rolling->body->GetPosition().x * 12.0f, 700.0f);
    // A checkpoint moves the respawn point by moving the body definition.
    rolling->bodyDef.position = b2Vec2(800.0f / 12.0f, -250.0f / 12.0f);
    // The respawn point is read from the body definition, so the ball must come back at x 800 and
    // neither at its first start nor where it had rolled to.
    rolling->Reset();
    EXPECT_EQ(rolling->death, 1) << "dying at once";
    EXPECT_EQ(rolling->touchedByPlayer, 0);
    rolling->Reset(); // a second deadly contact in the same step
    // Rounded up as in the spawn test, with one step more. The second Reset must not have started
    // the wait again, or the ball would still be without a body here.
    step((rolling->spawnDelay.Get() + STEP_MS - 1) / STEP_MS + 2);
    ASSERT_NE(rolling->body, nullptr);
    EXPECT_EQ(rolling->death, 0);
    EXPECT_NEAR(rolling->body->GetPosition().x * 12.0f, 800.0f, 2.0f);
}

TEST_F(LifeCycleTest, ResetOfAHiddenBallBringsItBackAtOnce) {
    const b2Vec2 start(600.0f, 300.0f);
    auto hidden = TGolfBall::Create(nullptr, &start);
    step();
    ASSERT_EQ(hidden->body, nullptr);
    // There is no body left to play a death with, so Reset goes straight to enabling the ball
    // instead of waiting for the rest of the spawn delay.
    hidden->Reset();
    EXPECT_NE(hidden->body, nullptr);
}

TEST_F(LifeCycleTest, RemovingABallDuringItsTweensIsClean) {
    const b2Vec2 start(600.0f, 300.0f);
    auto spawning = TGolfBall::Create(nullptr, &start);
    // One ball is caught in its spawn tween and the other in its death tween, since both tweens
    // call back into their ball later.
    auto dying = ball(b2Vec2(800.0f, 300.0f));
    dying->Reset();
    step();
    // Weak links watch the balls without keeping them alive. Once the local pointers are reset, a
    // link that has not expired means something else, such as a tween, still owns the ball.
    std::weak_ptr<TB2Object> spawningLink = spawning;
    std::weak_ptr<TB2Object> dyingLink = dying;
    spawning->Remove();
    dying->Remove();
    spawning.reset();
    dying.reset();
    step(200); // past both tweens' ends
    EXPECT_TRUE(spawningLink.expired());
    EXPECT_TRUE(dyingLink.expired());
    EXPECT_EQ(TGolfBallType::golfBallList().count(), 0);
}

TEST_F(LifeCycleTest, RemovingAPlayerDuringItsDeathIsClean) {
    ground(b2Vec2(600.0f, 600.0f), b2Vec2(1000.0f, 100.0f));
    auto dying = player(1, b2Vec2(600.0f, 467.0f));
    step(5);
    // An invulnerable player ignores Reset, so the protection is taken away first or the death
    // would not begin.
    dying->invulnerabilityTime = 0.0f;
    dying->Reset();
    step();
    EXPECT_EQ(dying->death, 1);
    std::weak_ptr<TB2Object> link = dying;
    dying->Remove();
    dying.reset();
    step(100);
    EXPECT_TRUE(link.expired());
    EXPECT_EQ(TPlayerType::playerList().count(), 0);
}

TEST_F(LifeCycleTest, APlayerDiesOnceAndRespawnsInvulnerable) {
    ground(b2Vec2(600.0f, 600.0f), b2Vec2(1000.0f, 100.0f));
    auto golfer = player(1, b2Vec2(600.0f, 467.0f));
    step(5);
    golfer->invulnerabilityTime = 0.0f;
    golfer->Reset();
    golfer->Reset();
    EXPECT_EQ(golfer->death, 1);
    // The division drops any remainder, so one of the two extra steps makes up for it and the
    // other carries the clock past the tween's end.
    step(TPlayer::DEATH_TWEEN_MS / STEP_MS + 2);
    EXPECT_EQ(golfer->death, 0);
    ASSERT_NE(golfer->body, nullptr);
    EXPECT_TRUE(golfer->isInvulnerable());
    // Kept to show that the ignored Reset does not lengthen the protection either.
    const float invulnerableUntil = golfer->invulnerabilityTime;
    golfer->Reset(); // invulnerable: nothing
    EXPECT_EQ(golfer->death, 0);
    EXPECT_EQ(golfer->invulnerabilityTime, invulnerableUntil);
}

TEST_F(LifeCycleTest, InvulnerabilityTimeRules) {
    auto golfer = player(1, b2Vec2(600.0f, 467.0f));
    golfer->SetInvulnerabilityTime(0.0f);
    // Setting 0 reads back as 3000, a moment the test clock has already passed, so the golfer
    // counts as vulnerable.
    EXPECT_EQ(golfer->GetInvulnerabilityTime(), 3000.0f);
    EXPECT_FALSE(golfer->isInvulnerable()) << "a time long past";
    golfer->SetInvulnerabilityTime(static_cast<float>(clock.now() + 10));
    EXPECT_TRUE(golfer->isInvulnerable());
}

TEST_F(LifeCycleTest, TweenCalledMethodsAreFoundByName) {
    auto golfer = player(1, b2Vec2(600.0f, 467.0f));
    auto rolling = ball(b2Vec2(800.0f, 300.0f));
    // The tweens name these methods by string, so a rename that misses the registration still
    // compiles and shows up only here.
    for (const char* method : {"disable", "enable", "lifeAnimation", "deathAnimation"}) {
        // The reference is made from a base pointer, so the lookup has to reach the methods of the
        // actual class behind it.
        EXPECT_TRUE(platform::hasMethod(platform::ObjectRef(static_cast<TB2Object*>(golfer.get())), method))
            << "player " << method;
        EXPECT_TRUE(platform::hasMethod(platform::ObjectRef(static_cast<TB2Object*>(rolling.get())), method))
            << "ball " << method;
    }
    // Called by name, they act.
    platform::callMethod(platform::ObjectRef(static_cast<TB2Object*>(rolling.get())), "disable", {});
    EXPECT_EQ(rolling->body, nullptr);
    platform::callMethod(platform::ObjectRef(static_cast<TB2Object*>(rolling.get())), "enable", {});
    EXPECT_NE(rolling->body, nullptr);
}

TEST_F(LifeCycleTest, StartingPointPlacesThePlayersOfTheLevelJustLeft) {
    auto golfer = player(3, b2Vec2(100.0f, 100.0f));
    const b2Vec2 at(900.0f, 200.0f);
    auto point = TStartingPoint::Create(nullptr, &at);
    ASSERT_TRUE(point);
    // The type is the number of the player the point serves: type 3 moves player 3 and is found
    // when 3 is searched for, but not for 2.
    point->objectType.Set(3);
    point->movePlayer();
    EXPECT_NEAR(golfer->body->GetPosition().x * 12.0f, 900.0f, 0.5f);
    EXPECT_EQ(TStartingPoint::searchAllStartingPoint(3), point.get());
    EXPECT_EQ(TStartingPoint::searchAllStartingPoint(2), nullptr);
    // A point whose home level is another one is passed over in the search, even though its type
    // still matches.
    point->homeLevel.Set("Elsewhere");
    EXPECT_EQ(TStartingPoint::searchAllStartingPoint(3), nullptr);
    // The point's body touches nothing.
    EXPECT_EQ(point->shape->GetFilterData().maskBits, 0);
}

} // namespace
} // namespace players_test
