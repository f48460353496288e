// Falling platforms with an injected clock on a real world: the countdown while touched, the
// fall, the hit sound, the reappearance at the starting place, the trigger protocol (held
// buttons rebuild the body only on a change), density 0, and the dot-count frame with its
// guards.
#include "mechanisms/falling_platform.hpp"

#include "entities/object_kind.hpp"
#include "entities/tweens/tween.hpp"
#include "platform/clock.hpp"
#include "support/entity_world.hpp"
#include "unit/mechanisms/mechanism_test_support.hpp"

#include <box2d/b2_fixture.h>

#include <string>
#include <vector>

namespace {

using entity_world::EntityWorldTest;
using mechanism_test::boxAt;

class FallingPlatformTest : public EntityWorldTest {
  protected:
    static void SetUpTestSuite() { loadBuiltIns({"Rock 1", "Dot Count"}, {"Rock Falling", "Rock Collapse"}); }

    static std::shared_ptr<TFallingPlatform> platformAt(b2Vec2 px = {300, 300}) {
        return TFallingPlatform::Create(nullptr, &px);
    }

    // Level steps of 16 ms each.
    void tick(int count = 1) {
        for (int i = 0; i < count; ++i) {
            clock.advance(16);
            TTween::UpdateAll();
            step();
        }
    }

    platform::ManualClock clock{1000};
};

TEST_F(FallingPlatformTest, CountsDownWhileTouchedThenFallsAndComesBack) {
    auto p = platformAt();
    ASSERT_TRUE(p);
    EXPECT_EQ(p->OType, OTYPE_FALLING_PLATFORM);
    EXPECT_TRUE(p->isStanding());
    EXPECT_EQ(p->fallingTime, 1000);
    EXPECT_EQ(p->returnDotCountFrame(), 2) << "untouched: the last dot frame";
    const b2Vec2 start = p->GetBody()->GetPosition();
    // A static crate on the floor for it to land on.
    mechanism_test::Probe::Settings floor;
    floor.kind = OTYPE_CUBE;
    floor.positionPx = {300, 560};
    floor.halfPx = 30;
    floor.bodyDensity = 0;
    auto ground = mechanism_test::Probe::Create(floor);

    tick(30);
    EXPECT_EQ(p->fallingTime, 1000) << "nothing touched it yet";
    auto crate = boxAt({300, 276}, OTYPE_CUBE, 6);
    tick(30);
    EXPECT_TRUE(p->isStanding());
    EXPECT_LT(p->fallingTime, 1000);
    EXPECT_GT(p->fallingTime, 400);
    const int frameMidway = p->returnDotCountFrame();
    EXPECT_LT(frameMidway, 2);
    tick(40);
    EXPECT_FALSE(p->isStanding()) << "fell after about a second of contact";
    EXPECT_EQ(p->fallingTime, 0);
    EXPECT_EQ(p->GetBody()->GetType(), b2_dynamicBody);
    EXPECT_FLOAT_EQ(p->GetShape()->GetDensity(), 1.5f);

    // It falls onto the crate below, hard enough for the hit sound.
    tick(60);
    EXPECT_LT(p->GetBody()->GetPosition().y, start.y - 10.0f);
    EXPECT_EQ(p->hitAudio.isPlaying(), 1);

    // 5000 ms after the fall it is back, standing at its starting place with a full countdown.
    tick(260);
    EXPECT_TRUE(p->isStanding());
    EXPECT_EQ(p->collapsingAudio.isPlaying(), 1);
    EXPECT_NEAR(p->GetBody()->GetPosition().x, start.x, 1e-4f);
    EXPECT_NEAR(p->GetBody()->GetPosition().y, start.y, 1e-4f);
    EXPECT_EQ(p->fallingTime, 1000);
}

TEST_F(FallingPlatformTest, WithoutContinuousContactOneTouchIsEnough) {
    auto p = platformAt();
    p->isTouching = 1; // a ball that bounced off once
    tick(70);
    EXPECT_FALSE(p->isStanding());
}

TEST_F(FallingPlatformTest, AnUntouchedCountdownDoesNotRun) {
    auto p = platformAt();
    tick(3);
    p->isTouching = 1;
    tick(10);
    const int left = p->fallingTime;
    EXPECT_LT(left, 1000);
    p->isTouching = 0; // what drawing does each frame with continuous contact
    tick(10);
    EXPECT_EQ(p->fallingTime, left);
}

TEST_F(FallingPlatformTest, TriggerProtocol) {
    struct Case {
        std::string what;
        float densityWhileFalling;
        std::string calls;
        bool standing;
        int rebuilds; // bodies made after the first
    };
    const std::vector<Case> cases{
        {"press: falls at once", 1.5f, "t", false, 1},
        {"held: rebuilt once only", 1.5f, "ttttt", false, 1},
        {"release: back at once", 1.5f, "tttu", true, 2},
        {"repeated release", 1.5f, "tuuu", true, 2},
        {"release without a fall does nothing", 1.5f, "uu", true, 0},
        {"density 0: press and hold rebuild nothing", 0.0f, "tttt", true, 0},
        {"density 0: press and release", 0.0f, "tutu", true, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto p = platformAt();
        p->densityWhileFalling.Set(c.densityWhileFalling);
        p->Init();
        int rebuilds = 0;
        b2Body* last = p->GetBody();
        for (char call : c.calls) {
            if (call == 't') p->trigger();
            if (call == 'u') p->unTrigger();
            tick();
            if (p->GetBody() != last) ++rebuilds;
            last = p->GetBody();
        }
        EXPECT_EQ(p->isStanding(), c.standing);
        EXPECT_EQ(rebuilds, c.rebuilds);
        TB2Object::removeAll();
        step();
    }
}

TEST_F(FallingPlatformTest, DensityZeroHasNoCountdownNorTimedReturn) {
    auto p = platformAt();
    p->densityWhileFalling.Set(0.0f);
    p->Init();
    EXPECT_EQ(p->fallingTime, 0);
    auto crate = boxAt({300, 276}, OTYPE_CUBE, 6);
    tick(200);
    EXPECT_TRUE(p->isStanding());
}

TEST_F(FallingPlatformTest, DotCountFrameGuards) {
    auto p = platformAt();
    struct Case {
        int timeBeforeFalling;
        int fallingTime;
        int frame;
    };
    for (const Case c : std::vector<Case>{{1000, 1000, 2},
                                          {1000, 999, 2},
                                          {1000, 500, 1},
                                          {1000, 1, 0},
                                          {1000, 0, 0},
                                          {1000, -50, 0},
                                          {0, 0, 0},
                                          {0, 300, 0}}) {
        SCOPED_TRACE(std::to_string(c.timeBeforeFalling) + " " + std::to_string(c.fallingTime));
        p->timeBeforeFalling.Set(c.timeBeforeFalling);
        p->fallingTime = c.fallingTime;
        EXPECT_EQ(p->returnDotCountFrame(), c.frame);
    }
    // A skin without frames gives frame 0, never -1.
    p->dotCountSkin.skin.reset();
    p->dotCountSkin.Set("no such skin");
    p->dotCountSkin.skin.reset();
    p->timeBeforeFalling.Set(1000);
    p->fallingTime = 1000;
    EXPECT_EQ(p->returnDotCountFrame(), 0);
}

} // namespace
