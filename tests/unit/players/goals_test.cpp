// Holes and round targets on a real world: who wins, where a ball counts as holed, the lid,
// targets kept for no gravity, sensors, the putter sound and the sleeping ball.
#include "players_fixture.hpp"

namespace players_test {
namespace {

// Goals that count their putter sounds instead of playing them.
class CountingHole : public TGolfHole {
  public:
    int putters = 0;

  protected:
    // Only the sound is taken over. The contact handling that decides when to call it stays that
    // of TGolfHole.
    void playPutter() override { ++putters; }
};

class CountingTarget : public TRoundTarget {
  public:
    int putters = 0;

  protected:
    void playPutter() override { ++putters; }
};

class GoalsTest : public PlayersTest {
  protected:
    // The seal is set inside the callback, during creation, so the hole is built with or without
    // its lid from the start. The direct creation also means that the list entry must be made
    // here.
    std::shared_ptr<CountingHole> hole(b2Vec2 at, int sealed = 1) {
        auto made = TB2Object::createEntity<CountingHole>(nullptr, [at, sealed](CountingHole& h) {
            h.Pos.Set(at);
            h.seal.Set(sealed);
        });
        if (made) TGolfHole::golfHoleList().append(made);
        return made;
    }
    // By default the target counts in any gravity. Passing 1 limits it to levels whose parameters
    // switch gravity off.
    std::shared_ptr<CountingTarget> target(b2Vec2 at, int zeroGravityOnly = 0) {
        auto made =
            TB2Object::createEntity<CountingTarget>(nullptr, [at, zeroGravityOnly](CountingTarget& t) {
                t.Pos.Set(at);
                t.zeroGravityOnly.Set(zeroGravityOnly);
            });
        if (made) TRoundTarget::roundTargetList().append(made);
        return made;
    }
};

// An empty winners list stands for a ball nobody has touched: it still drops and sleeps in the
// cup, but no player is reported.
struct HoleCase {
    const char* what;
    int touchedBy; ///< the ball's owner
    std::vector<int> winners;
};

class HoleTable : public GoalsTest, public ::testing::WithParamInterface<HoleCase> {};

// The ball falls from 440 into the cup of a block whose top is at 484 and bottom at 516. The owner
// is set before the first step, because the goal reads it when the contact comes.
TEST_P(HoleTable, ABallDroppedIntoTheCup) {
    const HoleCase c = GetParam();
    auto cup = hole(b2Vec2(400.0f, 500.0f));
    auto dropped = ball(b2Vec2(400.0f, 440.0f));
    dropped->touchedByPlayer = c.touchedBy;
    step(60);
    if (c.winners.empty())
        EXPECT_TRUE(winners.empty()) << c.what;
    else
        EXPECT_FALSE(winners.empty()) << c.what;
    // The number of reports is left open, since a contact that lasts can name its winner again.
    // What counts is that no other player ever appears.
    for (int w : winners)
        EXPECT_EQ(w, c.winners.front()) << c.what;
    EXPECT_EQ(cup->putters, 1) << c.what << ": one putter sound for the one new contact";
    EXPECT_FALSE(dropped->body->IsAwake()) << c.what;
    // The ball lies in the cup, below the block's top.
    EXPECT_LT(dropped->body->GetPosition().y * -12.0f, 516.0f);
    // The two bounds hold the ball's centre between the block's top and bottom, so it neither
    // stayed on the rim nor fell through.
    EXPECT_GT(dropped->body->GetPosition().y * -12.0f, 484.0f) << c.what;
}

INSTANTIATE_TEST_SUITE_P(Players, HoleTable,
                         ::testing::Values(HoleCase{"untouched ball", 0, {}},
                                           HoleCase{"player 2's ball", 2, {2}},
                                           HoleCase{"player 4's ball", 4, {4}}));

// The lid is judged by height alone. A player on it stays above 484, the block's top, while the
// one over the open hole must end lower than that.
TEST_F(GoalsTest, TheLidCarriesPlayersButLetsBallsThrough) {
    auto sealed = hole(b2Vec2(400.0f, 500.0f), 1);
    auto walker = player(1, b2Vec2(400.0f, 440.0f));
    step(60);
    EXPECT_GT(walker->body->GetPosition().y * -12.0f, 440.0f);
    EXPECT_LT(walker->body->GetPosition().y * -12.0f, 484.0f) << "the player stands on the lid";

    // The second hole stands 1000 pixels away, so neither player can touch the other's goal. Both
    // go on being stepped, and their heights are compared at the same moment.
    auto open = hole(b2Vec2(1400.0f, 500.0f), 0);
    auto faller = player(2, b2Vec2(1400.0f, 440.0f));
    step(60);
    EXPECT_GT(faller->body->GetPosition().y * -12.0f, walker->body->GetPosition().y * -12.0f)
        << "without a lid the player sinks into the cup";
    EXPECT_TRUE(winners.empty()) << "a player in a hole wins nothing";
}

// Where a ball of player 1 comes to rest decides: only the cup holds it. The hole stands at
// (400, 500) on ground whose top is the block's bottom (y 516); the block spans x 352 to 448 and
// its top lies at y 484; the cup spans x 386 to 414 (28 pixels), the big cup x 354 to 446.
struct RestCase {
    const char* what;
    int bigHole;
    b2Vec2 ballPx;
    float pushX; ///< metres per second, along the ground
    bool holed;
};

// GoogleTest finds this overload by argument-dependent lookup and names a failing case by its
// text. Without it the parameter would be printed as raw bytes.
void PrintTo(const RestCase& c, std::ostream* out) { *out << c.what; }

class RestTable : public GoalsTest, public ::testing::WithParamInterface<RestCase> {};

TEST_P(RestTable, OnlyTheCupHoldsABall) {
    const RestCase c = GetParam();
    // The hole takes its size from the parameters when it is created, so this must come first. The
    // check on largeHole below confirms that it did.
    menuLevelParameters().bigHole = c.bigHole;
    // The floor's top is 536 - 20 = 516, level with the block's bottom at 500 + 16, so a ball
    // beside the block lies right against its side.
    ground(b2Vec2(400.0f, 536.0f), b2Vec2(800.0f, 20.0f));
    auto cup = hole(b2Vec2(400.0f, 500.0f));
    ASSERT_EQ(cup->largeHole, c.bigHole);
    auto resting = ball(c.ballPx);
    resting->touchedByPlayer = 1;
    // The push of -2 m/s is 24 pixels a second. From x 470 the ball meets the block's side when
    // its centre is at 448 + 8 = 456.
    resting->body->SetLinearVelocity(b2Vec2(c.pushX, 0.0f));
    step(120);
    EXPECT_EQ(!winners.empty(), c.holed) << c.what;
    for (int w : winners)
        EXPECT_EQ(w, 1) << c.what;
    // The sound is tied to the same rule as the win: one for a holed ball, none for a ball that
    // merely touches the block from outside.
    EXPECT_EQ(cup->putters, c.holed ? 1 : 0) << c.what;
    if (!c.holed) {
        // The ball was left alone: it lies where it came to rest, outside the cup.
        const b2Vec2 at = resting->body->GetPosition();
        // A ball on the floor has its centre at 516 - 8 = 508, and one on the block at 476, so
        // both stay under this limit.
        EXPECT_LT(at.y * -12.0f, 509.0f) << c.what;
        // Being over the cup's width alone doesn't count as holed. A ball on the lip may have its
        // centre past x 386 while it still lies at 476, and the height part of the condition lets
        // that pass.
        EXPECT_TRUE(at.x * 12.0f < 386.0f || at.x * 12.0f > 414.0f || at.y * -12.0f < 477.0f) << c.what;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Players, RestTable,
    ::testing::Values(RestCase{"dropped into the cup", 0, b2Vec2(400.0f, 440.0f), 0.0f, true},
                      RestCase{"on the top beside the cup", 0, b2Vec2(378.0f, 474.0f), 0.0f, false},
                      RestCase{"on the top at the far end", 0, b2Vec2(440.0f, 474.0f), 0.0f, false},
                      RestCase{"on the lip, a pixel short of the cup", 0, b2Vec2(385.0f, 475.0f), 0.0f, false},
                      RestCase{"against the outer side", 0, b2Vec2(470.0f, 507.0f), -2.0f, false},
                      RestCase{"dropped into the big cup", 1, b2Vec2(430.0f, 440.0f), 0.0f, true},
                      RestCase{"against the big cup's outer side", 1, b2Vec2(470.0f, 507.0f), -2.0f, false}));

// Box2D pairs two fixtures only if each one's mask admits the other's category, so zeros on both
// sides turn every partner away unless a shared group index overrides them. Balls are caught by
// the hole's other fixtures instead.
TEST_F(GoalsTest, TheMainBoxTouchesNothing) {
    auto cup = hole(b2Vec2(400.0f, 500.0f));
    ASSERT_TRUE(cup->shape);
    EXPECT_TRUE(cup->shape->IsSensor());
    EXPECT_EQ(cup->shape->GetFilterData().maskBits, 0);
    EXPECT_EQ(cup->shape->GetFilterData().categoryBits, 0);
}

TEST_F(GoalsTest, SensorsTouchingAGoalAreIgnored) {
    auto cup = hole(b2Vec2(400.0f, 500.0f));
    auto disc = target(b2Vec2(800.0f, 300.0f));
    // A player's shot sensor overlapping both goals.
    auto standing = player(1, b2Vec2(790.0f, 300.0f));
    // A static body isn't pulled down by gravity, so this player stays beside the disc for all the
    // steps.
    standing->body->SetType(b2_staticBody);
    auto onHole = player(2, b2Vec2(400.0f, 460.0f));
    step(30);
    EXPECT_EQ(cup->putters, 0);
    EXPECT_EQ(disc->putters, 0);
    EXPECT_TRUE(winners.empty());
}

// A contact is handled unless the target is meant for no gravity and the level has gravity. That
// leaves a single combination, 1 and 0, for which counts is false.
struct TargetCase {
    const char* what;
    int zeroGravityOnly;
    int noGravity;
    int touchedBy;
    bool counts; ///< the contact is handled (ball asleep, putter)
};

class TargetTable : public GoalsTest, public ::testing::WithParamInterface<TargetCase> {};

TEST_P(TargetTable, ABallThroughTheDisc) {
    const TargetCase c = GetParam();
    // The parameter is set before the target exists and before any step, so it holds whether it is
    // read at creation or at the contact.
    menuLevelParameters().noGravity = c.noGravity;
    auto disc = target(b2Vec2(400.0f, 300.0f), c.zeroGravityOnly);
    auto thrown = ball(b2Vec2(300.0f, 300.0f));
    thrown->touchedByPlayer = c.touchedBy;
    // At 10 m/s the ball moves 2 pixels a step. It reaches the disc's centre after 50 steps, and
    // 80 steps would take it to about 460, well beyond the 420 asked of a ball that passes.
    thrown->body->SetLinearVelocity(b2Vec2(10.0f, 0.0f));
    for (int i = 0; i < 80; ++i) {
        step();
        // The sleep check must come before the speed is set again, because giving a body a speed
        // wakes it in Box2D and would hide that the goal had put it to sleep.
        if (!thrown->body->IsAwake()) break;
        thrown->body->SetLinearVelocity(b2Vec2(10.0f, 0.0f)); // level flight through the disc
    }
    if (c.counts) {
        EXPECT_EQ(disc->putters, 1) << c.what;
        EXPECT_FALSE(thrown->body->IsAwake()) << c.what;
        // A ball without an owner is still caught with its sound, but nobody wins.
        if (c.touchedBy != 0) {
            ASSERT_FALSE(winners.empty()) << c.what;
            EXPECT_EQ(winners.front(), c.touchedBy) << c.what;
        } else {
            EXPECT_TRUE(winners.empty()) << c.what;
        }
    } else {
        EXPECT_EQ(disc->putters, 0) << c.what;
        EXPECT_TRUE(winners.empty()) << c.what;
        EXPECT_GT(thrown->body->GetPosition().x * 12.0f, 420.0f) << c.what << ": the ball passes unchanged";
    }
}

INSTANTIATE_TEST_SUITE_P(Players, TargetTable,
                         ::testing::Values(TargetCase{"plain target, owner 3", 0, 0, 3, true},
                                           TargetCase{"plain target, nobody's ball", 0, 0, 0, true},
                                           TargetCase{"no-gravity target in gravity", 1, 0, 3, false},
                                           TargetCase{"no-gravity target without gravity", 1, 1, 1, true}));

// goalContact is called with contacts made up by hand, and the world is never stepped. The bodies
// stand far apart, so the result rests on the contact's fields alone.
TEST_F(GoalsTest, GoalRuleTable) {
    auto disc = target(b2Vec2(400.0f, 300.0f));
    auto thrown = ball(b2Vec2(1000.0f, 300.0f));
    thrown->touchedByPlayer = 3;
    auto walker = player(1, b2Vec2(1400.0f, 300.0f));
    // The putter sounds only when a contact begins, while the winner is named in all three states.
    // For a player's fixtures there is no ball, and the winner stays 0.
    const struct {
        const char* what;
        b2Fixture* other;
        int state;
        bool ball;
        bool putter;
        int winner;
    } cases[] = {
        {"ball begins", thrown->shape, e_contactAdded, true, true, 3},
        {"ball persists", thrown->shape, e_contactPersisted, true, false, 3},
        {"ball ends", thrown->shape, e_contactRemoved, true, false, 3},
        {"player body", walker->shape, e_contactAdded, false, false, 0},
        {"player sensor", walker->sensorShape, e_contactAdded, false, false, 0},
    };
    for (const auto& c : cases) {
        ContactPoint point;
        // The goal's fixture goes in as shape1 and the visitor as shape2. The state is what tells
        // the first three rows apart, since they share the same two fixtures.
        point.shape1 = disc->shape;
        point.shape2 = c.other;
        point.State = c.state;
        const GoalContact result = goalContact(point);
        EXPECT_EQ(result.ball != nullptr, c.ball) << c.what;
        EXPECT_EQ(result.putter, c.putter) << c.what;
        EXPECT_EQ(result.winner, c.winner) << c.what;
    }
}

} // namespace
} // namespace players_test
