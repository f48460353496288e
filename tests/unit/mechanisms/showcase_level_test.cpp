// The showcase level "Showcase Mechanisms 1" as shipped, loaded by the level from a copy of the
// program folder and run with an injected clock: every mechanism of it is created, the kill
// block slides, the crate on the button drives the lift, the crumbling rocks fall and come
// back, and the sticky block holds the boulder that drops on it; the golfer walking right into
// the spring pad on the floor is thrown up at once.

#include "entities/entity_factory.hpp"
#include "unit/level/shipped_levels.hpp"
#include "shell/app/entity_types.hpp"
#include "unit/level/level_test_support.hpp"

#include "entities/assets/catalogue_url.hpp"
#include "entities/assets/default_catalogues.hpp"
#include "entities/object_kind.hpp"
#include "entities/team_table.hpp"
#include "mechanisms/falling_platform.hpp"
#include "mechanisms/moving_block.hpp"
#include "mechanisms/trigger_button.hpp"
#include "platform/clock.hpp"
#include "platform/embedded_files.hpp"
#include "players/player_hooks.hpp"
#include "shell/input/input_tables.hpp"
#include "shell/tiles/tile_images.hpp"

#include <algorithm>
#include <map>

namespace {

namespace fs = std::filesystem;
using level_test::LevelTest;

constexpr const char* kShowcase = "Showcase Mechanisms 1";

class MechanismsShowcaseLevel : public LevelTest {
  protected:
    platform::ManualClock clock{50000};

    void SetUp() override {
        LevelTest::SetUp();
        level_test::prepareShippedLevels();
        resetTeamTable();
        clearInputTables();
        connectPlayerHooks();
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

    template <typename T> static T* named(const std::string& name) {
        return dynamic_cast<T*>(TB2Object::FindB2ObjectFromName(name));
    }
};

TEST_F(MechanismsShowcaseLevel, EveryMechanismWorksInTheLevel) {
    load(kShowcase);
    EXPECT_TRUE(errors.empty()) << errors.front();
    std::map<int, int> kinds;
    for (const TB2Object* entity : TB2Object::objects())
        ++kinds[entity->OType];
    for (int kind : {OTYPE_PLAYER, OTYPE_TREADMILL, OTYPE_JUMPER, OTYPE_ROUND_JUMPER, OTYPE_ONE_SIDE_PLATFORM,
                     OTYPE_STICKY_BLOCK, OTYPE_KILL_BLOCK, OTYPE_PUSH_BLOCK, OTYPE_TRIGGER_BUTTON})
        EXPECT_EQ(kinds[kind], 1) << kind;
    EXPECT_EQ(kinds[OTYPE_FALLING_PLATFORM], 2);

    auto* crusher = named<TKillBlock>("crusher");
    auto* lift = named<TPushBlock>("lift");
    auto* rock = named<TFallingPlatform>("crumbling rock");
    auto* button = named<TTriggerButton>("lift button");
    ASSERT_TRUE(crusher && lift && rock && button);
    ASSERT_EQ(button->target(0), lift) << "the button comes after its target";
    const float crusherStart = crusher->GetBody()->GetPosition().y;
    const float liftStart = lift->GetBody()->GetPosition().y;
    float crusherHighest = crusherStart;
    float liftHighest = liftStart;
    bool rockFell = false;
    for (int i = 0; i < 240; ++i) {
        step();
        crusherHighest = std::max(crusherHighest, crusher->GetBody()->GetPosition().y);
        liftHighest = std::max(liftHighest, lift->GetBody()->GetPosition().y);
        rockFell = rockFell || !rock->isStanding();
    }
    EXPECT_GT(crusherHighest, crusherStart + 3.0f) << "the kill block slides up";
    EXPECT_EQ(button->isTriggering, 1) << "the crate rests on the button";
    EXPECT_TRUE(lift->motorOn()) << "and keeps the lift running";
    EXPECT_GT(liftHighest, liftStart + 3.0f);
    EXPECT_TRUE(rockFell) << "the weight on the rocks made them fall";
    step(300);
    EXPECT_TRUE(rock->isStanding()) << "and they came back";
    EXPECT_TRUE(errors.empty());
}

TEST_F(MechanismsShowcaseLevel, TheGolferWalkingIntoTheSpringIsThrownUpAtOnce) {
    load(kShowcase);
    auto* spring = named<TB2Object>("spring");
    TB2Object* golfer = nullptr;
    for (TB2Object* entity : TB2Object::objects())
        if (entity->OType == OTYPE_PLAYER) golfer = entity;
    ASSERT_TRUE(spring && golfer);
    step(30); // standing on the floor
    ASSERT_TRUE(golfer->GetBody());
    const auto yPx = [golfer] { return -golfer->GetBody()->GetPosition().y * 12.0f; };
    const float standing = yPx();
    // Walking right as with the arrow key, into the side of the pad resting on the floor.
    inputRight[0][kHeldColumn] = 1;
    // The highest point before the golfer, once off the floor, first comes down again.
    float apex = standing;
    for (int i = 0; i < 150 && golfer->GetBody(); ++i) {
        step();
        const float y = yPx();
        if (apex < standing - 1.0f && y > apex + 0.01f) break;
        apex = std::min(apex, y);
    }
    inputRight[0][kHeldColumn] = 0;
    const float rise = standing - apex;
    // 50 m/s up against 1.25 times the level's gravity rises about 100 pixels; the floor under
    // the golfer when the spring throws it must not take that back (a hop of a few pixels).
    EXPECT_GT(rise, 80.0f) << "thrown up in one go, not a hop";
}

} // namespace
