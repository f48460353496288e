// The real game under Xvfb plays the course the way a player starts it: from the title level,
// Escape opens the menu, the level panel's list offers "Kelvoran Course" and its start button
// loads the hub; the golfer walks right into box 01, reads in the greeting bubble how the mouse
// aims and charges, sinks the ball of the first hole with the mouse and the shot button, takes
// the win box's next-level button to the second hole, carries the ball over its pond, and the
// save game records the unlocks of holes 02 and 03.

#include "game_session.hpp"

#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <thread>

namespace {

namespace fs = std::filesystem;
using e2e::readFile;
using e2e::waitFor;

using e2e::pause;

constexpr const char* kCourse = "Kelvoran Course";

// The win box's next-level button on a 1024 x 768 screen (box 400 x 300, centred).
constexpr int kNextX = 312 + 400 - 75, kNextY = 234 + 300 - 50;
// A level's fade-out, load and fade-in after a box or a button asked for it, then the golf
// ball's spawn delay, with room to spare: the level tells nothing in the log when it is ready.
constexpr int kLevelReadyMs = 1000 + 1500 + e2e::kFadeInMs + 2000 + 700;

// One hole and the shot that wins it. The hole's greeting bubble opens at the start and keeps
// the mouse from the game until it is clicked away (at bubbleX, bubbleY). The mouse at a window
// pixel sets the aim (the golfer stands at its starting point, the level fits the screen), and
// the shot button held for chargeMs releases the swing: the power grows from nothing to full in
// 500 ms, an eighth each 62.5 ms, so each shot is chosen where the powers around its own win too.
struct HoleShot {
    const char* level;
    const char* unlocks;
    int bubbleX, bubbleY;
    int mouseX, mouseY;
    int chargeMs;
};

// Up and right at 23 degrees (157) at half power: the golfer's centre stands at (100, 687). Every
// power from two to six eighths wins at 155 to 159 degrees, so the shot keeps winning when a busy
// machine delays the mouse events or the game's steps.
const HoleShot kFirstSwing{"Kelvoran Course/01 First Swing", "Kelvoran Course/02 Water Hazard", 512, 200,
                           700, 432, 250};
// Up and right at 51 degrees (141) at seven eighths: the golfer's centre stands at (100, 567).
const HoleShot kWaterHazard{"Kelvoran Course/02 Water Hazard", "Kelvoran Course/03 Strips and Planks", 780, 170,
                            400, 325, 400};

class CourseSession : public e2e::GameSession {
  protected:
    CourseSession() : e2e::GameSession("course") {}

    void SetUp() override {
        GameSession::SetUp();
        if (HasFatalFailure()) return;
        // The title level and the course stay, so the course is the list's first row.
        const fs::path maps = folder / "maps";
        ASSERT_TRUE(fs::exists(maps / kCourse / "entities.xml"));
        ASSERT_TRUE(fs::exists(maps / "Kelvoran" / "entities.xml"));
        for (const auto& entry : fs::directory_iterator(maps))
            if (entry.is_directory() && entry.path().filename() != "Kelvoran" && entry.path().filename() != kCourse)
                fs::remove_all(entry.path());
    }

    std::string log() const { return folderCopy->log(); }
    std::string saveGame() const { return readFile(folder / "data" / "savegame.xml"); }
    void tool(const std::vector<std::string>& args) { runTool(args); }
    void mouseTo(int x, int y) {
        tool({"xdotool", "mousemove", "--window", windowId, std::to_string(x), std::to_string(y)});
        pause(300);
    }
    void click(int x, int y) {
        mouseTo(x, y);
        tool({"xdotool", "click", "--window", windowId, "1"});
        pause(300);
    }

    // Aims, charges and releases while ghosting (down held), so that the ball leaves the golfer
    // freely; then the win of the hole in the log and its unlock in the save game.
    void playHole(const HoleShot& hole) {
        SCOPED_TRACE(hole.level);
        ASSERT_EQ(log().find(std::string("Level ") + hole.level + " won"), std::string::npos);
        click(hole.bubbleX, hole.bubbleY);
        pause(500);
        mouseTo(hole.mouseX, hole.mouseY);
        tool({"xdotool", "keydown", "--window", windowId, "Down"});
        tool({"xdotool", "mousedown", "--window", windowId, "1"});
        pause(hole.chargeMs);
        tool({"xdotool", "mouseup", "--window", windowId, "1"});
        pause(300);
        tool({"xdotool", "keyup", "--window", windowId, "Down"});
        const std::string won = std::string("Level ") + hole.level + " won by player 1";
        ASSERT_TRUE(waitFor([&] { return log().find(won) != std::string::npos; }, 12000)) << log();
        const std::string unlock = std::string("unlock=\"") + hole.unlocks + "\"";
        ASSERT_TRUE(waitFor([&] { return saveGame().find(unlock) != std::string::npos; }, 3000)) << saveGame();
    }
};

TEST_F(CourseSession, FromTheMenuThroughTheHubToTheSecondHoleWon) {
    start();
    ASSERT_FALSE(HasFatalFailure());
    EXPECT_FALSE(fs::exists(folder / "data" / "savegame.xml"));

    // The menu, its level panel, the course in the list's first row, the start button.
    key("Escape");
    pause(800);
    key("F7");
    pause(800);
    click(400, 298);
    click(225, 470);
    pause(1000 + 1500 + e2e::kFadeInMs + 500);
    ASSERT_TRUE(game->running()) << errors();

    // The golfer starts beside box 01: a short walk right touches it and the first hole loads.
    holdKey("Right", 900);
    pause(kLevelReadyMs);
    // The greeting bubble tells the default controls: the mouse aims, its left button charges.
    const std::string greeting = e2e::foldSpaces(e2e::readText(screenshot(), 330, 60, 364, 250));
    EXPECT_NE(greeting.find("mouse"), std::string::npos) << greeting;
    EXPECT_NE(greeting.find("left button"), std::string::npos) << greeting;
    EXPECT_NE(greeting.find("up arrow"), std::string::npos) << greeting;
    EXPECT_EQ(greeting.find("aim the arc"), std::string::npos) << greeting;
    playHole(kFirstSwing);
    ASSERT_FALSE(HasFatalFailure());

    // The win box's next-level button leads to the second hole, unlocked by the win.
    pause(1000);
    click(kNextX, kNextY);
    pause(kLevelReadyMs);
    playHole(kWaterHazard);
    ASSERT_FALSE(HasFatalFailure());

    const std::string saved = saveGame();
    EXPECT_NE(saved.find("unlock=\"Kelvoran Course/02 Water Hazard\""), std::string::npos) << saved;
    EXPECT_NE(saved.find("unlock=\"Kelvoran Course/03 Strips and Planks\""), std::string::npos) << saved;
    EXPECT_TRUE(game->running()) << errors();
    EXPECT_FALSE(fs::exists(folder / "data" / "error.png")) << log();
}

} // namespace
