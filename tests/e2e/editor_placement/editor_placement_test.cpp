// The real game under Xvfb with the ground showcase standing in for the title level: F8 opens
// the level editor over the level, F12 puts its help away, a click on the first kind of the tool
// bar's list takes the object tool, and a left click on the open sky places an entity there
// (seen on the game's own F11 screenshots). A click on the tool bar itself places nothing. F8
// closes the editor and the program then ends with exit code 0. A crate and a ball placed from
// the list, saved under a new name through the save panel and loaded again through the open
// panel are both there, and a crate placed after the save is not.

#include "game_session.hpp"

#include "platform/gfx/pixmap.hpp"

#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <sstream>
#include <csignal>
#include <cstdlib>
#include <string>
#include <thread>

namespace {

namespace fs = std::filesystem;

using e2e::pause;

// Share of the pixels of a rectangle whose colour changed by more than a little between two
// screenshots.
double changedShare(const platform::Pixmap& a, const platform::Pixmap& b, int x0, int y0, int w, int h) {
    int changed = 0;
    for (int y = y0; y < y0 + h; ++y)
        for (int x = x0; x < x0 + w; ++x) {
            const std::uint32_t p = a.readPixel(x, y), q = b.readPixel(x, y);
            int delta = 0;
            for (int shift : {0, 8, 16})
                delta +=
                    std::abs(static_cast<int>((p >> shift) & 255) - static_cast<int>((q >> shift) & 255));
            if (delta > 30) ++changed;
        }
    return static_cast<double>(changed) / (w * h);
}


// Number of elements of an entities file that open with "<" + element + " " or "/>".
int countElements(const fs::path& file, const std::string& element) {
    std::ifstream in(file);
    std::stringstream text;
    text << in.rdbuf();
    const std::string all = text.str();
    int count = 0;
    for (std::size_t at = all.find("<" + element); at != std::string::npos; at = all.find("<" + element, at + 1)) {
        const char next = all[at + 1 + element.size()];
        if (next == ' ' || next == '/' || next == '>') ++count;
    }
    return count;
}

class EditorPlacement : public e2e::GameSession {
  protected:
    EditorPlacement() : GameSession("editor_placement") {}
    void SetUp() override {
        GameSession::SetUp();
        ASSERT_TRUE(folderCopy->standInForTitle("Showcase Ground"));
    }
    std::string log() const { return folderCopy->log(); }
    void moveTo(int x, int y) {
        runTool({"xdotool", "mousemove", "--window", windowId, std::to_string(x), std::to_string(y)});
    }
    void leftClick(int x, int y) {
        moveTo(x, y);
        pause(200);
        runTool({"xdotool", "mousedown", "--window", windowId, "1"});
        pause(120);
        runTool({"xdotool", "mouseup", "--window", windowId, "1"});
        pause(300);
    }
};

TEST_F(EditorPlacement, F8OpensTheEditorAndALeftClickPlacesTheChosenKind) {
    start();
    const platform::Pixmap playing = screenshot();
    ASSERT_EQ(playing.width(), 1024);

    key("F8");
    pause(500);
    key("F12"); // the help panel, shown the first time, covers the middle of the level
    pause(300);
    // Park the mouse over the level, then take the picture to compare with.
    moveTo(700, 140);
    pause(300);
    const platform::Pixmap editing = screenshot();
    EXPECT_GT(changedShare(playing, editing, 60, 80, 200, 100), 0.2) << "the tool bar is shown";

    // The first kind of the list; a click on the tool bar acts on the tool bar only.
    leftClick(120, 106);
    const platform::Pixmap chosen = screenshot();
    EXPECT_LT(changedShare(editing, chosen, 600, 80, 200, 120), 0.05)
        << "nothing placed yet (the mouse went away)";

    // The object tool places the kind at the mouse, in the open sky of the showcase.
    leftClick(700, 140);
    moveTo(900, 60);
    pause(300);
    const platform::Pixmap placed = screenshot();
    const std::string context = "\n" + log();
    EXPECT_GT(changedShare(chosen, placed, 670, 100, 60, 80), 0.05)
        << "an entity appeared at the click" << context;
    EXPECT_LT(changedShare(chosen, placed, 860, 500, 100, 100), 0.01)
        << "the level stays still while editing";

    // F8 closes the editor: the tool bar goes.
    key("F8");
    pause(500);
    const platform::Pixmap closed = screenshot();
    EXPECT_LT(changedShare(playing, closed, 60, 80, 200, 100), 0.05) << "the tool bar is gone" << context;
    EXPECT_FALSE(fs::exists(folder / "data" / "error.png")) << context;

    ASSERT_TRUE(game->sendSignal(SIGTERM));
    ASSERT_TRUE(game->waitForExit(10000));
    EXPECT_EQ(game->exitCode(), 0) << context << errors();
}

TEST_F(EditorPlacement, ACrateAndABallPlacedSavedUnderANewNameAndLoadedAgainAreBothThere) {
    start();
    const fs::path shown = folder / "maps" / "Kelvoran" / "entities.xml";
    const int crates = countElements(shown, "Cube"), balls = countElements(shown, "GolfBall");
    key("F8");
    pause(500);
    key("F12");
    pause(300);
    moveTo(900, 60);
    pause(300);
    const platform::Pixmap editing = screenshot();

    // Three notches of the wheel over the kind list bring "Crate" into view beside "Golf ball".
    moveTo(150, 250);
    pause(200);
    for (int notch = 0; notch < 3; ++notch) {
        runTool({"xdotool", "click", "--window", windowId, "5"});
        pause(150);
    }
    leftClick(60, 333); // Crate
    leftClick(700, 140);
    leftClick(66, 147); // Golf ball
    leftClick(850, 140);
    moveTo(900, 60);
    pause(300);
    const platform::Pixmap placed = screenshot();
    const std::string context = "\n" + log();
    EXPECT_GT(changedShare(editing, placed, 685, 125, 30, 30), 0.3) << "a crate at the first click" << context;
    EXPECT_GT(changedShare(editing, placed, 840, 130, 20, 20), 0.1) << "a ball at the second click" << context;

    // Save under a new name: the panel opens with the current name, replaced by typing.
    leftClick(253, 390);
    leftClick(600, 390);
    key("End");
    for (int i = 0; i < 12; ++i)
        key("BackSpace");
    runTool({"xdotool", "type", "--window", windowId, "My Course"});
    pause(300);
    leftClick(432, 424);
    const fs::path saved = folder / "maps" / "My Course" / "entities.xml";
    ASSERT_TRUE(e2e::waitFor([&] { return fs::exists(saved); }, 10000)) << context;
    pause(500);
    // Exactly one more of each: the click on the panel's button placed nothing.
    EXPECT_EQ(countElements(saved, "Cube"), crates + 1) << context;
    EXPECT_EQ(countElements(saved, "GolfBall"), balls + 1) << context;
    // The three tile layers (the settings file is written only for settings off their defaults).
    for (const char* file : {"background.xml", "mainground.xml", "foreground.xml"})
        EXPECT_TRUE(fs::exists(folder / "maps" / "My Course" / file)) << file;

    // A third crate, not saved: the load must drop it.
    leftClick(60, 333);
    leftClick(560, 140);
    moveTo(900, 60);
    pause(300);
    EXPECT_GT(changedShare(editing, screenshot(), 545, 125, 30, 30), 0.3) << "the unsaved crate" << context;

    // Load it again through the open panel, which offers the level just saved.
    leftClick(160, 390);
    leftClick(432, 424);
    pause(4000);
    moveTo(900, 60);
    pause(300);
    const platform::Pixmap reloaded = screenshot();
    const std::string afterLoad = "\n" + log();
    EXPECT_GT(changedShare(editing, reloaded, 685, 125, 30, 30), 0.3) << "the crate is back" << afterLoad;
    EXPECT_LT(changedShare(placed, reloaded, 685, 125, 30, 30), 0.1) << "where it was placed" << afterLoad;
    EXPECT_GT(changedShare(editing, reloaded, 844, 134, 12, 12), 0.1) << "the ball is back" << afterLoad;
    EXPECT_LT(changedShare(editing, reloaded, 545, 125, 30, 30), 0.05) << "the unsaved crate is gone" << afterLoad;
    EXPECT_FALSE(fs::exists(folder / "data" / "error.png")) << afterLoad;

    ASSERT_TRUE(game->sendSignal(SIGTERM));
    ASSERT_TRUE(game->waitForExit(10000));
    EXPECT_EQ(game->exitCode(), 0) << afterLoad << errors();
}

} // namespace
