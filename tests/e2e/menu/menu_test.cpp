// The real game under Xvfb: Escape opens the menu over the title level, F7 shows the level
// panel, a click in the level list chooses the fixture level and a click on the start button
// starts it; the level is loaded (log) and the screen changes.

#include "game_session.hpp"

#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <filesystem>
#include <thread>

namespace {

namespace fs = std::filesystem;

constexpr const char* kFixture = "Menu Fixture";

using e2e::pause;

class MenuSession : public e2e::GameSession {
  protected:
    MenuSession() : e2e::GameSession("menu") {}

    // Only the title level and the fixture level stay in maps/, so the list holds one entry.
    void prepareMaps() {
        const fs::path maps = folder / "maps";
        ASSERT_TRUE(fs::exists(maps / "Showcase Ground" / "entities.xml"));
        fs::copy(maps / "Showcase Ground", maps / kFixture, fs::copy_options::recursive);
        for (const auto& entry : fs::directory_iterator(maps))
            if (entry.is_directory() && entry.path().filename() != "Kelvoran" &&
                entry.path().filename() != kFixture)
                fs::remove_all(entry.path());
    }

    // A left click at window pixel (x, y): the menu window of 800 x 560 is centred on the
    // 1024 x 768 window of the test configuration.
    void clickAt(int x, int y) {
        runTool({"xdotool", "mousemove", "--window", windowId, std::to_string(x), std::to_string(y)});
        pause(150);
        runTool({"xdotool", "click", "1"});
        pause(300);
    }
};

TEST_F(MenuSession, TheMenuStartsTheChosenLevel) {
    prepareMaps();
    start();
    const platform::Pixmap title = screenshot();

    key("Escape");
    pause(800);
    const platform::Pixmap menu = screenshot();
    EXPECT_GT(e2e::difference(title, menu), 2.0) << "the menu window shows over the title level";

    key("F7");
    pause(800);
    // The first row of the level list, then the start button.
    clickAt(400, 298);
    const platform::Pixmap chosen = screenshot();
    EXPECT_GT(e2e::difference(menu, chosen), 0.5) << "the level panel with the chosen row shows";
    clickAt(225, 470);
    // The fade out of the title level, the load, the fade in of the fixture level.
    pause(1000 + 1500 + e2e::kFadeInMs);
    const platform::Pixmap level = screenshot();
    EXPECT_GT(e2e::difference(menu, level), 2.0) << "the menu window is gone";
    EXPECT_GT(e2e::difference(title, level), 2.0) << "another level than the title level shows";
    // The menu window's area no longer shows the menu's dark panel.
    const e2e::Rgb menuArea = e2e::average(menu, 600, 500, 200, 100);
    const e2e::Rgb levelArea = e2e::average(level, 600, 500, 200, 100);
    EXPECT_GT(std::abs(menuArea.r - levelArea.r) + std::abs(menuArea.g - levelArea.g) +
                  std::abs(menuArea.b - levelArea.b),
              20.0);
    EXPECT_TRUE(game->running()) << errors();
}

} // namespace
