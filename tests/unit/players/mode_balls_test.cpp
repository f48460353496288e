// The mode machine of the death and sticky balls on a real world, one table for both kinds:
// the speeds and frames that change the mode, the timer back to normal, contacts with
// world-owned and entity-owned bodies, players, fields of every kind, and bodies that leave.
#include "players_fixture.hpp"
#include "test_block.hpp"

#include "players/death_ball.hpp"
#include "players/sticky_ball.hpp"

namespace players_test {
namespace {

// Declared without a body, so adding a ball kind to the suite without giving its sound names fails
// to compile.
template <typename T> struct ModeTraits;
template <> struct ModeTraits<TDeathBall> {
    static constexpr const char* wake = "Swin";
    static constexpr const char* back = "Swin Back";
    static constexpr const char* stick = "";
};
template <> struct ModeTraits<TStickyBall> {
    static constexpr const char* wake = "";
    static constexpr const char* back = "Unstick";
    static constexpr const char* stick = "Stick";
};

// Each test below runs once per ball kind. The base class depends on the template parameter, so
// the tests must reach its members through this->.
template <typename T> class ModeBallTest : public PlayersTest {
  protected:
    using Ball = Listening<T>;
    // Frames, modes and times are read from the kind's own rules, so the shared tests need no
    // numbers per kind.
    const ModeBallRules& rules = T::RULES;

    void SetUp() override {
        PlayersTest::SetUp();
        layer.GravityY = 0.0f; // the balls fly straight
    }

    std::shared_ptr<Ball> make(b2Vec2 at = b2Vec2(400.0f, 400.0f)) { return ballOf<Ball>(at); }

    // The frame the skin's animation is heading for. Without a tween it gives 0, so a result of 0
    // means either at rest or on the way back to the first frame.
    static float finish(T& ball) {
        const TTween* tween = ball.skinShown().animationTween.get();
        return tween ? tween->finish : 0.0f;
    }

    /// Sent at `speed` m/s to the right until it is in its active mode (at most 60 steps).
    void activate(T& ball, float speed = 25.0f) {
        // The first step arms the ball by setting allowChangeState, so the speed is given only
        // after it.
        step(1);
        ball.body->SetLinearVelocity(b2Vec2(speed, 0.0f));
        for (int i = 0; i < 60 && ball.State != rules.activeMode; ++i)
            step(1);
        // A fatal failure inside a helper leaves only the helper, so the calling test would run on
        // with a ball that is not active.
        ASSERT_EQ(ball.State, rules.activeMode);
    }
};

using Kinds = ::testing::Types<TDeathBall, TStickyBall>;
TYPED_TEST_SUITE(ModeBallTest, Kinds);

TYPED_TEST(ModeBallTest, SpeedsAndFramesChangeTheMode) {
    const struct {
        float speed;
        bool changes;
    } cases[] = {{19.5f, false}, {20.5f, true}, {25.0f, true}, {5.0f, false}};
    // The speed that sets off the change lies between 19.5 and 20.5 m/s. The 25 and 5 m/s cases
    // lie well to either side.
    for (const auto& c : cases) {
        auto ball = this->make();
        this->step(1);
        EXPECT_EQ(ball->allowChangeState, 1) << "armed by the step, drawn or not";
        ball->body->SetLinearVelocity(b2Vec2(c.speed, 0.0f));
        this->step(1);
        // One step after the speed is given the animation is already heading for the active frame,
        // while the mode itself still waits.
        EXPECT_EQ(this->finish(*ball), c.changes ? this->rules.activeFrame : 0) << c.speed;
        EXPECT_EQ(ball->State, TModeBall::NORMAL_MODE) << "not at once: the frame must pass 3";
        // The first character tells whether the kind has a wake sound at all. A kind with an empty
        // name expects a count of 0 even when its mode changes.
        EXPECT_EQ(ball->count(ModeTraits<TypeParam>::wake),
                  c.changes && *ModeTraits<TypeParam>::wake ? 1 : 0);
        bool active = false;
        for (int i = 0; i < 60; ++i) {
            this->step(1);
            if (ball->State == this->rules.activeMode) {
                active = true;
                EXPECT_GT(ball->skinShown().getCurrentFrame(), 3);
                break;
            }
        }
        EXPECT_EQ(active, c.changes) << c.speed;
        // Removed so that it cannot meet the ball of the next speed, which is made at the same
        // place.
        ball->Remove();
    }
}

TYPED_TEST(ModeBallTest, SlowAfterTheRevertTimeItChangesBack) {
    auto ball = this->make();
    this->activate(*ball);
    ball->body->SetLinearVelocity(b2Vec2(0.0f, 0.0f));
    const float back = ball->waitingTime + this->rules.revertStateTime;
    // The loop stops within two steps of the revert time and the four steps after it cross that
    // time, so neither check depends on how the time falls between steps.
    while (static_cast<float>(platform::millisecs()) + 2.0f * STEP_MS < back) {
        this->step(1);
        ASSERT_EQ(ball->State, this->rules.activeMode) << "before the revert time";
        ASSERT_EQ(ball->count(ModeTraits<TypeParam>::back), 0);
    }
    this->step(4);
    EXPECT_EQ(ball->count(ModeTraits<TypeParam>::back), 1);
    // The change back runs through the animation too: it first heads for frame 0, and the mode
    // turns normal when the frame has dropped below 4.
    EXPECT_EQ(this->finish(*ball), 0.0f);
    for (int i = 0; i < 60 && ball->State != TModeBall::NORMAL_MODE; ++i)
        this->step(1);
    EXPECT_EQ(ball->State, TModeBall::NORMAL_MODE);
    EXPECT_LT(ball->skinShown().getCurrentFrame(), 4);
    EXPECT_TRUE(ball->body->IsAwake());
    EXPECT_EQ(ball->count(ModeTraits<TypeParam>::back), 1) << "once";
}

TYPED_TEST(ModeBallTest, WorldOwnedBodiesDoNotStopIt) {
    auto ball = this->make();
    this->ground(b2Vec2(520.0f, 400.0f), b2Vec2(8.0f, 200.0f)); // a wall of the level's own ground
    this->activate(*ball);
    // The wall's near face is at x 516, 116 pixels from the start. At 25 m/s and 1/60 s a step the
    // ball moves 5 pixels a step, so about 23 steps reach it and 30 more after activation leave
    // time for the bounce.
    for (int i = 0; i < 30; ++i)
        this->step(1);
    EXPECT_TRUE(ball->body->IsAwake());
    EXPECT_LT(ball->body->GetLinearVelocity().x, 0.0f) << "it bounced off the wall";
}

TYPED_TEST(ModeBallTest, EntityOwnedBodiesStopIt) {
    const struct {
        float impact;
        bool sticks; ///< the sticky ball plays its sound
    } cases[] = {{15.0f, true}, {8.0f, false}};
    // Both speeds stop the ball, but only the harder hit makes the sticky ball's sound, so the
    // limit for the sound lies between 8 and 15 m/s.
    for (const auto& c : cases) {
        auto ball = this->make();
        // Close enough for the slow ball to get there before its revert time.
        auto crate = TestBlock::make(b2Vec2(580.0f, 400.0f), b2Vec2(16.0f, 100.0f));
        this->activate(*ball);
        // The impact speed is set after activation because 8 and 15 m/s are both too slow to set
        // off the active mode themselves.
        ball->body->SetLinearVelocity(b2Vec2(c.impact, 0.0f));
        bool stopped = false;
        for (int i = 0; i < 300 && !stopped; ++i) {
            this->step(1);
            // Being stopped shows as the body having been put to sleep, which is also what keeps
            // it hanging in place.
            stopped = !ball->body->IsAwake();
        }
        EXPECT_TRUE(stopped) << c.impact;
        const b2Vec2 at = ball->body->GetPosition();
        // Where its body circle meets the crate's face (x 564), not where its wider sensor
        // circle first reached it.
        const float radiusPx = ball->GetShape()->GetShape()->m_radius * 12.0f;
        EXPECT_NEAR(at.x * 12.0f + radiusPx, 564.0f, 2.0f) << c.impact;
        this->step(5);
        EXPECT_NEAR(ball->body->GetPosition().x, at.x, 1e-3f) << "it hangs where it hit";
        // The body and the sensor circle each begin a contact; the sound's channel plays once.
        const bool sounds = *ModeTraits<TypeParam>::stick && c.sticks;
        EXPECT_EQ(ball->count(ModeTraits<TypeParam>::stick) > 0, sounds) << c.impact;
        // Ball and crate both go, and a step lets the removal finish, before the next speed builds
        // the same scene again.
        ball->Remove();
        crate->Remove();
        this->step(1);
    }
}

TYPED_TEST(ModeBallTest, APlayerTouchedInTheActiveMode) {
    auto ball = this->make();
    auto golfer = this->player(1, b2Vec2(560.0f, 400.0f));
    this->activate(*ball, 22.0f);
    this->step(40);
    ASSERT_EQ(ball->touchedByPlayer, 1) << "the ball reached the golfer";
    // An ordinary if, so both branches compile for both kinds and may use only what the two balls
    // share.
    if (std::is_same_v<TypeParam, TDeathBall>) {
        EXPECT_EQ(golfer->death, 1) << "the killer resets the player";
        EXPECT_TRUE(ball->body->IsAwake()) << "and keeps flying";
    } else {
        EXPECT_EQ(golfer->death, 0);
        EXPECT_EQ(ball->State, TModeBall::NORMAL_MODE) << "a player makes the sticky ball normal";
        // The frame is 0 straight away, unlike the timed change back, which plays through the
        // frames and makes its sound.
        EXPECT_EQ(ball->skinShown().currentFrame, 0);
        EXPECT_EQ(ball->count("Unstick"), 0) << "no sound";
    }
}

TYPED_TEST(ModeBallTest, FieldKindsAboveElevenWithdrawTheChange) {
    const struct {
        int kind;
        int fieldType;
        bool changes;
    } cases[] = {{OTYPE_SPECIAL_FIELD, 5, true},
                 {OTYPE_SPECIAL_FIELD, 11, true},
                 {OTYPE_SPECIAL_FIELD, 12, false},
                 {OTYPE_SPECIAL_FIELD, 13, false},
                 {OTYPE_CUBE, 13, true}};
    // The limit lies between field types 11 and 12, and the type counts only on a special field: a
    // cube with type 13 leaves the change alone.
    for (const auto& c : cases) {
        // The field spans x 350 to 650 and y 300 to 500, so the ball at (400, 400) is inside it
        // from its first step.
        auto field =
            TestBlock::make(b2Vec2(500.0f, 400.0f), b2Vec2(300.0f, 200.0f), c.kind, true, c.fieldType);
        auto ball = this->make(b2Vec2(400.0f, 400.0f));
        this->step(2);
        ball->body->SetLinearVelocity(b2Vec2(25.0f, 0.0f));
        this->step(3);
        EXPECT_EQ(this->finish(*ball) == this->rules.activeFrame, c.changes) << c.kind << " " << c.fieldType;
        ball->Remove();
        field->Remove();
        this->step(1);
    }
}

TYPED_TEST(ModeBallTest, ABodyBeingRemovedIsNotCalledInto) {
    auto ball = this->make();
    auto golfer = this->player(1, b2Vec2(600.0f, 400.0f));
    this->activate(*ball);
    ASSERT_TRUE(golfer->shape);
    // Taken before the removal. The body lives until the end of the step, so the pointer stays
    // valid for the contact below as long as no step is run in between.
    b2Fixture* leaving = golfer->shape;
    golfer->Remove(); // its body waits for the end of the step
    // The contact is built by hand and handed over directly, since it has to arrive in the short
    // time between the removal and the end of the step.
    ContactPoint point;
    point.shape1 = ball->shape;
    point.shape2 = leaving;
    point.velocity = b2Vec2(20.0f, 0.0f);
    point.isSolid = 1;
    point.State = e_contactAdded;
    ball->ProcessContactPoint(point);
    // For a player still in the level this contact would kill the golfer or turn the sticky ball
    // normal, as the player test above shows. Here it must leave both as they were.
    EXPECT_EQ(golfer->death, 0);
    EXPECT_EQ(ball->touchedByPlayer, 0);
    EXPECT_EQ(ball->State, this->rules.activeMode);
}

TYPED_TEST(ModeBallTest, DyingAndLivingAgain) {
    auto ball = this->make();
    this->activate(*ball);
    // Called directly instead of through Reset, so the result is seen at once, without spawn delay
    // or tween.
    ball->deathAnimation();
    EXPECT_EQ(ball->State, this->rules.deathMode);
    // A negative dead frame means the kind has no frame of its own for being dead, so there is
    // nothing to compare.
    if (this->rules.deadFrame >= 0) {
        EXPECT_EQ(ball->skinShown().currentFrame, this->rules.deadFrame);
    }
    ball->lifeAnimation();
    EXPECT_EQ(ball->State, TModeBall::NORMAL_MODE);
    EXPECT_EQ(ball->skinShown().currentFrame, 0);
    EXPECT_EQ(this->finish(*ball), 0.0f);
}

TYPED_TEST(ModeBallTest, ATeamSkinKeepsTheModesFrame) {
    setTeamTable({3, 0, 0, 0});
    auto ball = this->make();
    // Placed 800 pixels away so that the golfer does not reach the ball. The touch is made by the
    // direct call below.
    auto golfer = this->player(1, b2Vec2(1200.0f, 400.0f));
    this->activate(*ball);
    // Read just before the touch, because the new skin has to take over both this frame and the
    // tween's goal. A skin starting at frame 0 would break the link between frame and mode.
    const int frame = ball->skinShown().currentFrame;
    ball->setTouchedByPlayer(*golfer);
    EXPECT_EQ(&ball->skinShown(), ball->kindSkins()[3]) << "the green skin";
    EXPECT_EQ(ball->skinShown().currentFrame, frame);
    EXPECT_EQ(this->finish(*ball), this->rules.activeFrame);
    EXPECT_EQ(ball->State, this->rules.activeMode);
}

} // namespace
} // namespace players_test
