// The real game under Xvfb with "Showcase Mechanisms 2" standing in for the title level, in a
// temporary copy of the program folder: every mechanism of the level is read (no element is
// unknown), the turbine keeps turning, the teleported ball keeps dying and coming back, and after
// several seconds of all of it the game still runs without an error.

#include "game_session.hpp"

#include "platform/gfx/pixmap.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

namespace {

namespace fs = std::filesystem;

class ShowcaseMechanisms2 : public e2e::GameSession {
  protected:
    ShowcaseMechanisms2() : GameSession("mechanisms2") {}
    void SetUp() override {
        GameSession::SetUp();
        ASSERT_TRUE(folderCopy->standInForTitle("Showcase Mechanisms 2"));
    }
    std::string log() const { return folderCopy->log(); }
};

// Mean channel difference of a rectangle between two screenshots.
double changed(const platform::Pixmap& a, const platform::Pixmap& b, int x0, int y0, int w, int h) {
    double sum = 0;
    for (int y = y0; y < y0 + h; ++y)
        for (int x = x0; x < x0 + w; ++x) {
            const std::uint32_t p = a.readPixel(x, y);
            const std::uint32_t q = b.readPixel(x, y);
            for (int shift : {0, 8, 16})
                sum += std::abs(static_cast<int>((p >> shift) & 255) - static_cast<int>((q >> shift) & 255));
        }
    return sum / (3.0 * w * h);
}

TEST_F(ShowcaseMechanisms2, TheMechanismsRunAndTheGameKeepsRunning) {
    start();
    e2e::pause(3000);
    // The turbine's blades sweep the square around its hub. Its three blades look the same
    // every third of a turn (1.33 s at 90 degrees a second), and on a loaded machine the frames
    // two screenshots capture can lie about that far apart (the first save also loads the image
    // library), so pairs are taken until one shows the blades moving, for a few seconds at most.
    double sweep = 0;
    for (int pair = 0; pair < 6 && sweep <= 0.5; ++pair) {
        const platform::Pixmap first = screenshot();
        e2e::pause(700);
        const platform::Pixmap second = screenshot();
        ASSERT_EQ(first.width(), 1024);
        ASSERT_EQ(second.width(), 1024);
        sweep = std::max(sweep, changed(first, second, 620, 180, 200, 200));
    }
    const std::string context = "\n" + log();
    EXPECT_GT(sweep, 0.5) << "the turbine turns" << context;
    e2e::pause(3000);
    EXPECT_TRUE(game->running()) << "the game keeps running" << context;
    EXPECT_EQ(log().find("Unknown entity element"), std::string::npos) << context;
    EXPECT_FALSE(fs::exists(folder / "data" / "error.png")) << "the showcase runs without errors" << context;
}

} // namespace
