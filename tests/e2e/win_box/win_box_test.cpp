// The real game under Xvfb with "Showcase Win Box" standing in for the title level: player 1
// shoots the ball into the hole with injected keys and mouse, the win box opens over the level,
// the save game records the level this one unlocks, and the next-level button leads on to the
// next level (the box closes with the load).

#include "game_session.hpp"

#include "platform/gfx/pixmap.hpp"

#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <string>
#include <thread>

namespace {

namespace fs = std::filesystem;
using e2e::average;
using e2e::readFile;
using e2e::Rgb;
using e2e::waitFor;

using e2e::pause;

// The win box's place on a 1024 x 768 screen (400 x 300, centred) and its next-level button.
constexpr int kBoxX = 312, kBoxY = 234, kBoxW = 400, kBoxH = 300;
constexpr int kNextX = kBoxX + kBoxW - 75, kNextY = kBoxY + kBoxH - 50;

double colourDistance(const Rgb& a, const Rgb& b) {
    return std::fabs(a.r - b.r) + std::fabs(a.g - b.g) + std::fabs(a.b - b.b);
}

class WinBox : public e2e::GameSession {
  protected:
    WinBox() : GameSession("win_box") {}
    void SetUp() override {
        GameSession::SetUp();
        ASSERT_TRUE(folderCopy->standInForTitle("Showcase Win Box"));
    }
    std::string log() const { return folderCopy->log(); }
    std::string saveGame() const { return readFile(folder / "data" / "savegame.xml"); }
    void tool(const std::vector<std::string>& args) { runTool(args); }
    // The centre of the box's picture, away from its texts and buttons.
    static Rgb boxArea(const platform::Pixmap& shot) {
        return average(shot, kBoxX + 40, kBoxY + 190, 320, 40);
    }
};

TEST_F(WinBox, ASunkBallOpensTheWinBoxAndNextLevelLeadsOnWithTheUnlockSaved) {
    start();
    pause(2000); // the ball's spawn delay
    const platform::Pixmap before = screenshot();
    EXPECT_FALSE(fs::exists(folder / "data" / "savegame.xml"));

    shootTheShowcaseTeeBall();

    ASSERT_TRUE(waitFor([&] { return log().find("won by player 1") != std::string::npos; }, 8000)) << log();
    // Winning with the level's own parameters records the level it unlocks.
    ASSERT_TRUE(
        waitFor([&] { return saveGame().find("unlock=\"Showcase Ground\"") != std::string::npos; }, 3000))
        << saveGame();
    pause(500);
    const platform::Pixmap open = screenshot();
    const double boxShown = colourDistance(boxArea(open), boxArea(before));
    EXPECT_GT(boxShown, 30.0) << "the win box's picture covers the level";

    // The next-level button: the loader fades out, loads the next level and fades in.
    tool({"xdotool", "mousemove", "--window", windowId, std::to_string(kNextX), std::to_string(kNextY)});
    pause(300);
    tool({"xdotool", "click", "--window", windowId, "1"});
    pause(1000 + 3000);
    ASSERT_TRUE(game->running()) << errors();
    const platform::Pixmap next = screenshot();
    EXPECT_LT(colourDistance(boxArea(next), boxArea(before)), boxShown / 2.0)
        << "the box closed with the load of the next level";
    EXPECT_NE(saveGame().find("unlock=\"Showcase Ground\""), std::string::npos) << "the record stays";
    EXPECT_FALSE(fs::exists(folder / "data" / "error.png")) << log();
}

} // namespace
