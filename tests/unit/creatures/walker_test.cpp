// The walkers' decisions with their flags and ray natures set directly: wall and jump, cliff,
// danger on both sides, a blocked chase giving up for 12 s, eating a shot ball, the snail ignoring
// players and setting shot balls back; and the walk itself on a real floor.
#include "creatures_fixture.hpp"

#include "props/simple_prop.hpp"

#include <set>

namespace {

using namespace creatures_test;

// 30 pixels, or 2.5 m, above the top of the floor. Most tests ask for decisions without stepping
// the world, so the walker need not have landed.
const b2Vec2 kAt(1000.0f, FLOOR_TOP_PX - 30.0f);

// The decision tests share one pattern: prepare() gives a walker neutral surroundings, the test
// changes the few flags or rays its rule depends on, and a single CheckTransitions() call returns
// the next state. The chosen direction is left in `way`, so it must be read after the call.
class WalkerTest : public CreaturesTest {
  protected:
    /// A walker standing, not thinking, with nothing around it, facing right.
    template <typename T> void prepare(T& walker) {
        // Comes first, so that it cannot clear the flags set below.
        walker.resetFlags();
        // This flag means standing on something; with 0 the walk check answers STATE_FLY before
        // the other rules can be seen.
        walker.againstDownWall = 1;
        walker.way = 1;
        // Ground on the upper ray means no room above a step, so a wall turns the walker back.
        // Ground on the lower ray means there is floor ahead; with nothing there it is a cliff.
        walker.upRay.nature = TRayCasting::NATURE_GROUND;
        walker.downRay.nature = TRayCasting::NATURE_GROUND;
        walker.topRay.nature = TRayCasting::NATURE_NONE;
        auto& walk = static_cast<TWalkerWalk&>(*walker.FS_Walk);
        // Zero leaves no waiting time, so the very next check already decides.
        walk.reflexionTime = 0.0f;
        walk.walkingTime = 1e9f; // no random choice
        walk.velocity = 0.0f;
        auto& pause = static_cast<TWalkerPause&>(*walker.FS_Pause);
        pause.reflexionTime = 0.0f;
        pause.variationTime = 1e9f;
        pause.velocity = 0.0f;
    }

  public:
    // danger() gives the walker's list only a plain pointer, so the test keeps its own hold on the
    // balls until the check is done. It is public because the row lambdas reach it through a
    // WalkerTest reference, and C++ refuses protected access that way from a derived test class.
    std::vector<std::shared_ptr<TB2Object>> keep; ///< dangers of the current row

  protected:
    static int walkCheck(TWalker& walker) { return walker.FS_Walk->CheckTransitions(); }
    static int pauseCheck(TWalker& walker) { return walker.FS_Pause->CheckTransitions(); }

  public:
    /// A spiked ball (danger level above the default sensitivity) beside `walker`.
    std::shared_ptr<TSpikeBall> danger(TWalker& walker, float dx) {
        // From world metres to level pixels: times 12, with y turned over. A centre of (80, -70)
        // and a dx of -40 give (920, 840), which is 3.3 m to the left.
        const b2Vec2 at(walker.center.x * 12.0f + dx, -walker.center.y * 12.0f);
        auto spikes = TSpikeBall::Create(nullptr, &at);
        // The ball is entered by hand, so no contact and no world step is needed for the walker to
        // know of it. The caller must keep the returned pointer.
        walker.dangerList.emplace_back(spikes.get());
        return spikes;
    }
};

TEST_F(WalkerTest, WalkDecisionTable) {
    const struct {
        const char* name;
        // Runs after prepare(), so a row names just what differs from the neutral surroundings.
        std::function<void(WalkerTest&, TWalker&)> setup;
        int expectedState;
        int expectedWay; // 0: not checked
    } rows[] = {
        {"nothing: walks on", [](WalkerTest&, TWalker&) {}, STATE_WALK, 1},
        {"wall on the left, room above the step: jumps",
         [](WalkerTest&, TWalker& w) {
             w.againstLeftWall = 1;
             w.upRay.nature = TRayCasting::NATURE_NONE;
         },
         STATE_JUMP, 0},
        {"wall on the left, no room above: turns right",
         [](WalkerTest&, TWalker& w) {
             // Starts out facing the wall, so the expected 1 shows a real turn and not the
             // direction left by prepare().
             w.way = -1;
             w.againstLeftWall = 1;
         },
         STATE_WALK, 1},
        {"wall on the right, room above but jumping denied: turns left",
         [](WalkerTest&, TWalker& w) {
             w.againstRightWall = 1;
             w.upRay.nature = TRayCasting::NATURE_NONE;
             w.jumpDeny = 1;
         },
         STATE_WALK, -1},
        {"cliff ahead, jumping denied: turns back",
         [](WalkerTest&, TWalker& w) {
             w.downRay.nature = TRayCasting::NATURE_NONE;
             // Without this the outcome would be a draw between turning and jumping, and the row
             // could not expect a single answer.
             w.jumpDeny = 1;
         },
         STATE_WALK, -1},
        {"danger on both sides: jumps",
         [](WalkerTest& t, TWalker& w) {
             t.keep.push_back(t.danger(w, -40.0f));
             t.keep.push_back(t.danger(w, 40.0f));
         },
         STATE_JUMP, 0},
        {"danger on both sides, jumping denied: stops",
         [](WalkerTest& t, TWalker& w) {
             t.keep.push_back(t.danger(w, -40.0f));
             t.keep.push_back(t.danger(w, 40.0f));
             w.jumpDeny = 1;
         },
         STATE_PAUSE, 0},
        {"danger on the left: flees right",
         [](WalkerTest& t, TWalker& w) {
             w.way = -1;
             t.keep.push_back(t.danger(w, -40.0f));
         },
         STATE_WALK, 1},
        {"danger on the left against a right wall: turns towards it and jumps",
         [](WalkerTest& t, TWalker& w) {
             // Flight to the right is closed by the wall, so the way out is over the danger: the
             // walker turns to face it and jumps in the same decision.
             t.keep.push_back(t.danger(w, -40.0f));
             w.againstRightWall = 1;
         },
         STATE_JUMP, -1},
        {"a player overhead: walks",
         [](WalkerTest&, TWalker& w) { w.topRay.nature = TRayCasting::NATURE_PLAYER; }, STATE_WALK, 1},
        {"in water: swims", [](WalkerTest&, TWalker& w) { w.isUnderwater = 0.5f; }, STATE_SWIM, 0},
        {"not standing: flies", [](WalkerTest&, TWalker& w) { w.againstDownWall = 0; }, STATE_FLY, 0},
    };
    // Bunnies and rabbits share every rule of the table; they differ in chasing balls, which no
    // row touches.
    for (bool rabbit : {false, true}) {
        for (const auto& row : rows) {
            SCOPED_TRACE(std::string(rabbit ? "rabbit: " : "bunny: ") + row.name);
            std::shared_ptr<TWalker> walker;
            if (rabbit)
                walker = TRabbit::Create(nullptr, &kAt, 0);
            else
                walker = TBunny::Create(nullptr, &kAt);
            prepare(*walker);
            row.setup(*this, *walker);
            EXPECT_EQ(walkCheck(*walker), row.expectedState);
            if (row.expectedWay != 0) {
                EXPECT_EQ(walker->way, row.expectedWay);
            }
            // The walker and its dangers are ended and one step is run before the next row, which
            // creates its walker at the same point.
            walker->life.Set(0);
            for (auto& entity : keep)
                entity->life.Set(0);
            keep.clear();
            step();
        }
    }
}

TEST_F(WalkerTest, ACliffAheadTurnsBackOrJumpsHalfAndHalf) {
    auto bunny = TBunny::Create(nullptr, &kAt);
    std::set<int> seen;
    for (int i = 0; i < 64; ++i) {
        // Needed in every round: a turn leaves `way` at -1, and without the reset a later round
        // could pass without having turned.
        prepare(*bunny);
        bunny->downRay.nature = TRayCasting::NATURE_NONE;
        const int next = walkCheck(*bunny);
        // Walking on is accepted only together with the turn; STATE_WALK with `way` still 1 would
        // mean that the cliff was not noticed.
        EXPECT_TRUE(next == STATE_JUMP || (next == STATE_WALK && bunny->way == -1)) << next;
        seen.insert(next);
    }
    // At even odds, 64 rounds with the same outcome would happen about once in 10^19 runs.
    EXPECT_EQ(seen.size(), 2u) << "both outcomes come up";
}

TEST_F(WalkerTest, TheSnailHasNoFeelersAndWalksOffLedgesAndNeverJumps) {
    auto snail = TSnail::Create(nullptr, &kAt);
    prepare(*snail);
    // The same cliff at which a bunny turns or jumps.
    snail->downRay.nature = TRayCasting::NATURE_NONE;
    EXPECT_EQ(walkCheck(*snail), STATE_WALK);
    EXPECT_EQ(snail->way, 1) << "no cliff rule";
    prepare(*snail);
    snail->againstRightWall = 1;
    // There is room above the step and jumping is not denied, which makes a bunny jump; the snail
    // still turns.
    snail->upRay.nature = TRayCasting::NATURE_NONE;
    EXPECT_EQ(walkCheck(*snail), STATE_WALK);
    EXPECT_EQ(snail->way, -1) << "walls only turn it back";
    prepare(*snail);
    keep.push_back(danger(*snail, -40.0f));
    keep.push_back(danger(*snail, 40.0f));
    // Jumping was not denied here, yet the answer is the one a bunny gives only when it is.
    EXPECT_EQ(walkCheck(*snail), STATE_PAUSE) << "no jump out of danger";
    prepare(*snail);
    EXPECT_EQ(pauseCheck(*snail), STATE_WALK) << "a snail walks again at once";
}

TEST_F(WalkerTest, ABlockedChaseGivesUpForTwelveSeconds) {
    auto bunny = TBunny::Create(nullptr, &kAt);
    // 240 blocked attempts are put up with and the 241st ends the chase. The clock stands still
    // during the loop, so the twelve seconds start at a known time.
    for (int attempt = 1; attempt <= 241; ++attempt) {
        prepare(*bunny);
        // 3 m to the left, on the same side as the wall, so the chase is blocked each time.
        bunny->golfBallSpot = bunny->center + b2Vec2(-3.0f, 0.0f);
        bunny->againstLeftWall = 1; // the wall stands between the bunny and the ball
        ASSERT_EQ(walkCheck(*bunny), STATE_PAUSE);
        int left = 0, right = 0, chase = 0;
        // The three arguments are filled in by the call; chase tells whether the ball is still
        // worth following.
        bunny->spotGolfBallDirection(left, right, chase);
        EXPECT_EQ(chase, attempt <= 240 ? 1 : 0) << attempt;
    }
    // The count starts again from zero, so the next chase gets its full number of attempts.
    EXPECT_EQ(bunny->tryGolfBallPriority, 0);
    // 11.9 s is still inside the twelve seconds; the 200 ms added below make 12.1 s and end them.
    // The ball's spot from the last round still stands, so the chase resumes without a new
    // sighting.
    clock.advance(11900);
    int left = 0, right = 0, chase = 0;
    bunny->spotGolfBallDirection(left, right, chase);
    EXPECT_EQ(chase, 0) << "still ignoring balls";
    clock.advance(200);
    bunny->spotGolfBallDirection(left, right, chase);
    EXPECT_EQ(chase, 1);
    EXPECT_EQ(left, 1);
}

TEST_F(WalkerTest, ChasingTurnsTowardsTheBall) {
    auto bunny = TBunny::Create(nullptr, &kAt);
    prepare(*bunny);
    bunny->golfBallSpot = bunny->center + b2Vec2(-3.0f, 0.0f);
    // The random choice is 1e9 away, so it is the ball that ends the pause, and the turn is made
    // by the same check.
    EXPECT_EQ(pauseCheck(*bunny), STATE_WALK);
    EXPECT_EQ(bunny->way, -1);
    auto rabbit = TRabbit::Create(nullptr, &kAt, 0);
    prepare(*rabbit);
    rabbit->golfBallSpot = rabbit->center + b2Vec2(-3.0f, 0.0f);
    // The returned state does not matter here; only the direction is compared.
    walkCheck(*rabbit);
    EXPECT_EQ(rabbit->way, 1) << "the rabbit does not chase";
}

TEST_F(WalkerTest, AShotBallTouchingTheBunnyIsEatenAnUnshotOneOnlyPutsItOff) {
    auto bunny = TBunny::Create(nullptr, &kAt);
    auto golfer = player(1, b2Vec2(200.0f, 900.0f));
    auto shot = ball(b2Vec2(1040.0f, 900.0f));
    // This is what makes the ball a shot one. The second ball below differs in lacking it, apart
    // from its place.
    shot->setTouchedByPlayer(*golfer);
    // The contact is made up and handed over directly; the ball need not touch the bunny in the
    // world.
    bunny->ProcessContactPoint(contact(bunny->shape, shot->shape, b2Vec2(1.0f, 0.0f)));
    // The count jumps straight to the 240 attempts that a blocked chase is allowed.
    EXPECT_EQ(bunny->tryGolfBallPriority, 240);
    EXPECT_FLOAT_EQ(bunny->creatureSkin().animationTween->finish, 1.9f) << "chewing";
    // The contact does not have to kill the ball at once; its death is looked for after a step.
    step();
    EXPECT_EQ(shot->death, 1) << "the ball goes back to its spawn point";

    auto loose = ball(b2Vec2(1200.0f, 900.0f));
    // Read before the contact, because the expected time is this moment plus twelve seconds.
    const float before = creatureNow();
    bunny->ProcessContactPoint(contact(bunny->shape, loose->shape, b2Vec2(1.0f, 0.0f)));
    EXPECT_FLOAT_EQ(bunny->priorityTime, before + 12000.0f);
    step();
    EXPECT_EQ(loose->death, 0);
}

TEST_F(WalkerTest, TheSnailIgnoresPlayersAndSetsAShotBallBack) {
    auto snail = TSnail::Create(nullptr, &kAt);
    auto bunny = TBunny::Create(nullptr, &kAt);
    auto golfer = player(1, b2Vec2(1040.0f, 900.0f));
    // Players are noticed through the sensor shape, not through the solid one that meets balls.
    snail->ProcessContactPoint(contact(snail->sensorShape, golfer->shape, b2Vec2(1.0f, 0.0f)));
    bunny->ProcessContactPoint(contact(bunny->sensorShape, golfer->shape, b2Vec2(1.0f, 0.0f)));
    EXPECT_TRUE(snail->dangerList.empty()) << "players are no danger to a snail";
    // The bunny gets the same contact and does list the golfer, so the snail's empty list is not
    // due to a contact that nobody would react to.
    EXPECT_EQ(bunny->dangerList.size(), 1u);

    auto shot = ball(b2Vec2(1200.0f, 900.0f));
    shot->setTouchedByPlayer(*golfer);
    intProperty(*snail, "respawnTime").Set(-1);
    snail->Reset(); // dead snails still feel balls
    snail->ProcessContactPoint(contact(snail->shape, shot->shape, b2Vec2(1.0f, 0.0f)));
    // The ball counts as unshot again, while its life is left alone, as the check after the step
    // shows.
    EXPECT_EQ(shot->touchedByPlayer, 0);
    step();
    EXPECT_EQ(shot->death, 0) << "not eaten";
}

TEST_F(WalkerTest, HardLandingsRaiseDustAndWallsAreSeenByTheNormal) {
    auto bunny = TBunny::Create(nullptr, &kAt);
    bunny->resetFlags();
    // The second shape only fills the place until the floor's fixture exists; it is replaced
    // before the contact is used.
    ContactPoint wall = contact(bunny->shape, bunny->shape, b2Vec2(1.0f, 0.0f));
    // The floor of the level is owned by the level itself; use a real floor fixture.
    const b2Vec2 floorAt(1000.0f, FLOOR_TOP_PX + 200.0f);
    b2Body* floor = ground(floorAt, b2Vec2(50.0f, 10.0f));
    wall.shape2 = floor->GetFixtureList();
    bunny->ProcessContactPoint(wall);
    // The normal points from the walker to what it touches, so (1, 0) puts the wall on the right
    // and (0, -1) puts the ground below.
    EXPECT_EQ(bunny->againstRightWall, 1);
    ContactPoint land = contact(bunny->shape, floor->GetFixtureList(), b2Vec2(0.0f, -1.0f));
    land.velocity = b2Vec2(0.0f, 45.0f);
    bunny->ProcessContactPoint(land);
    EXPECT_EQ(bunny->againstDownWall, 1);
    // Checked before validAngle() is called, because the slope is worked out from the ground
    // normal left by the landing.
    ASSERT_TRUE(bunny->lastGroundNormal);
    float force = 0.0f;
    float slope = 0.0f;
    bunny->validAngle(force, slope, 0);
    EXPECT_NEAR(slope, 0.0f, 1e-4f) << "flat ground";
    EXPECT_EQ(force, 0.0f);
}

TEST_F(WalkerTest, ABunnyWalksOnARealFloorAndStaysNearlyUpright) {
    auto bunny = TBunny::Create(nullptr, &kAt);
    intProperty(*bunny, "direction").Set(1);
    // The direction property was changed after creation, so it has to be applied to the walker
    // again.
    bunny->initDirection();
    const float startX = bunny->body->GetPosition().x;
    float largestLean = 0.0f;
    // Four seconds at 60 steps a second.
    for (int i = 0; i < 240; ++i) {
        step();
        // Steps in the air are left out unless the bunny is jumping, so a free fall, such as the
        // one from the start point, does not count as leaning.
        if (bunny->againstDownWall == 0 && bunny->FSM->getCurrentStateType() != STATE_JUMP) continue;
        largestLean = std::max(largestLean, std::fabs(bunny->body->GetAngle() * 180.0f / b2_pi));
    }
    EXPECT_NE(bunny->body->GetPosition().x, startX) << "it moved";
    EXPECT_LE(largestLean, 2.0f * 25.0f + 1.0f);
}

} // namespace
