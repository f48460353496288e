#pragma once
// A real physics world with the level's gravity, the built-in skins, an injected clock and the
// input tables, stepped as the level steps it: tweens, physics, contact delivery, entity updates,
// deferred destruction. Players, balls, holes and targets are made through their own creation.

#include "entities/assets/catalogue_url.hpp"
#include "unit/level/shipped_levels.hpp"
#include "entities/assets/default_catalogues.hpp"
#include "entities/assets/skin_editor.hpp"
#include "entities/b2_object.hpp"
#include "entities/entities_file.hpp"
#include "entities/entity_context.hpp"
#include "entities/entity_factory.hpp"
#include "entities/level_parameters.hpp"
#include "entities/team_table.hpp"
#include "entities/tweens/tween.hpp"
#include "platform/clock.hpp"
#include "platform/embedded_files.hpp"
#include "players/goal_rule.hpp"
#include "players/golf_ball.hpp"
#include "players/golf_hole.hpp"
#include "players/player.hpp"
#include "players/player_hooks.hpp"
#include "players/round_target.hpp"
#include "players/starting_point.hpp"
#include "shell/app/entity_types.hpp"
#include "shell/input/control_hooks.hpp"
#include "shell/input/input_tables.hpp"
#include "shell/level/level.hpp"
#include "shell/level/level_hooks.hpp"
#include "shell/physics/body_destructor.hpp"
#include "shell/physics/contact_point.hpp"
#include "shell/physics/joint_destructor.hpp"
#include "shell/physics/physics_builders.hpp"
#include "shell/physics/physics_world.hpp"
#include "shell/tiles/layer.hpp"

#include "support/temp_folder.hpp"

#include <box2d/box2d.h>
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace players_test {

/// Milliseconds per fixed step, rounded as the tests' clock advances.
inline constexpr int STEP_MS = 17;

class PlayersTest : public ::testing::Test {
  protected:
    platform::ManualClock clock{100000};
    std::unique_ptr<PhysicsWorld> world;
    TLayer layer;
    std::unique_ptr<TLevel> level; ///< the level whose `gameWin` the goals call
    std::vector<int> winners;      ///< every `gameWin` the level asked the win box for

    void SetUp() override {
        level_test::prepareShippedLevels();
        registerPlayerTypes();
        TB2Object::removeAll();
        TB2Object::releaseRemoved();
        TTween::removeAll();
        levelHooks() = LevelHooks{};
        controlHooks() = ControlHooks{};
        menuLevelParameters() = LevelParameters{};
        resetTeamTable();
        for (int number = 1; number <= 4; ++number)
            setPlayerName(number, "");
        clearInputTables();
        analogAim.fill(kNoAnalogAim); // no stick aims in these tests
        entityContext() = EntityContext{};
        level = std::make_unique<TLevel>();
        TLevel::Init();
        world = std::make_unique<PhysicsWorld>(4000.0f, 2000.0f);
        PhysicsWorld::setMain(world.get());
        layer.GravityY = -96.0f;
        layer.maxLevelW = 4000;
        layer.maxLevelH = 2000;
        entityContext().mainLayer = &layer;
        connectPlayerHooks();
        levelHooks().showWinBox = [this](int winner) {
            winners.push_back(winner);
            return 1;
        };
    }

    void TearDown() override {
        TB2Object::removeAll();
        TJointDestructor::Validate();
        TBodyDestructor::Validate();
        TB2Object::releaseRemoved();
        TTween::removeAll();
        level.reset();
        world.reset();
        PhysicsWorld::setMain(nullptr);
        entityContext() = EntityContext{};
        levelHooks() = LevelHooks{};
        controlHooks() = ControlHooks{};
        menuLevelParameters() = LevelParameters{};
        resetTeamTable();
        clearInputTables();
    }

    /// One fixed step as the level runs it.
    void step(int count = 1) {
        for (int i = 0; i < count; ++i) {
            clock.advance(STEP_MS);
            TTween::UpdateAll();
            world->step(1.0f / 60.0f, 10, 8);
            world->deliverContacts();
            TB2Object::UpdateAll();
            TJointDestructor::Validate();
            TBodyDestructor::Validate();
            TB2Object::releaseRemoved();
        }
    }

    /// Static level ground (the world's own body, like tile collision): a box, pixels.
    b2Body* ground(b2Vec2 centrePx, b2Vec2 halfPx, float angleDeg = 0.0f) {
        return createTileBody(world->world(), centrePx, angleDeg, {}, halfPx, 0.0f, {}, 0.0f, 0.5f, 0.0f,
                              0.0f, 0.0f, 0xFFFF, 0, 0xFFFF);
    }

    /// A keyboard player (input type 0) at `positionPx`.
    std::shared_ptr<TPlayer> player(int number, b2Vec2 positionPx) {
        controlType[static_cast<std::size_t>(number - 1)] = 0;
        return TPlayer::Create(nullptr, number, &positionPx);
    }

    /// A ball present at once (no spawn delay) at `positionPx`.
    std::shared_ptr<TGolfBall> ball(b2Vec2 positionPx, bool forceEnable = true) {
        auto made = TGolfBall::Create(nullptr, &positionPx);
        if (made && forceEnable) {
            made->forceEnable.Set(1);
            TTween::removeTarget(made.get()); // the spawn tween of a ball made before the flag
        }
        return made;
    }

    /// A ball of kind `T` present at once at `positionPx`, made as its `Create` makes it.
    template <typename T> std::shared_ptr<T> ballOf(b2Vec2 positionPx) {
        TGolfBallType::registerType();
        auto made = TB2Object::createEntity<T>(nullptr, [positionPx](T& b) {
            b.Pos.Set(positionPx);
            b.forceEnable.Set(1);
        });
        if (made) TGolfBallType::golfBallList().append(made);
        return made;
    }

    static void hold(ControlTable& table, int number, bool down) {
        table[static_cast<std::size_t>(number - 1)][kHeldColumn] = down ? 1 : 0;
    }

    static bool finite(b2Vec2 v) { return std::isfinite(v.x) && std::isfinite(v.y); }
};

/// A ball kind that records the names of the sounds it plays instead of playing them.
template <typename Base> class Listening : public Base {
  public:
    std::vector<std::string> played;
    int count(const std::string& sound) const {
        int n = 0;
        for (const std::string& p : played)
            n += p == sound ? 1 : 0;
        return n;
    }

  protected:
    void playSound(T_Audio& audio) override { played.push_back(audio.audioName()); }
};

/// The entities file: save, load into an empty level, save again.
class FilesTest : public PlayersTest {
  protected:
    TempFolder folder;

    std::string read(const std::string& name) {
        std::ifstream in(folder.path() / name);
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }

    // Saves every entity, reloads the file into an empty level and saves again.
    void expectRoundTrip(const std::string& what) {
        const std::string first = (folder.path() / "first.xml").string();
        const std::string second = (folder.path() / "second.xml").string();
        ASSERT_EQ(EntitiesFile::saveEntities(first), 1);
        TB2Object::removeAll();
        TB2Object::releaseRemoved();
        ASSERT_EQ(EntitiesFile::loadEntities(layer, first), 1);
        ASSERT_EQ(EntitiesFile::saveEntities(second), 1);
        EXPECT_EQ(read("first.xml"), read("second.xml")) << what;
    }
};

} // namespace players_test
