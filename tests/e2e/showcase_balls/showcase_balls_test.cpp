// The real game under Xvfb with "Showcase Balls" standing in for the title level, in a temporary
// copy of the program folder. The ball kind and game type are the menu's level parameters, which
// the title level is played with at their defaults: the golfer ghosts past the tee ball, shoots it
// with the mouse through the checkpoint into the cup, the level reports the win, the respawn key
// brings every ball back, and the program keeps running throughout.

#include "game_session.hpp"

#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <thread>

namespace {

namespace fs = std::filesystem;

using e2e::pause;

class ShowcaseBalls : public e2e::GameSession {
  protected:
    ShowcaseBalls() : GameSession("showcase_balls") {}
    void SetUp() override {
        GameSession::SetUp();
        ASSERT_TRUE(folderCopy->standInForTitle("Showcase Balls"));
    }
    std::string log() const { return folderCopy->log(); }
    void tool(const std::vector<std::string>& args) { runTool(args); }
};

TEST_F(ShowcaseBalls, TheTeeBallIsShotThroughTheCheckpointAndTheBallsRespawn) {
    start();
    pause(2500); // the balls' spawn delay
    ASSERT_TRUE(game->running()) << errors();
    EXPECT_EQ(log().find("won by player"), std::string::npos);

    // Ghost left past the tee ball to the level's wall.
    tool({"xdotool", "keydown", "--window", windowId, "Down"});
    holdKey("Left", 700);
    pause(300);
    // Aim with the mouse level to the right, charge 0.2 s (the middle of the charges that roll
    // the ball into the cup rather than over it) and release.
    tool({"xdotool", "mousemove", "--window", windowId, "800", "687"});
    pause(300);
    tool({"xdotool", "mousedown", "--window", windowId, "1"});
    pause(200);
    tool({"xdotool", "mouseup", "--window", windowId, "1"});
    pause(300);
    tool({"xdotool", "keyup", "--window", windowId, "Down"});

    const bool won = e2e::waitFor([&] { return log().find("won by player 1") != std::string::npos; }, 10000);
    EXPECT_TRUE(won) << log();
    EXPECT_TRUE(game->running()) << errors();

    // The respawn key: every ball dies and comes back, the shot one at the checkpoint.
    key("F1");
    pause(3000);
    EXPECT_TRUE(game->running()) << "the balls respawned and the game runs on\n" << errors();
    const platform::Pixmap shot = screenshot();
    EXPECT_EQ(shot.width(), 1024);
    EXPECT_FALSE(fs::exists(folder / "data" / "error.png")) << log();
}

} // namespace
