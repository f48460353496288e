/*
 * Table-driven checks of how a requested screen mode becomes a series of attempts to open one.
 * Each case gives openScreen() a mode list, a request and a set of openings that must fail, all on
 * a FakeConfigurationHost with a 1920x1080 desktop. The host logs the attempts, and the test
 * compares that log and the two result flags with the case. The remaining tests cover the probing
 * of depth and rate and the matching of a mode against a list. In a logged opening, d0 means a
 * window and any other depth means full screen.
 */
#include "shell/app/screen_mode_chain.hpp"

#include "fake_configuration_host.hpp"
#include "shell/app/display_mode.hpp"
#include "shell/core/program_settings.hpp"

#include <gtest/gtest.h>

#include <set>

namespace {

using Modes = std::vector<DisplayMode>;

// One row of the table. The request is written as width, height, full-screen flag, depth and
// refresh rate. The fields are filled by position, so a new field in the middle would shift the
// values in the rows below.
struct ChainCase {
    const char* name;
    Modes modes;
    ScreenRequest request;
    /// Openings that fail, as "WxH dD rR"; every other opening succeeds.
    std::set<std::string> failing;
    // Attempts in the order they are made, including failed and repeated ones.
    std::vector<std::string> expectedOpenings;
    bool open;
    bool lastResort;
};

// Lets GoogleTest print a failing case by name. It must stay in the namespace of ChainCase to be
// found by argument-dependent lookup.
std::ostream& operator<<(std::ostream& out, const ChainCase& c) { return out << c.name; }

// 1024x768 is listed at 60 and 75 Hz, and no size at 85 Hz. UnknownSizeNeedsTheRateToo relies on
// that gap: a request at 85 Hz finds no full-screen standard mode and gets a 1024x768 window.
const Modes kDesktopModes{{1920, 1080, 32, 60}, {1280, 1024, 32, 60}, {1024, 768, 32, 60},
                          {1024, 768, 32, 75},  {800, 600, 32, 60},   {640, 480, 32, 60}};

class ScreenModeChainTest : public ::testing::TestWithParam<ChainCase> {};

TEST_P(ScreenModeChainTest, OpensTheExpectedModes) {
    const ChainCase& c = GetParam();
    FakeConfigurationHost host;
    host.modes = c.modes;
    host.desktop = {1920, 1080, 32, 60};
    // The key has the same form as the host's log entries. A string in failing that differs by
    // even a space matches nothing, so that opening would succeed.
    host.opens = [&](int w, int h, int d, int r) {
        return c.failing.count(std::to_string(w) + "x" + std::to_string(h) + " d" + std::to_string(d) + " r" +
                               std::to_string(r)) == 0;
    };
    ScreenOpening result = openScreen(host, c.request);
    EXPECT_EQ(host.openings, c.expectedOpenings);
    EXPECT_EQ(result.open, c.open);
    EXPECT_EQ(result.lastResort, c.lastResort);
}

// Without a usable mode at the requested size, the standard sizes 1024x768, 800x600 and 640x480
// are considered in that order. If the chosen opening fails, the last resort tries the desktop
// mode (only for a full-screen request, and only if listed), then the requested size as a window,
// then the standard windows. Duplicates are not removed, so NothingOpensAtAll logs "1024x768 d0
// r60" twice. The lambda turns case names into test names, so they must be unique and hold only
// letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(
    Chain, ScreenModeChainTest,
    ::testing::Values(
        ChainCase{"WindowedAtAnExistingSize", kDesktopModes, {1024, 768, 0, 32, 60}, {}, {"1024x768 d0 r60"}, true,
                  false},
        ChainCase{"FullScreenAtAnExistingSizeUsesScreenDepthAndRate", kDesktopModes, {1280, 1024, 1, 32, 75}, {},
                  {"1280x1024 d32 r75"}, true, false},
        ChainCase{"FullScreenSizeWithoutTheDepthTakesTheFirstStandardMode",
                  Modes{{1280, 1024, 16, 60}, {1024, 768, 16, 60}, {800, 600, 32, 60}},
                  {1280, 1024, 1, 32, 60},
                  {},
                  {"800x600 d32 r60"},
                  true,
                  false},
        ChainCase{"FullScreenWithoutAnyModeAtTheDepthOpensAWindow", Modes{{1280, 1024, 16, 60}, {1024, 768, 16, 60}},
                  {1280, 1024, 1, 32, 60}, {}, {"1280x1024 d0 r60"}, true, false},
        ChainCase{"WindowedSizeTheScreenLacksOpensAsAWindowThatFitsTheDesktop", kDesktopModes,
                  {1000, 700, 0, 32, 60}, {}, {"1000x700 d0 r60"}, true, false},
        ChainCase{"Windowed800x600OnAScreenWithout800x600StaysWindowed",
                  Modes{{1920, 1080, 32, 60}, {1280, 1024, 32, 60}, {1024, 768, 32, 60}},
                  {800, 600, 0, 32, 60},
                  {},
                  {"800x600 d0 r60"},
                  true,
                  false},
        ChainCase{"WindowedSizeBeyondTheDesktopTriesFullScreenStandardModes", kDesktopModes, {2560, 1440, 0, 32, 60},
                  {}, {"1024x768 d32 r60"}, true, false},
        ChainCase{"FullScreenSizeTheScreenLacksTriesFullScreenStandardModes", kDesktopModes, {1000, 700, 1, 32, 60},
                  {}, {"1024x768 d32 r60"}, true, false},
        ChainCase{"UnknownSizeNeedsTheRateToo", kDesktopModes, {1000, 700, 1, 32, 85}, {}, {"1024x768 d0 r60"}, true,
                  false},
        ChainCase{"UnknownSizeSkipsStandardModesWithoutDepthAndRate",
                  Modes{{1024, 768, 32, 75}, {800, 600, 32, 60}},
                  {1000, 700, 1, 32, 60},
                  {},
                  {"800x600 d32 r60"},
                  true,
                  false},
        ChainCase{"UnknownSizeWithoutFullScreenModesOpensAStandardWindow", Modes{{640, 480, 16, 60}},
                  {1000, 700, 1, 32, 60}, {}, {"640x480 d0 r60"}, true, false},
        ChainCase{"FailedWindowedCandidateGoesToTheLastResort",
                  kDesktopModes,
                  {1280, 1024, 0, 32, 60},
                  {"1280x1024 d0 r60"},
                  {"1280x1024 d0 r60", "1280x1024 d0 r60", "1024x768 d0 r60"},
                  true,
                  true},
        ChainCase{"LastResortOpensTheConfiguredSizeAsAWindowWithoutTest",
                  Modes{},
                  {2500, 1500, 0, 32, 60},
                  {},
                  {"2500x1500 d0 r60"},
                  true,
                  true},
        ChainCase{"LastResortTriesTheDesktopFirstWhenFullScreenWasAsked",
                  kDesktopModes,
                  {1280, 1024, 1, 32, 60},
                  {"1280x1024 d32 r60"},
                  {"1280x1024 d32 r60", "1920x1080 d32 r60"},
                  true,
                  true},
        ChainCase{"LastResortSkipsTheDesktopWithoutSuchAMode",
                  Modes{{1280, 1024, 32, 60}},
                  {1280, 1024, 1, 32, 60},
                  {"1280x1024 d32 r60"},
                  {"1280x1024 d32 r60", "1280x1024 d0 r60"},
                  true,
                  true},
        ChainCase{"LastResortWalksTheStandardWindows",
                  Modes{},
                  {1500, 900, 1, 32, 60},
                  {"1500x900 d0 r60", "1024x768 d0 r60"},
                  {"1500x900 d0 r60", "1024x768 d0 r60", "800x600 d0 r60"},
                  true,
                  true},
        ChainCase{"NothingOpensAtAll",
                  kDesktopModes,
                  {1024, 768, 1, 32, 60},
                  {"1024x768 d32 r60", "1920x1080 d32 r60", "1024x768 d0 r60", "800x600 d0 r60", "640x480 d0 r60"},
                  {"1024x768 d32 r60", "1920x1080 d32 r60", "1024x768 d0 r60", "1024x768 d0 r60", "800x600 d0 r60",
                   "640x480 d0 r60"},
                  false,
                  true}),
    [](const ::testing::TestParamInfo<ChainCase>& info) { return std::string(info.param.name); });

struct DepthCase {
    int desktopDepth;
    std::vector<int> modeDepths;
    int expected;
};

class ScreenDepthTest : public ::testing::TestWithParam<DepthCase> {};

TEST_P(ScreenDepthTest, ProbesTheDeepestOfTheThreeDepths) {
    Modes modes;
    // Only the depth differs between the modes, so size and rate cannot influence the result.
    for (int depth : GetParam().modeDepths) modes.push_back({800, 600, depth, 60});
    EXPECT_EQ(probeScreenDepth(GetParam().desktopDepth, modes), GetParam().expected);
}

// The listed modes decide among 32, 24 and 16 bits, even against the desktop: desktop 24 with only
// 16 listed gives 16. A 32-bit desktop stays at 32 without a listed mode, and a desktop depth of 8
// is kept when none of the three is listed, as with {15}.
INSTANTIATE_TEST_SUITE_P(Probe, ScreenDepthTest,
                         ::testing::Values(DepthCase{32, {16, 24}, 32}, DepthCase{24, {16, 24}, 24},
                                           DepthCase{24, {16}, 16}, DepthCase{16, {16, 24, 32}, 32},
                                           DepthCase{24, {32}, 32}, DepthCase{8, {}, 8}, DepthCase{8, {15}, 8},
                                           DepthCase{16, {24, 16}, 24}));

TEST(ScreenProbe, SetsDepthAndRateFromTheDesktop) {
    FakeConfigurationHost host;
    host.desktop = {1600, 900, 24, 75};
    host.modes = {{1600, 900, 24, 75}, {1600, 900, 32, 60}};
    probeScreenDepthAndRate(host);
    // Depth and rate are found separately: 32 comes from the second mode although that one runs at
    // 60 Hz, while 75 comes from the desktop.
    EXPECT_EQ(screenDepth, 32);
    EXPECT_EQ(screenRefreshRate, 75);
    // Both are globals, so they are put back for the tests that run later in the same process.
    screenDepth = 32;
    screenRefreshRate = 60;
}

// A zero argument places no demand on its field, but some mode must still exist, which is why an
// empty list fails even with four zeros.
TEST(DisplayModes, ZeroMatchesAnyValue) {
    const Modes modes{{800, 600, 16, 70}};
    EXPECT_TRUE(hasDisplayMode(modes, 0, 0, 0, 0));
    EXPECT_TRUE(hasDisplayMode(modes, 800, 600, 0, 0));
    EXPECT_TRUE(hasDisplayMode(modes, 800, 600, 16, 70));
    EXPECT_FALSE(hasDisplayMode(modes, 800, 600, 32, 0));
    EXPECT_FALSE(hasDisplayMode(modes, 800, 600, 0, 60));
    EXPECT_FALSE(hasDisplayMode({}, 0, 0, 0, 0));
}

} // namespace
