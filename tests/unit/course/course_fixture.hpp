#pragma once
// The course as shipped, played headless: the course folder copied into a temporary program
// folder, a level loaded by the real level with its own settings file as the menu's level
// parameters, and scripts of moves played on it with injected controls and clock. The level's
// win is what the win box would be told.

#include "course_scripts.hpp"
#include "unit/level/shipped_levels.hpp"

#include "entities/entity_factory.hpp"
#include "shell/app/entity_types.hpp"
#include "unit/level/level_test_support.hpp"

#include "creatures/rabbit.hpp"
#include "entities/assets/catalogue_url.hpp"
#include "entities/assets/default_catalogues.hpp"
#include "entities/level_parameters.hpp"
#include "entities/team_table.hpp"
#include "menus/hud.hpp"
#include "players/menu_hooks.hpp"
#include "shell/core/random.hpp"
#include "platform/clock.hpp"
#include "platform/embedded_files.hpp"
#include "players/golf_ball_type.hpp"
#include "players/player.hpp"
#include "players/player_hooks.hpp"
#include "players/player_type.hpp"
#include "shell/input/input_tables.hpp"
#include "shell/tiles/tile_images.hpp"

#include <cmath>
#include <limits>

namespace course_test {

namespace fs = std::filesystem;

/// Milliseconds of one fixed step.
inline constexpr int kStepMs = 17;

class CourseFixture : public level_test::LevelTest {
  protected:
    platform::ManualClock clock{50000};
    std::vector<int> winners;
    int steps = 0;  ///< steps since the load
    int strokes = 0; ///< shots the script has played

    void SetUp() override {
        LevelTest::SetUp();
        level_test::prepareShippedLevels();
        level_test::prepareShippedLevelPlay(winners);
        // Capture the rabbit is won through the stroke display (the first player whose count
        // reaches the par value wins): the game's own rule, for that game type only, since the
        // other types draw their strokes on windows the headless fixture does not have.
        playerMenuHooks().refreshParGUI = [](int player, int strokes) {
            if (TLevel::getGAMEMODE() == TLevel::CAPTURE_THE_RABBIT) THud::refreshParGUI(player, strokes);
        };
        level_test::copyShippedLevel(folder.path(), kCourseFolder);
        TileImages::setDefaultSheet(nullptr);
    }
    void TearDown() override {
        playerMenuHooks().refreshParGUI = nullptr;
        TileImages::setDefaultSheet(nullptr);
        clearInputTables();
        resetTeamTable();
        LevelTest::TearDown();
    }

    /// The level's own settings as the menu's parameters, `players` players taking part, then
    /// the level.
    void loadCourseLevel(const std::string& name, int players = 1) {
        winners.clear();
        steps = 0;
        strokes = 0;
        // The creatures' random choices start alike at every load: a play-through is the same
        // whatever ran before it.
        seedRandom(1);
        ASSERT_TRUE(course::loadAsTheMenuDoes(name, players)) << name;
    }

    void step(int count = 1) {
        for (int i = 0; i < count; ++i) {
            clock.advance(kStepMs);
            TTween::UpdateAll();
            TLevel::Update();
            ++steps;
        }
    }

    bool won() const { return !winners.empty(); }

    static TPlayerType* player(int number) {
        for (TPlayerType* p : TPlayerType::playerList().items())
            if (p->getNumber() == number) return p;
        return nullptr;
    }

    static ControlTable& table(CourseMove::Control control) {
        switch (control) {
        case CourseMove::Up: return inputUp;
        case CourseMove::Down: return inputDown;
        case CourseMove::Left: return inputLeft;
        case CourseMove::Right: return inputRight;
        case CourseMove::Shot: return inputBtn0;
        case CourseMove::Jump: return inputBtn1;
        case CourseMove::Look: return inputBtn2;
        }
        return inputUp;
    }
    static void press(CourseMove::Control control, int number, bool down) {
        table(control)[static_cast<std::size_t>(number - 1)][kHeldColumn] = down ? 1 : 0;
    }

    /// The entity of `target` nearest to the player; null when there is none.
    static TB2Object* nearestTarget(TPlayerType& shooter, CourseMove::Target target) {
        if (target == CourseMove::Self) return &shooter;
        std::vector<TB2Object*> candidates;
        if (target == CourseMove::NearestBall)
            for (TGolfBallType* ball : TGolfBallType::golfBallList().items()) candidates.push_back(ball);
        else
            for (TRabbit* rabbit : TRabbit::rabbitList().items()) candidates.push_back(rabbit);
        TB2Object* best = nullptr;
        float bestDistance = std::numeric_limits<float>::max();
        for (TB2Object* candidate : candidates) {
            if (!candidate->body) continue;
            const float d = (candidate->body->GetPosition() - shooter.body->GetPosition()).LengthSquared();
            if (d < bestDistance) {
                bestDistance = d;
                best = candidate;
            }
        }
        return best;
    }

    static bool ballsAtRest() {
        for (TGolfBallType* ball : TGolfBallType::golfBallList().items())
            if (ball->body && ball->body->IsAwake() && ball->body->GetLinearVelocity().Length() > 0.05f) return false;
        return true;
    }

    /// Plays one move; a failed precondition (no such player, nothing to shoot) fails the test.
    void play(const CourseMove& move) {
        switch (move.kind) {
        case CourseMove::Wait:
            step(move.steps);
            return;
        case CourseMove::Settle:
            for (int i = 0; i < move.steps && !won() && !(i > 10 && ballsAtRest()); ++i) step();
            return;
        case CourseMove::Hold:
            press(move.control, move.player, true);
            step(move.steps);
            press(move.control, move.player, false);
            return;
        case CourseMove::WalkTo: {
            TPlayerType* walker = player(move.player);
            ASSERT_TRUE(walker && walker->body) << "no player " << move.player;
            const bool right = walker->body->GetPosition().x * 12.0f < move.x;
            const CourseMove::Control control = right ? CourseMove::Right : CourseMove::Left;
            press(control, move.player, true);
            for (int i = 0; i < move.steps && walker->body; ++i) {
                const float x = walker->body->GetPosition().x * 12.0f;
                if (right ? x >= move.x : x <= move.x) break;
                step();
            }
            press(control, move.player, false);
            return;
        }
        case CourseMove::Shoot: {
            auto* golfer = dynamic_cast<TPlayer*>(player(move.player));
            ASSERT_TRUE(golfer && golfer->body) << "no golfer " << move.player;
            TB2Object* target = nearestTarget(*golfer, move.target);
            ASSERT_TRUE(target) << "nothing to shoot";
            ASSERT_GE(move.power, 1);
            ASSERT_LE(move.power, 8);
            // The power tween stopped at the middle of the wanted eighth: the shot's power is
            // exactly power / 8 of the maximum, as a release at that moment gives.
            if (!golfer->powerTween) golfer->ResetPowerTween(0);
            golfer->powerTween->Stop();
            const float max = golfer->maxPower.Get();
            golfer->powerTween->setCurrentValue(max - (static_cast<float>(move.power) - 0.5f) * max / 8.0f);
            golfer->arcAngle = move.angle;
            golfer->shootObject(*target);
            ++strokes;
            step();
            return;
        }
        }
    }

    /// Plays the whole script, then steps until the level is won or `finalSteps` have passed.
    void playThrough(const CourseLevel& level) {
        for (const CourseMove& move : level.moves) {
            if (won()) break;
            play(move);
            if (::testing::Test::HasFatalFailure()) return;
        }
        for (int i = 0; i < level.finalSteps && !won(); ++i) step();
    }
};

} // namespace course_test
