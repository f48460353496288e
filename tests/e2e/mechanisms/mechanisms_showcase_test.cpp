// The real game under Xvfb with "Showcase Mechanisms 1" standing in for the title level, in a
// temporary copy of the program folder: a player, a ball course over a treadmill, a spring pad
// and a round bumper, one-sided and falling platforms, a sticky block, a kill block moving up
// and down, and a push block that a crate on a trigger button keeps running. The game runs on
// without an error, and both blocks are seen moving.

#include "game_session.hpp"

#include "platform/gfx/pixmap.hpp"

#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <thread>
#include <vector>

namespace {

namespace fs = std::filesystem;
using e2e::difference;

class MechanismsShowcase : public e2e::GameSession {
  protected:
    MechanismsShowcase() : GameSession("mechanisms") {}
    void SetUp() override {
        GameSession::SetUp();
        ASSERT_TRUE(folderCopy->standInForTitle("Showcase Mechanisms 1"));
    }
};

struct Region {
    const char* what;
    int x, y, w, h;
};

TEST_F(MechanismsShowcase, RunsWithAPlayerAndTheBlocksMove) {
    start();
    // The kill block's column and the lift's column: nothing else passes through them.
    const std::vector<Region> blocks{{"kill block", 822, 440, 76, 170},
                                     {"push block on the button", 908, 520, 104, 130}};
    std::vector<platform::Pixmap> shots;
    // The ramps wait a second, then run two seconds each way: look every 400 ms for 6 seconds.
    for (int look = 0; look < 15; ++look) {
        shots.push_back(screenshot());
        std::this_thread::sleep_for(std::chrono::milliseconds(400));
    }
    ASSERT_EQ(shots.front().width(), 1024);
    const std::string context = "\n" + folderCopy->log();
    for (const Region& r : blocks) {
        double largest = 0.0;
        for (std::size_t i = 1; i < shots.size(); ++i) {
            const platform::Pixmap a = shots[i - 1].copyRect(r.x, r.y, r.w, r.h);
            const platform::Pixmap b = shots[i].copyRect(r.x, r.y, r.w, r.h);
            largest = std::max(largest, difference(a, b));
        }
        EXPECT_GT(largest, 3.0) << r.what << " moves" << context;
    }
    EXPECT_TRUE(game->running()) << "still running" << context;
    EXPECT_FALSE(fs::exists(folder / "data" / "error.png")) << "no error" << context;
}

} // namespace
