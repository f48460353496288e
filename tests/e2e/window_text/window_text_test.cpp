// The real game under Xvfb, read as a player reads it: each menu page and each of its drop
// lists, the settings page in French and German, and the win box with the menu opened over it
// are shot and read back by OCR; every caption must be read whole (a cut caption, black items on
// the dark lists or a window hidden under another fail). The volume slider is dragged sideways.

#include "text_session.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <regex>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;
using e2e::pause;

// The menu window (800 x 560) is centred on the 1024 x 768 window; its page sits at (337, 118).
constexpr int kPageX = 337, kPageY = 118;
// The word beside each page's radio button.
constexpr int kPlayersWordX = 190, kPlayersWordY = 140;
constexpr int kLevelsWordX = 187, kLevelsWordY = 181;
constexpr int kSettingsWordX = 190, kSettingsWordY = 222;

using e2e::Rect;

class WindowText : public e2e::TextSession {
  protected:
    WindowText() : e2e::TextSession("window_text") {}
};

const std::vector<std::string> kSettingsCaptions = {
    "labelConfigSelection",      "labelResolutionConfig",   "chkFullscreenConfig",     "chkVSyncConfig",
    "chkQualityRenderingConfig", "chkSmoothConfig",         "chkWaterCausticConfig",   "chkDrawPlayerNameConfig",
    "chkGolfBallCameraConfig",   "chkGolfBallCompassConfig", "chkParInterfaceConfig", "chkMusicConfig",
    "labelVolumeConfig",         "labelLanguageConfig"};
// The settings page's captions, left of the volume slider and the lists.
const Rect kSettingsCaptionsRect = {kPageX, kPageY, 560, 400};

TEST_F(WindowText, MenuPagesAndTheirDropListsReadWhole) {
    start();
    key("Escape");
    pause(900);

    // Each page is chosen by a click on the word beside its radio button.
    clickAndWait(kLevelsWordX, kLevelsWordY);
    const platform::Pixmap levels = screenshot();
    expectReads(levels, {{kPageX, kPageY, 260, 30}, {"labelLevelSelection"}}, "en", "level page");
    expectReads(levels,
                {{612, 222, 300, 230},
                 {"chkNoGravityMenu", "chkAutoShootMenu", "chkCreaturesMenu", "chkBigHoleMenu",
                  "chkGolfBallContactMenu", "chkParMenu", "radTimeUnlimitedMenu", "radTimeAttackMenu",
                  "radTimeLimitMenu"}},
                "en", "level parameters");

    // The drop lists, opened by their arrows: every item legible on the dark list.
    struct DropList {
        int arrowX, arrowY;
        Rect items;
        std::vector<std::string> keys;
    };
    const DropList levelLists[] = {
        {860, 170, {617, 184, 260, 132},
         {"golfBall", "hedgehogBall", "magicBall", "deathBall", "rugbyBall", "cubicBall", "stickyBall"}},
        {860, 202, {617, 216, 260, 80}, {"regularGolf", "rollingStones", "captureTheRabbit"}},
    };
    for (const DropList& list : levelLists) {
        clickAndWait(list.arrowX, list.arrowY);
        expectReads(screenshot(), {list.items, list.keys}, "en", "drop list");
        clickAndWait(list.arrowX, list.arrowY);
    }

    clickAndWait(kSettingsWordX, kSettingsWordY);
    const platform::Pixmap settings = screenshot();
    expectReads(settings, {kSettingsCaptionsRect, kSettingsCaptions}, "en", "settings page");
    // The resolution list and the language list (their items are not language keys).
    struct FixedList {
        int arrowX, arrowY;
        Rect items;
        std::vector<std::string> texts;
    };
    const FixedList settingsLists[] = {
        {685, 201, {513, 212, 184, 110}, {"1280 x 960", "1024 x 768", "800 x 600", "640 x 480"}},
        {685, 502, {513, 514, 184, 90}, {"German", "English", "French"}},
    };
    for (const FixedList& list : settingsLists) {
        clickAndWait(list.arrowX, list.arrowY);
        std::string read = e2e::withoutSpaces(
            e2e::readText(screenshot(), list.items.x, list.items.y, list.items.w, list.items.h));
        // The OCR takes a small 8 for a B now and then.
        std::replace(read.begin(), read.end(), 'B', '8');
        for (const std::string& item : list.texts)
            EXPECT_NE(read.find(e2e::withoutSpaces(item)), std::string::npos) << item << " not read in: " << read;
        clickAndWait(list.arrowX, list.arrowY);
    }

    clickAndWait(kPlayersWordX, kPlayersWordY);
    expectReads(screenshot(), {{kPageX, kPageY, 260, 30}, {"labelPlayerSelection"}}, "en", "player page");
    EXPECT_TRUE(game->running()) << errors();
}

TEST_F(WindowText, LanguagesSettingsPageInFrenchThenGerman) {
    writeLanguage("fr");
    start();
    key("Escape");
    pause(900);
    clickAndWait(kSettingsWordX, kSettingsWordY);
    expectReads(screenshot(), {kSettingsCaptionsRect, kSettingsCaptions}, "fr", "settings page");
    // German, chosen in the language list (its first item).
    clickAndWait(685, 502);
    clickAndWait(560, 531, 1500);
    expectReads(screenshot(), {kSettingsCaptionsRect, kSettingsCaptions}, "de", "settings page");
    EXPECT_TRUE(game->running()) << errors();
}

// The win box's place on a 1024 x 768 screen (400 x 300, centred).
constexpr int kBoxX = 312, kBoxY = 234;

double colourDistance(const e2e::Rgb& a, const e2e::Rgb& b) {
    return std::fabs(a.r - b.r) + std::fabs(a.g - b.g) + std::fabs(a.b - b.b);
}

TEST_F(WindowText, WinBoxReadsAndTheMenuOpensOverIt) {
    ASSERT_TRUE(folderCopy->standInForTitle("Showcase Win Box"));
    start();
    pause(2000); // the ball's spawn delay
    shootTheShowcaseTeeBall();
    ASSERT_TRUE(e2e::waitFor([&] { return folderCopy->log().find("won by player 1") != std::string::npos; }, 8000));
    pause(600);
    const platform::Pixmap box = screenshot();
    expectReads(box, {{kBoxX + 20, kBoxY + 36, 360, 48}, {"playerWin"}}, "en", "win box headline");
    expectReads(box, {{kBoxX + 20, kBoxY + 88, 360, 30}, {"labelInfoWinBox"}}, "en", "win box");

    // Escape opens the menu over the box: the level page's list lies where the box was, and a
    // click on its first row selects that row (the click reaches the menu, not the box).
    key("Escape");
    pause(900);
    clickAndWait(kLevelsWordX, kLevelsWordY);
    const platform::Pixmap menu = screenshot();
    expectReads(menu, {{kPageX, kPageY, 260, 30}, {"labelLevelSelection"}}, "en", "menu over the win box");
    const std::string covered = e2e::foldSpaces(e2e::readText(menu, kBoxX + 20, kBoxY + 36, 360, 90));
    EXPECT_EQ(covered.find(text("labelInfoWinBox", "en")), std::string::npos) << covered;
    const Rect firstRow = {352, 292, 240, 14};
    clickAndWait(400, 298);
    const platform::Pixmap chosen = screenshot();
    EXPECT_GT(colourDistance(e2e::average(menu, firstRow.x, firstRow.y, firstRow.w, firstRow.h),
                             e2e::average(chosen, firstRow.x, firstRow.y, firstRow.w, firstRow.h)),
              30.0)
        << "the first row of the level list is selected";
    EXPECT_TRUE(game->running()) << errors();
}

class SliderDrag : public e2e::GameSession {
  protected:
    SliderDrag() : e2e::GameSession("slider_drag") {}
    // Presses the left button at (x0, y), moves across in steps and releases at (x1, y).
    void drag(int x0, int x1, int y) {
        runTool({"xdotool", "mousemove", "--window", windowId, std::to_string(x0), std::to_string(y)});
        pause(200);
        runTool({"xdotool", "mousedown", "--window", windowId, "1"});
        pause(150);
        for (int step = 1; step <= 5; ++step) {
            runTool({"xdotool", "mousemove", "--window", windowId, std::to_string(x0 + (x1 - x0) * step / 5),
                     std::to_string(y)});
            pause(80);
        }
        runTool({"xdotool", "mouseup", "--window", windowId, "1"});
        pause(600);
    }
    // The master volume written to the configuration file (-1 when none is written).
    double savedVolume() {
        const std::string config = e2e::readFile(folder / "data" / "config.xml");
        std::smatch m;
        return std::regex_search(config, m, std::regex(R"re(masterVolume="([-0-9.]+)")re")) ? std::stod(m[1]) : -1;
    }
};

TEST_F(SliderDrag, TheVolumeFollowsItsThumbDraggedSideways) {
    start();
    key("Escape");
    pause(900);
    click(kSettingsWordX, kSettingsWordY);
    pause(700);
    // The slider runs from x 513 to 737 at y 466; at full volume its thumb is at the right end.
    const platform::Pixmap full = screenshot();
    const e2e::Rgb rightEnd = e2e::average(full, 716, 460, 20, 12);
    const e2e::Rgb leftEnd = e2e::average(full, 515, 460, 20, 12);
    EXPECT_GT(colourDistance(rightEnd, leftEnd), 30.0) << "the thumb shows at the right end";

    drag(726, 500, 466);
    EXPECT_LT(savedVolume(), 0.1) << "dragged to the left end";
    EXPECT_GE(savedVolume(), 0.0);
    const platform::Pixmap low = screenshot();
    EXPECT_GT(colourDistance(e2e::average(low, 716, 460, 20, 12), rightEnd), 30.0) << "the thumb left the right end";
    EXPECT_LT(colourDistance(e2e::average(low, 515, 460, 20, 12), rightEnd), 30.0) << "the thumb is at the left end";

    // Half way along: half the volume.
    drag(524, 624, 466);
    EXPECT_NEAR(savedVolume(), 0.5, 0.15);
    EXPECT_TRUE(game->running()) << errors();
}

} // namespace
