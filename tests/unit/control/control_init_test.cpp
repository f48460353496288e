/*
 * Runs TControl::Init against real files and checks what it leaves behind: the joystick count, the
 * per-port capability flags, the controls taken from the configuration file, the loading progress
 * and the log's lines. The configuration path and the log are global, so setup points both into a
 * scratch folder before Init runs, and teardown puts the path back. The log is read back as text
 * after Init has returned.
 */
#include "shell/input/control.hpp"

#include "shell/core/loading_progress.hpp"
#include "shell/core/log.hpp"
#include "shell/core/program_settings.hpp"
#include "unit/control/control_fixture.hpp"

#include <CEGUI/Logger.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;
using platform::JoyAxis;

// Init against a configuration file and a log file in a fresh folder.
class ControlInit : public control_test::ControlFixture {
  protected:
    void SetUp() override {
        ControlFixture::SetUp();
        // The process id keeps test programs running side by side apart; tests within one process
        // share the name, hence the removal first.
        folder = fs::temp_directory_path() / ("kelvoran_control_init_" + std::to_string(::getpid()));
        fs::remove_all(folder);
        fs::create_directories(folder);
        savedConfigFile = configFile;
        configFile = (folder / "config.xml").string();
        logPath = (folder / "Tirsk.log").string();
        openLog(logPath);
        CEGUI::Logger::getSingleton().setLoggingLevel(CEGUI::Informative);
        setLoadingProgressHook([this](float amount) { progress += amount; });
    }
    // The progress hook captures this fixture, so it is dropped before the fixture goes, and the
    // log is closed before its folder is deleted.
    void TearDown() override {
        setLoadingProgressHook({});
        closeLog();
        configFile = savedConfigFile;
        fs::remove_all(folder);
        ControlFixture::TearDown();
    }
    // The log's lines without CEGUI's date and level.
    std::vector<std::string> logLines() const {
        std::ifstream in(logPath);
        std::vector<std::string> lines;
        for (std::string line; std::getline(in, line);) {
            // A line without a tab is left out.
            const auto tab = line.find('\t');
            if (tab != std::string::npos) lines.push_back(line.substr(tab + 1));
        }
        return lines;
    }

    fs::path folder;
    std::string savedConfigFile;
    std::string logPath;
    float progress = 0.0f;
};

TEST_F(ControlInit, WithoutJoysticks) {
    // Preset to 1, so the zeros expected below must come from Init and not from the fixture's
    // reset.
    for (PlayerInts* caps : {&joyHasHat, &joyHasZ, &joyHasR, &joyHasU, &joyHasV})
        caps->fill(1);
    TControl::Init();
    EXPECT_EQ(joystickCount, 0);
    for (const PlayerInts* caps : {&joyHasHat, &joyHasZ, &joyHasR, &joyHasU, &joyHasV})
        EXPECT_EQ(*caps, PlayerInts{});
    // The controls come from the configuration file, created with its defaults.
    EXPECT_TRUE(fs::is_regular_file(configFile));
    EXPECT_EQ(controlType, (PlayerInts{5, 0, 0, 1}));
    EXPECT_EQ(inputBtn2[0][kKeyColumn], 161);
    EXPECT_FLOAT_EQ(progress, 0.75f);

    const auto lines = logLines();
    const std::vector<std::string> expected{"Attempting Controller  Initialization", "No joystick found!",
                                            "- Successfully Initialized Controller"};
    auto it = lines.begin();
    for (const std::string& line : expected) {
        // Each search starts at the previous match, so other lines may lie between but the order
        // must hold.
        it = std::find(it, lines.end(), line);
        EXPECT_NE(it, lines.end()) << "missing or out of order: " << line;
    }
}

TEST_F(ControlInit, CapabilitiesOfEachJoystickPort) {
    platform::Joysticks& joys = platform::joysticks();
    joys.addPort(-1, 2, false); // X and Y only
    joys.addPort(-1, 4, true);  // up to R, with a hat
    joys.addPort(-1, 6, false); // all six axes
    TControl::Init();
    EXPECT_EQ(joystickCount, 3);
    EXPECT_EQ(joyHasHat, (PlayerInts{0, 1, 0, 0}));
    EXPECT_EQ(joyHasZ, (PlayerInts{0, 1, 1, 0}));
    EXPECT_EQ(joyHasR, (PlayerInts{0, 1, 1, 0}));
    EXPECT_EQ(joyHasU, (PlayerInts{0, 0, 1, 0}));
    EXPECT_EQ(joyHasV, (PlayerInts{0, 0, 1, 0}));
    // Every player gets the dead zone, even the fourth, which has no port here.
    EXPECT_EQ(joyDeadZone, (PlayerFloats{0.5f, 0.5f, 0.5f, 0.5f}));

    const auto lines = logLines();
    EXPECT_EQ(std::find(lines.begin(), lines.end(), "No joystick found!"), lines.end());
}

} // namespace
