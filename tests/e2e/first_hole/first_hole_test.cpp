// The real game under Xvfb playing "Showcase First Hole" in place of the title level (copied
// over maps/Kelvoran in a temporary copy of the program folder): player 1 walks, jumps, aims
// and shoots with the keyboard, the ball rolls into the hole, the level reports the win and the
// program keeps running.

#include "game_session.hpp"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <thread>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;

using e2e::kExitTimeoutMs;
using e2e::kWindowTimeoutMs;
using e2e::readFile;
using e2e::waitFor;

using e2e::pause;

class FirstHole : public ::testing::Test {
  protected:
    fs::path folder;
    std::unique_ptr<GameProcess> game;
    std::unique_ptr<XDesktop> desktop;
    std::string windowId;

    void SetUp() override {
        waitFor(
            [&] {
                desktop = std::make_unique<XDesktop>();
                return desktop->ok();
            },
            5000);
        ASSERT_TRUE(desktop->ok()) << "no X display";
        folder = fs::temp_directory_path() / ("kelvoran_e2e_first_hole_" + std::to_string(::getpid()));
        fs::remove_all(folder);
        fs::create_directories(folder);
        const fs::path source = KELVORAN_GAME_DIR;
        fs::copy_file(source / "kelvoran", folder / "kelvoran");
        fs::copy(source / "data", folder / "data", fs::copy_options::recursive);
        fs::copy(source / "maps", folder / "maps", fs::copy_options::recursive);
        // The showcase stands in for the title level.
        ASSERT_TRUE(fs::exists(folder / "maps" / "Showcase First Hole" / "entities.xml"));
        fs::remove_all(folder / "maps" / "Kelvoran");
        fs::copy(folder / "maps" / "Showcase First Hole", folder / "maps" / "Kelvoran",
                 fs::copy_options::recursive);
        for (const char* left : {"Tirsk.log", "error.png", "savegame.xml"})
            fs::remove(folder / "data" / left);
        std::ofstream(folder / "data" / "config.xml") << e2e::silentConfig();
    }

    void TearDown() override {
        if (game && game->running() && !windowId.empty()) {
            desktop->requestClose(std::stoul(windowId));
            game->waitForExit(kExitTimeoutMs);
        }
        game.reset();
        fs::remove_all(folder);
    }

    std::string log() { return readFile(folder / "data" / "Tirsk.log"); }

    void start() {
        game = std::make_unique<GameProcess>((folder / "kelvoran").string(), std::vector<std::string>{},
                                             folder.string(), (folder / "stdout.txt").string(),
                                             (folder / "stderr.txt").string());
        ASSERT_TRUE(game->started());
        unsigned long id = 0;
        waitFor(
            [&] {
                id = desktop->find("Kelvoran");
                return id != 0 || !game->running();
            },
            kWindowTimeoutMs);
        ASSERT_NE(id, 0u) << readFile(folder / "stderr.txt");
        windowId = std::to_string(id);
        // Keys reach the game once the start-up has ended: F11 until a screenshot appears.
        ASSERT_TRUE(waitFor(
            [&] {
                key("F11");
                pause(200);
                return fs::exists(folder / "kelvoran000.png") || !game->running();
            },
            kWindowTimeoutMs));
        ASSERT_TRUE(game->running()) << readFile(folder / "stderr.txt");
        // The fade-in and the ball's spawn delay (2000 ms).
        pause(3000);
    }

    void key(const std::string& name) { runTool({"xdotool", "key", "--window", windowId, name}); }
    void down(const std::string& name) { runTool({"xdotool", "keydown", "--window", windowId, name}); }
    void up(const std::string& name) { runTool({"xdotool", "keyup", "--window", windowId, name}); }
    void holdKey(const std::string& name, int ms) {
        down(name);
        pause(ms);
        up(name);
        pause(100);
    }
};

TEST_F(FirstHole, PlayerOneWalksJumpsAimsAndSinksTheBall) {
    start();
    ASSERT_EQ(log().find("won by player"), std::string::npos) << "nobody has won before the shot";

    // The golfer walks left holding down: it ghosts through the ball and stops at the level's
    // left wall, whatever the timing of the keys.
    down("Down");
    holdKey("Left", 700);
    up("Down");
    pause(300);
    // A jump on the spot (up is the jump key).
    holdKey("Up", 120);
    pause(1200);
    EXPECT_EQ(log().find("won by player"), std::string::npos) << "walking and jumping win nothing";

    // Aim with the mouse at the golfer's height far to the right (180 degrees), charge 0.2 s
    // (the ball rolls into the cup for charges from 0.1 to 0.3 s) and release, ghosting again so
    // that the ball passes through the golfer.
    runTool({"xdotool", "mousemove", "--window", windowId, "800", "687"});
    pause(300);
    down("Down");
    runTool({"xdotool", "mousedown", "--window", windowId, "1"});
    pause(200);
    runTool({"xdotool", "mouseup", "--window", windowId, "1"});
    pause(300);
    up("Down");

    const bool won = waitFor([&] { return log().find("won by player 1") != std::string::npos; }, 8000);
    EXPECT_TRUE(won) << log();
    pause(500);
    EXPECT_TRUE(game->running()) << "the game keeps running after the win";
    EXPECT_FALSE(fs::exists(folder / "data" / "error.png")) << log();
}

} // namespace
