// The showcase level "Showcase Balls" as shipped, loaded by the level from a copy of the program
// folder once for every ball kind and once in rolling stones, and played with injected keys and
// clock: the golfer shoots the tee ball through the checkpoint, every ball stays a number and
// comes to rest or respawns; the boulder rolls into the cup and wins.

#include "entities/entity_factory.hpp"
#include "unit/level/shipped_levels.hpp"
#include "shell/app/entity_types.hpp"
#include "unit/level/level_test_support.hpp"

#include "entities/assets/catalogue_url.hpp"
#include "entities/assets/default_catalogues.hpp"
#include "entities/level_parameters.hpp"
#include "entities/team_table.hpp"
#include "platform/clock.hpp"
#include "platform/embedded_files.hpp"
#include "players/golf_ball.hpp"
#include "players/player.hpp"
#include "players/player_hooks.hpp"
#include "players/portal_golf_ball.hpp"
#include "players/rolling_stones.hpp"
#include "shell/input/input_tables.hpp"
#include "shell/tiles/tile_images.hpp"

#include <cmath>
#include <typeinfo>

namespace {

namespace fs = std::filesystem;
using level_test::LevelTest;

class ShowcaseBalls : public LevelTest {
  protected:
    platform::ManualClock clock{50000};
    std::vector<int> winners;

    void SetUp() override {
        LevelTest::SetUp();
        level_test::prepareShippedLevels();
        level_test::prepareShippedLevelPlay(winners);
        for (const char* level : {"Showcase Balls", "Showcase Balls Rolling Stones"})
            level_test::copyShippedLevel(folder.path(), level);
        TileImages::setDefaultSheet(nullptr);
    }
    void TearDown() override {
        TileImages::setDefaultSheet(nullptr);
        clearInputTables();
        menuLevelParameters() = LevelParameters{};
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

TEST_F(ShowcaseBalls, EveryKindIsShotThroughTheCheckpointAndSettles) {
    for (int kind = 0; kind < LevelParameters::GOLF_BALL_TYPE_COUNT; ++kind) {
        SCOPED_TRACE("ball kind " + std::to_string(kind));
        menuLevelParameters().golfBallType = kind;
        winners.clear();
        load("Showcase Balls");
        EXPECT_TRUE(errors.empty());
        ASSERT_EQ(TGolfBallType::golfBallList().count(), 7);
        ASSERT_EQ(TPortalGolfBall::portalGolfBallList().count(), 1);
        const std::vector<TGolfBallType*> balls = TGolfBallType::golfBallList().items();
        for (TGolfBallType* ball : balls)
            EXPECT_EQ(typeid(*ball), typeid(*balls.front())) << "one kind for the whole level";
        controlType[0] = 5;
        controlHooks().virtualMouse = [] { return std::pair<float, float>(800.0f, 690.0f); };
        step(150); // the spawn delay
        auto* golfer = dynamic_cast<TPlayer*>(TPlayerType::playerList().items().front());
        ASSERT_TRUE(golfer && golfer->body);
        TGolfBallType* tee = balls.front();
        ASSERT_TRUE(tee->body);
        const b2Vec2 start = tee->bodyDef.position;
        // Ghost left past the tee ball to the wall, then a half-second charge to the right.
        hold(inputDown, true);
        hold(inputLeft, true);
        step(40);
        hold(inputLeft, false);
        step(20);
        mousePrimaryDown = 1;
        step(30);
        mousePrimaryDown = 0;
        step(20);
        hold(inputDown, false);
        EXPECT_EQ(golfer->golfBallHit, 1) << "one stroke";
        step(900);
        for (TGolfBallType* ball : balls) {
            if (!ball->body) continue;
            EXPECT_TRUE(std::isfinite(ball->body->GetPosition().x) &&
                        std::isfinite(ball->body->GetPosition().y));
            // At rest; the magic ball may go on hopping on the spot and the hedgehog walks at 1 m/s.
            EXPECT_LE(std::fabs(ball->body->GetLinearVelocity().x), 1.0f) << "rolls no more";
        }
        if (kind == 0) {
            EXPECT_NEAR(tee->bodyDef.position.x, 25.0f, 1e-4f) << "the checkpoint saved the shot ball";
            EXPECT_NE(tee->bodyDef.position.x, start.x);
            // A reset brings it back at the checkpoint.
            tee->Reset();
            step(200);
            ASSERT_TRUE(tee->body);
            EXPECT_NEAR(tee->body->GetPosition().x, 25.0f, 0.5f);
        }
        clearInputTables();
    }
}

TEST_F(ShowcaseBalls, TheBoulderRollsIntoTheCupAndWins) {
    menuLevelParameters().gameType = 1;
    load("Showcase Balls Rolling Stones");
    EXPECT_TRUE(errors.empty());
    ASSERT_EQ(TPlayerType::playerList().count(), 1);
    auto* stone = dynamic_cast<TRollingStones*>(TPlayerType::playerList().items().front());
    ASSERT_TRUE(stone && stone->body);
    // Rolled right along the tee, then let go down the slope into the cup.
    for (int i = 0; i < 900 && winners.empty(); ++i) {
        hold(inputRight, stone->body->GetPosition().x * 12.0f < 520.0f);
        step(1);
    }
    ASSERT_FALSE(winners.empty()) << "the boulder reached the cup";
    EXPECT_EQ(winners.front(), 1);
}

} // namespace
