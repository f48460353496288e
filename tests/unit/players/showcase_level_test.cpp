// The showcase level "Showcase First Hole" as shipped, loaded by the level from a copy of the
// program folder and played with injected keys and clock: player 1 stands at the starting point,
// player 2 sits out, and the known aim and power of the end-to-end test sink the ball.

#include "entities/entity_factory.hpp"
#include "unit/level/shipped_levels.hpp"
#include "shell/app/entity_types.hpp"
#include "unit/level/level_test_support.hpp"

#include "entities/assets/catalogue_url.hpp"
#include "entities/assets/default_catalogues.hpp"
#include "entities/team_table.hpp"
#include "platform/clock.hpp"
#include "platform/embedded_files.hpp"
#include "players/golf_ball.hpp"
#include "players/golf_hole.hpp"
#include "players/player.hpp"
#include "players/player_hooks.hpp"
#include "players/round_target.hpp"
#include "players/starting_point.hpp"
#include "shell/input/input_tables.hpp"
#include "shell/tiles/tile_images.hpp"

namespace {

namespace fs = std::filesystem;
using level_test::LevelTest;

constexpr const char* kShowcase = "Showcase First Hole";

class ShowcaseLevel : public LevelTest {
  protected:
    platform::ManualClock clock{50000};
    std::vector<int> winners;

    void SetUp() override {
        LevelTest::SetUp();
        level_test::prepareShippedLevels();
        level_test::prepareShippedLevelPlay(winners);
        level_test::copyShippedLevel(folder.path(), kShowcase);
        TileImages::setDefaultSheet(nullptr);
    }
    void TearDown() override {
        TileImages::setDefaultSheet(nullptr);
        clearInputTables();
        LevelTest::TearDown();
    }

    void step(int count = 1) {
        for (int i = 0; i < count; ++i) {
            clock.advance(17);
            TTween::UpdateAll();
            TLevel::Update();
        }
    }
    static void hold(ControlTable& table, bool down) { table[0][kHeldColumn] = down ? 1 : 0; }
};

TEST_F(ShowcaseLevel, LoadsWithEveryGoalAndTheGolfersInPlace) {
    load(kShowcase);
    EXPECT_TRUE(errors.empty()) << errors.front();
    ASSERT_EQ(TPlayerType::playerList().count(), 2);
    EXPECT_EQ(TGolfBallType::golfBallList().count(), 1);
    EXPECT_EQ(TGolfHole::golfHoleList().count(), 1);
    EXPECT_EQ(TRoundTarget::roundTargetList().count(), 1);
    EXPECT_EQ(TStartingPoint::startingPointList().count(), 1);
    const auto players = TPlayerType::playerList().items();
    TPlayerType* one = players[0]->getNumber() == 1 ? players[0] : players[1];
    TPlayerType* two = one == players[0] ? players[1] : players[0];
    ASSERT_NE(one->body, nullptr);
    EXPECT_NEAR(one->body->GetPosition().x * 12.0f, 100.0f, 0.5f) << "placed at the starting point";
    EXPECT_EQ(two->body, nullptr) << "player 2 is not in the table of teams";
}

TEST_F(ShowcaseLevel, TheKnownAimAndPowerSinkTheBall) {
    load(kShowcase);
    controlType[0] = 5; // keyboard and mouse, as player 1 plays by default
    controlHooks().virtualMouse = [] { return std::pair<float, float>(800.0f, 687.0f); };
    step(150); // the ball's spawn delay
    auto* golfer = dynamic_cast<TPlayer*>(TPlayerType::playerList().items().front());
    ASSERT_TRUE(golfer);
    auto* ball = TGolfBallType::golfBallList().items().front();
    // Walk left ghosting through the ball to the level's wall, then jump on the spot.
    hold(inputDown, true);
    hold(inputLeft, true);
    step(40);
    hold(inputLeft, false);
    hold(inputDown, false);
    step(20);
    EXPECT_NEAR(golfer->body->GetPosition().x * 12.0f, 12.3f, 2.0f) << "stopped by the wall";
    EXPECT_NEAR(ball->body->GetPosition().x * 12.0f, 40.0f, 1.0f) << "the ball was not pushed";
    hold(inputBtn1, true);
    step(7);
    hold(inputBtn1, false);
    step(70);
    EXPECT_TRUE(winners.empty());
    // Mouse aim far right at the golfer's height, a charge of 0.15 s while ghosting: the ball
    // rolls into the cup for charges from 0.1 to 0.3 s; a harder one carries it over the cup.
    hold(inputDown, true);
    mousePrimaryDown = 1;
    step(9);
    mousePrimaryDown = 0;
    EXPECT_NEAR(golfer->arcAngle, 180, 2) << "level to the right";
    step(20);
    hold(inputDown, false);
    step(300);
    ASSERT_FALSE(winners.empty()) << "the ball reached the hole";
    EXPECT_EQ(winners.front(), 1);
    EXPECT_EQ(golfer->golfBallHit, 1);
}

} // namespace
