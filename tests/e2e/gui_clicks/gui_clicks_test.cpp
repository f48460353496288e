// The real game under Xvfb with the ground showcase standing in for the title level.
//
// Clicks over the GUI's windows never change the level: with each tool of the level editor
// (select, objects, polygons, tiles) a click that arrives in the same batch of events as the
// motion that brought the pointer over a window (as from fast hands, pens and touch screens) is
// made over every window the editor can show: the tool bar, the inspector, the tile-map panel,
// the help panel, the save panel, the warning dialog, the layer properties panel, the file
// requester and the menu. The level saved before and after is the same, file for file, while the
// same clicks made on the level itself change it (each tool's action reaches the saved files).
//
// The spinners of the menu's level page show, step with their arrows, refuse letters and hold
// their values inside their ranges (read back by OCR).

#include "game_session.hpp"

#include "platform/gfx/pixmap.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <csignal>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

using e2e::pause;

// Points of the 1024 x 768 window, as the layouts place the windows.
struct Point {
    int x, y;
};
constexpr Point kToolBarTitle{150, 22};
constexpr Point kSaveButton{253, 390};
constexpr Point kSaveNameBox{600, 390};
constexpr Point kSaveConfirm{432, 424};
constexpr Point kSaveCancel{592, 424};
constexpr Point kTilePanelTitle{800, 53};
constexpr Point kLayerPropertiesButton{945, 579};
constexpr Point kLayerBrowse{778, 287};
constexpr Point kLayerCancel{650, 553};
constexpr Point kRequesterCancel{684, 556};
// The crate lying in the pool, clear of every panel: what the select tool selects.
constexpr Point kPoolCrate{510, 570};
// Open sky clear of every panel: where the tools act on the level in the control round.
constexpr Point kOpenSky{450, 200};

// How a tool acts: a left click, a left press held a moment (tiles are painted while the button
// is held) or a right click with Alt held (the select tool clones its selection).
enum class Action { Click, Hold, AltRightClick };

class GuiClicks : public e2e::GameSession {
  protected:
    GuiClicks() : GameSession("gui_clicks") {}
    void SetUp() override {
        GameSession::SetUp();
        ASSERT_TRUE(folderCopy->standInForTitle("Showcase Ground"));
    }

    // The motion and the click in one batch of events, then time for the game to take it.
    void clickAt(Point p, int button = 1) {
        click(p.x, p.y, button);
        pause(700);
    }
    // Alt held down (through a few ticks of the game) around a right click that arrives with
    // its motion: clones the selection.
    void altRightClickAt(Point p) {
        runTool({"xdotool", "keydown", "--window", windowId, "Alt_L"});
        pause(400);
        click(p.x, p.y, 3);
        pause(700);
        runTool({"xdotool", "keyup", "--window", windowId, "Alt_L"});
        pause(300);
    }
    // The press arrives with the motion in one batch of events; the release comes later.
    void holdAt(Point p) {
        runTool({"xdotool", "mousemove", "--window", windowId, std::to_string(p.x), std::to_string(p.y),
                 "mousedown", "1"});
        pause(700);
        runTool({"xdotool", "mouseup", "--window", windowId, "1"});
        pause(300);
    }
    void act(Action action, Point p) {
        if (action == Action::Hold)
            holdAt(p);
        else if (action == Action::AltRightClick)
            altRightClickAt(p);
        else
            clickAt(p);
    }
    void press(const std::string& name) {
        key(name);
        pause(600);
    }
    void typeText(const std::string& text) {
        runTool({"xdotool", "type", "--window", windowId, text});
        pause(300);
    }
    // Replaces the save panel's name by `name`.
    void typeSaveName(const std::string& name) {
        clickAt(kSaveNameBox);
        press("End");
        for (int i = 0; i < 16; ++i)
            key("BackSpace");
        typeText(name);
    }
    void openSavePanel() {
        clickAt(kToolBarTitle); // above the inspector, which covers the bottom of the tool bar
        clickAt(kSaveButton);
    }
    // Saves the level under `name` through the save panel and waits for its files.
    void saveAs(const std::string& name) {
        openSavePanel();
        typeSaveName(name);
        clickAt(kSaveConfirm);
        ASSERT_TRUE(e2e::waitFor([&] { return fs::exists(folder / "maps" / name / "entities.xml"); }, 15000))
            << name << "\n" << folderCopy->log();
        pause(800);
    }
    // Waits (the machine may be busy) until OCR reads the number `expected` in a rectangle of the
    // game's screenshots, the pointer parked away from it; returns the digits it read last (the
    // caret of a focused field, which OCR reads as a bar, is left out).
    std::string readNumberUntil(int x, int y, int w, int h, const std::string& expected) {
        runTool({"xdotool", "mousemove", "--window", windowId, "500", "720"});
        std::string digits;
        e2e::waitFor(
            [&] {
                digits.clear();
                for (const char c : e2e::readText(screenshot(), x, y, w, h))
                    if (c >= '0' && c <= '9') digits += c;
                return digits == expected;
            },
            40000);
        return digits;
    }
    // Every file of a saved level, by name, with its content.
    std::vector<std::pair<std::string, std::string>> savedFiles(const std::string& name) const {
        std::vector<std::pair<std::string, std::string>> files;
        for (const auto& entry : fs::directory_iterator(folder / "maps" / name))
            if (entry.is_regular_file())
                files.emplace_back(entry.path().filename().string(), e2e::readFile(entry.path()));
        std::sort(files.begin(), files.end());
        return files;
    }
};

// A tool: the click that chooses it (a radio button or the kind list), whether an entity must be
// selected on the level before each action, and the action.
struct Tool {
    const char* name;
    Point choose;
    bool selectFirst;
    Action action;
};
const Tool kTools[] = {
    {"tiles", {45, 79}, false, Action::Hold},
    {"select", {60, 53}, true, Action::AltRightClick},
    {"objects", {57, 132}, false, Action::Click}, // a kind of the list
    {"polygons", {255, 53}, false, Action::Click},
};

TEST_F(GuiClicks, ClicksOverAnyGuiWindowNeverChangeTheLevel) {
    start();
    press("F8");
    pause(2000); // the editor's panels are built when it first opens
    press("F12"); // the help panel, shown the first time
    // The inspector (select tool) and the tile-map panel (tiles tool) stay shown from here on;
    // a tile of the sheet becomes the tile the tiles tool paints. The crate in the pool is
    // selected once before the first save: selecting an entity brings its saved place up to
    // where it lies, which the later selections then leave as it is.
    clickAt({60, 53});
    clickAt(kPoolCrate);
    clickAt({45, 79});
    clickAt({630, 90});
    saveAs("Before");

    struct Window {
        const char* name;
        std::function<void()> open;
        Point over;
        std::function<void()> close;
    };
    const auto none = [] {};
    const std::vector<Window> windows = {
        {"tool bar", none, kToolBarTitle, none},
        {"inspector", none, {160, 420}, none},
        {"tile-map panel", [&] { clickAt(kTilePanelTitle); }, {650, 553}, none},
        {"help panel", [&] { press("F12"); }, {400, 300}, [&] { press("F12"); }},
        {"save panel", [&] { openSavePanel(); }, {370, 390}, [&] { clickAt(kSaveCancel); }},
        {"warning dialog",
         [&] {
             openSavePanel();
             typeSaveName("../x"); // refused: the error opens the warning dialog
             clickAt(kSaveConfirm);
             pause(500);
         },
         {670, 422}, // its OK button
         [&] { clickAt(kSaveCancel); }},
        {"layer properties panel",
         [&] {
             clickAt(kTilePanelTitle);
             clickAt(kLayerPropertiesButton);
         },
         {420, 313},
         [&] { clickAt(kLayerCancel); }},
        {"file requester",
         [&] {
             clickAt(kTilePanelTitle);
             clickAt(kLayerPropertiesButton);
             clickAt(kLayerBrowse);
             pause(500);
         },
         {500, 400},
         [&] {
             clickAt(kRequesterCancel);
             clickAt(kLayerCancel);
         }},
        {"menu", [&] { press("Escape"); pause(500); }, {600, 550}, [&] { press("Escape"); }},
    };

    for (const Tool& tool : kTools) {
        clickAt(kToolBarTitle);
        clickAt(tool.choose);
        for (const Window& window : windows) {
            SCOPED_TRACE(std::string(tool.name) + " over the " + window.name);
            if (tool.selectFirst) clickAt(kPoolCrate);
            window.open();
            act(tool.action, window.over);
            window.close();
        }
    }
    saveAs("After");
    const std::string context = "\n" + folderCopy->log();
    const auto before = savedFiles("Before");
    ASSERT_FALSE(before.empty());
    EXPECT_EQ(savedFiles("After"), before) << context;

    // The control round: the same clicks on the level itself change what is saved, each tool
    // compared with the save before it.
    auto previous = before;
    int row = 0;
    for (const Tool& tool : kTools) {
        clickAt(kToolBarTitle);
        clickAt(tool.choose);
        if (tool.selectFirst) clickAt(kPoolCrate);
        const Point onLevel{kOpenSky.x, kOpenSky.y + 60 * row++};
        act(tool.action, onLevel);
        const std::string name = std::string("Control ") + tool.name;
        saveAs(name);
        const auto saved = savedFiles(name);
        EXPECT_NE(saved, previous) << tool.name << context;
        previous = saved;
    }

    ASSERT_TRUE(game->sendSignal(SIGTERM));
    ASSERT_TRUE(game->waitForExit(10000));
    EXPECT_EQ(game->exitCode(), 0) << context << errors();
}

TEST_F(GuiClicks, TheLevelPageSpinnersShowStepAndTakeOnlyNumbersInTheirRange) {
    start();
    press("F7"); // the menu on its level page
    // The stroke limit (par) as the title level's settings set it (the ground showcase asks for 5)
    // and the time limit's seconds as the layout sets them.
    const Point par{799, 343}, seconds{739, 447};
    EXPECT_EQ(readNumberUntil(par.x, par.y, 60, 22, "5"), "5") << "the stand-in title level's own stroke limit";
    EXPECT_EQ(readNumberUntil(seconds.x, seconds.y, 56, 22, "30"), "30");

    // Five clicks on the par's up arrow (two digits read more surely than one).
    for (int i = 0; i < 5; ++i)
        clickAt({870, 347});
    // The seconds typed again: the letter is refused.
    clickAt({770, 458});
    press("End");
    press("BackSpace");
    press("BackSpace");
    typeText("4x5");
    const std::string context = "\n" + folderCopy->log();
    EXPECT_EQ(readNumberUntil(par.x, par.y, 60, 22, "10"), "10") << context;
    EXPECT_EQ(readNumberUntil(seconds.x, seconds.y, 56, 22, "45"), "45") << context;

    // A number beyond 59 is held at 59.
    clickAt({770, 458});
    press("End");
    typeText("7");
    EXPECT_EQ(readNumberUntil(seconds.x, seconds.y, 56, 22, "59"), "59") << context;

    ASSERT_TRUE(game->sendSignal(SIGTERM));
    ASSERT_TRUE(game->waitForExit(10000));
    EXPECT_EQ(game->exitCode(), 0) << context << errors();
}

} // namespace
