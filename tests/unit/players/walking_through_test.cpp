// A real golfer walking on a real world through what lies on the floor: it walks along a pool's
// floor and out of the water, deep or shallow, and a jumper flush with the floor or resting on
// it launches it when it walks onto the pad.
#include "players_fixture.hpp"

#include "mechanisms/jumper.hpp"
#include "props/water.hpp"

#include <algorithm>

namespace players_test {
namespace {

class WalkingThrough : public PlayersTest {
  protected:
    static constexpr float FLOOR_Y = 500.0f; ///< top of the floor, pixels

    void SetUp() override {
        PlayersTest::SetUp();
        ground(b2Vec2(1000.0f, FLOOR_Y + 100.0f), b2Vec2(1500.0f, 100.0f));
    }

    /// A golfer standing on the floor at `x`, walking right from now on.
    std::shared_ptr<TPlayer> walkerAt(float x) {
        auto golfer = player(1, b2Vec2(x, FLOOR_Y - 33.0f));
        step(20); // settled on the floor
        hold(inputRight, 1, true);
        return golfer;
    }

    static float xPx(const TPlayer& p) { return p.body->GetPosition().x * 12.0f; }
    static float yPx(const TPlayer& p) { return -p.body->GetPosition().y * 12.0f; }
};

TEST_F(WalkingThrough, AGolferWalksAlongAPoolFloorAndOutOfTheWater) {
    const struct {
        const char* what;
        float depthPx;
    } pools[] = {{"deep", 200.0f}, {"shallow", 40.0f}};
    for (const auto& pool : pools) {
        SCOPED_TRACE(pool.what);
        // 400 pixels of water on the floor, from x 400 to 800.
        const b2Vec2 centre(600.0f, FLOOR_Y - pool.depthPx / 2.0f);
        const b2Vec2 size(400.0f, pool.depthPx);
        auto water = TWater::Create(nullptr, &centre, &size);
        ASSERT_TRUE(water);
        auto golfer = walkerAt(500.0f);
        int steps = 0;
        while (steps < 600 && xPx(*golfer) < 850.0f) {
            step();
            ++steps;
        }
        EXPECT_GT(xPx(*golfer), 850.0f) << "walked out of the water in " << steps << " steps";
        EXPECT_NEAR(yPx(*golfer), FLOOR_Y - 33.0f, 6.0f) << "along the floor";
        hold(inputRight, 1, false);
        golfer->Remove();
        water->Remove();
        step();
    }
}

TEST_F(WalkingThrough, AJumperOnTheFloorLaunchesAGolferWalkingOverIt) {
    const struct {
        const char* what;
        float centreY; ///< of the pad's 17-pixel box
    } pads[] = {{"flush with the floor", FLOOR_Y + 8.5f}, {"resting on the floor", FLOOR_Y - 8.5f}};
    for (const auto& pad : pads) {
        SCOPED_TRACE(pad.what);
        const b2Vec2 at(700.0f, pad.centreY);
        auto jumper = TJumper::Create(nullptr, &at);
        ASSERT_TRUE(jumper);
        auto golfer = walkerAt(580.0f);
        const float standing = yPx(*golfer);
        // The highest point before the golfer, once off the floor, first comes down again: the
        // floor under it when the pad throws it must not take the throw back.
        float highest = standing;
        for (int i = 0; i < 90; ++i) {
            step();
            const float y = yPx(*golfer);
            if (highest < standing - 1.0f && y > highest + 0.01f) break;
            highest = std::min(highest, y);
        }
        // 50 m/s up against 1.25 times the level's gravity rises about 125 pixels.
        EXPECT_GT(standing - highest, 80.0f) << "launched in one go, not a hop";
        hold(inputRight, 1, false);
        golfer->Remove();
        jumper->Remove();
        step();
    }
}

} // namespace
} // namespace players_test
