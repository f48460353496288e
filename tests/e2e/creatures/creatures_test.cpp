// The real game under Xvfb with "Showcase Creatures" standing in for the title level, in a
// temporary copy of the program folder: bunnies, a snail and a rabbit on a meadow with a step, a
// cliff and a pond, birds above, fish in the pond, a golfer and balls. The golfer shoots a ball
// among them; for 30 seconds the program keeps running and the creatures move.

#include "game_session.hpp"

#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <thread>

namespace {

namespace fs = std::filesystem;
using e2e::average;
using e2e::Rgb;

using e2e::pause;

// Mean channel difference of one rectangle of two screenshots.
double regionDifference(const platform::Pixmap& a, const platform::Pixmap& b, int x0, int y0, int w, int h) {
    double sum = 0.0;
    for (int y = y0; y < y0 + h; ++y)
        for (int x = x0; x < x0 + w; ++x) {
            const std::uint32_t p = a.readPixel(x, y);
            const std::uint32_t q = b.readPixel(x, y);
            for (int shift : {0, 8, 16})
                sum += std::abs(static_cast<int>((p >> shift) & 255) - static_cast<int>((q >> shift) & 255));
        }
    return sum / (3.0 * w * h);
}

class CreaturesShowcase : public e2e::GameSession {
  protected:
    CreaturesShowcase() : GameSession("creatures") {}
    void SetUp() override {
        GameSession::SetUp();
        ASSERT_TRUE(folderCopy->standInForTitle("Showcase Creatures"));
    }
    std::string log() const { return folderCopy->log(); }
};

TEST_F(CreaturesShowcase, TheCreaturesLiveForThirtySecondsAroundAShotBall) {
    start();
    const platform::Pixmap first = screenshot();
    ASSERT_EQ(first.width(), 1024);

    // Aim with the mouse to the right at the golfer's height and shoot a short charge: the ball
    // flies among the bunnies on the step.
    runTool({"xdotool", "mousemove", "--window", windowId, "800", "560"});
    pause(300);
    runTool({"xdotool", "mousedown", "--window", windowId, "1"});
    pause(250);
    runTool({"xdotool", "mouseup", "--window", windowId, "1"});

    // Thirty seconds of life, looked at every five.
    platform::Pixmap previous = first;
    double skyChanges = 0.0;
    double groundChanges = 0.0;
    for (int look = 0; look < 6; ++look) {
        pause(5000);
        ASSERT_TRUE(game->running()) << "after " << (look + 1) * 5 << " s\n" << log() << errors();
        const platform::Pixmap shot = screenshot();
        // The birds are the only things in the sky; the walkers and the fish live below it.
        skyChanges += regionDifference(previous, shot, 0, 100, 1024, 380);
        groundChanges += regionDifference(previous, shot, 0, 500, 1024, 230);
        previous = shot;
    }
    EXPECT_GT(skyChanges, 0.05) << "the birds fly";
    EXPECT_GT(groundChanges, 0.05) << "the walkers and the fish move";
    EXPECT_TRUE(game->running());
    EXPECT_FALSE(fs::exists(folder / "data" / "error.png")) << log();
}

} // namespace
