// The real game under Xvfb with the ground showcase standing in for the title level: F8 opens
// the level editor over the level, F12 puts its help away, a click on the first kind of the tool
// bar's list takes the object tool, and a left click on the open sky places an entity there
// (seen on the game's own F11 screenshots). A click on the tool bar itself places nothing. F8
// closes the editor and the program then ends with exit code 0.

#include "game_session.hpp"

#include "platform/gfx/pixmap.hpp"

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <string>
#include <thread>

namespace {

namespace fs = std::filesystem;

void pause(int ms) {
    std::this_thread::sleep_for(std::chrono::milliseconds(ms));
}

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

} // namespace
