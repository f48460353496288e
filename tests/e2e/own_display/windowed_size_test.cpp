// A window size that is not a display mode of the screen: on a screen whose only mode is
// 1024 x 768, an 800 x 600 window asked for opens as an 800 x 600 window, the settings page
// shows full screen unticked, and the next option change keeps the windowed choice in
// the configuration file.

#include "own_display_session.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>

namespace {

using namespace e2e;

// Places on the settings page of the 800 x 600 window, which the GUI is laid out in: the menu
// window of 800 x 560 is centred, its settings panel starts 220 and 10 pixels into it.
constexpr int kPanelX = 0 + 220;
constexpr int kPanelY = 20 + 10;
// The centres of the check boxes' squares, at the left end of their rows.
constexpr int kBoxX = kPanelX + 12 + 8;
constexpr int kFullScreenY = kPanelY + 76 + 11;
constexpr int kVSyncY = kPanelY + 102 + 11;
constexpr int kWaterCausticY = kPanelY + 180 + 11;

class WindowedSize : public OwnDisplaySession {
  protected:
    WindowedSize() : OwnDisplaySession("windowed-size", "1024x768x24") {}

    // The ticked state of a check box, read as the brightness of its square's centre.
    static double boxLevel(const platform::Pixmap& shot, int y) {
        const Rgb centre = average(shot, kBoxX - 1, y - 1, 3, 3);
        return centre.r + centre.g + centre.b;
    }
};

TEST_F(WindowedSize, AWindowOfASizeTheScreenLacksStaysAWindow) {
    std::string config = silentConfig();
    const std::string screen = R"(<resolution width="1024" height="768" fullscreen="0" vsync="1"/>)";
    ASSERT_NE(config.find(screen), std::string::npos);
    config.replace(config.find(screen), screen.size(), R"(<resolution width="800" height="600" fullscreen="0" vsync="1"/>)");
    const std::string caustic = R"(waterCaustic="1")";
    config.replace(config.find(caustic), caustic.size(), R"(waterCaustic="0")");
    folderCopy->writeConfig(config);
    start();

    const platform::Pixmap title = screenshot();
    EXPECT_EQ(title.width(), 800);
    EXPECT_EQ(title.height(), 600);

    key("F5");
    pause(1500);
    const platform::Pixmap page = screenshot();
    ASSERT_EQ(page.width(), 800);
    // Full screen is unticked like the water caustic box, unlike the ticked vertical sync.
    const double fullScreen = boxLevel(page, kFullScreenY);
    const double vsync = boxLevel(page, kVSyncY);
    const double unticked = boxLevel(page, kWaterCausticY);
    EXPECT_GT(std::abs(vsync - unticked), 60.0) << "ticked and unticked boxes differ";
    EXPECT_LT(std::abs(fullScreen - unticked), std::abs(fullScreen - vsync)) << "full screen shows unticked";

    // An option change saves the configuration: the windowed size stays as chosen.
    click(kBoxX, kWaterCausticY);
    pause(800);
    const std::string saved = readFile(folder / "data" / "config.xml");
    EXPECT_NE(saved.find(R"(waterCaustic="1")"), std::string::npos) << saved;
    EXPECT_NE(saved.find(R"(width="800" height="600" fullscreen="0")"), std::string::npos) << saved;
}

} // namespace
