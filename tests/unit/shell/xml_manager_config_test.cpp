/*
 * Checks loading and saving of the XML configuration through TXMLManager. Loading reads a file,
 * writes options into globals, and asks the registered FakeConfigurationHost for the audio driver,
 * window and virtual size; saving takes the current globals, locale and host audio state and puts
 * them into the existing file. Tests therefore set up a file and globals, make one call, and then
 * inspect the host's log, the globals or the file text. The globals, locale and host pointer are
 * shared by the process, so the fixture resets them before and after each test.
 */
#include "shell/files/xml_manager.hpp"

#include "platform/file_limits.hpp"

#include "fake_configuration_host.hpp"
#include "shell/i18n/locale.hpp"
#include "shell/i18n/localisation.hpp"
#include "shell/core/program_settings.hpp"
#include "support/temp_folder.hpp"

#include <gtest/gtest.h>

#include <clocale>
#include <csignal>
#include <cstdlib>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>

// Passed to posix_spawnp() further down so that localedef inherits this process's environment.
// POSIX leaves this declaration to the program.
extern char** environ;

namespace {

// The modes use the 32 bits and 60 Hz that resetConfigurationGlobals() sets, so a full-screen
// request for a listed size finds its mode.
const std::vector<DisplayMode> kModes{{1920, 1080, 32, 60}, {1280, 1024, 32, 60}, {1024, 768, 32, 60},
                                      {800, 600, 32, 60},   {700, 500, 32, 60},   {640, 480, 32, 60}};

// Compared byte for byte with the file the program creates, so indentation, attribute order and
// the final newline all count. Some tests also use it as a valid input file.
const char* const kDefaultFile = R"(<?xml version="1.0" encoding="UTF-8"?>
<Setup>
  <resolution width="1024" height="768" fullscreen="0" vsync="1"/>
  <performance filtering="2" qualityRendering="1" waterCaustic="1"/>
  <audio masterVolume="1.0" musicPlay="1"/>
  <various language="en" drawPlayerName="1" golfBallCamera="1" golfBallCompass="1" drawParInterface="1"/>
  <P1_Control type="5" up="38" down="40" left="37" right="39" btn0="163" btn1="38" joy0="0" joy1="2"/>
  <P2_Control type="0" up="90" down="83" left="81" right="68" btn0="69" btn1="82" joy0="0" joy1="2"/>
  <P3_Control type="0" up="84" down="71" left="70" right="72" btn0="89" btn1="85" joy0="0" joy1="2"/>
  <P4_Control type="1" up="73" down="75" left="74" right="76" btn0="79" btn1="80" joy0="0" joy1="2"/>
</Setup>
)";

// filtering starts at 0 while the default file holds 2, so a test that finds 2 after loading knows
// that the file's value arrived.
void resetConfigurationGlobals() {
    vsyncFlag = 1;
    virtualWidth = 1024.0f;
    virtualHeight = 768.0f;
    filtering = 0;
    qualityRendering = 1;
    waterCaustic = 1;
    drawPlayerName = 1;
    golfBallCamera = 1;
    golfBallCompass = 1;
    drawParInterface = 1;
    hideLoading = 0;
    fallbackModeUsed = 0;
    insetCameraWidth = 0;
    insetCameraHeight = 0;
    screenDepth = 32;
    screenRefreshRate = 60;
}

class ConfigurationTest : public ::testing::Test {
  protected:
    void SetUp() override {
        resetConfigurationGlobals();
        TLocale::reset();
        host.modes = kModes;
        setConfigurationHost(&host);
    }
    void TearDown() override {
        // The host is a member of the fixture, so the registered pointer must be cleared before
        // the fixture is destroyed.
        setConfigurationHost(nullptr);
        resetConfigurationGlobals();
        TLocale::reset();
    }
    // Loads a configuration file with the given text.
    void load(const std::string& text) {
        writeTextFile(path, text);
        // The result is 1 for a malformed file too, so this check does not show that the text was
        // parsed.
        EXPECT_EQ(TXMLManager::loadConfiguration(path), 1);
    }
    std::string setup(const std::string& elements) { return "<Setup>" + elements + "</Setup>"; }

    // Must be declared before path, whose initialiser calls folder.file(); members are initialised
    // in declaration order.
    TempFolder folder;
    std::string path = folder.file("config.xml");
    FakeConfigurationHost host;
};

TEST_F(ConfigurationTest, DefaultFileIsExact) {
    ASSERT_TRUE(createDefaultConfiguration(path));
    EXPECT_EQ(readTextFile(path), kDefaultFile);
}

TEST_F(ConfigurationTest, MissingFileIsWrittenAndOpensTheDefaultWindow) {
    ASSERT_EQ(TXMLManager::loadConfiguration(path), 1);
    EXPECT_EQ(readTextFile(path), kDefaultFile);
    // The order matters as well as the content: the driver step comes before the window opens, and
    // the virtual size, flags and graphics steps come after it.
    EXPECT_EQ(host.calls,
              (std::vector<std::string>{"driver", "open 1024x768 d0 r60", "virtual", "flags", "graphics"}));
    EXPECT_EQ(vsyncFlag, 1);
    EXPECT_EQ(filtering, 2);
    EXPECT_EQ(host.imageFlags, 2);
    EXPECT_FLOAT_EQ(host.volume, 1.0f);
    EXPECT_EQ(host.music, 1);
    EXPECT_FLOAT_EQ(host.virtualW, 1024.0f);
    EXPECT_FLOAT_EQ(host.virtualH, 768.0f);
    EXPECT_EQ(GetCurrentLocale(), "en");
    // The inset size follows from the default height: 768 is above 600, which selects 320x240.
    EXPECT_EQ(insetCameraWidth, 320);
    EXPECT_EQ(insetCameraHeight, 240);
    EXPECT_EQ(fallbackModeUsed, 0);
}

TEST_F(ConfigurationTest, AbsentAttributesTakeTheirValuesWhenAbsent) {
    // Both values differ from what the fixture sets and from each other, so a load that wrote
    // defaults into them would show.
    filtering = 2;
    qualityRendering = 0;
    load("<Setup/>");
    EXPECT_EQ(host.openings, std::vector<std::string>{"1024x768 d0 r60"});
    // Options go straight into their globals: what is not in the file keeps its value.
    EXPECT_EQ(filtering, 2);
    EXPECT_EQ(qualityRendering, 0);
    EXPECT_FLOAT_EQ(host.volume, 1.0f);
    EXPECT_EQ(host.music, 1);
}

TEST_F(ConfigurationTest, ElementNamesAreReadInAnyLetterCaseAndAnyRootIsAccepted) {
    load(R"(<whatever><RESOLUTION width="800" height="600" FullScreen="1"/><Various language="fr"
            drawPlayerName="0"/><PERFORMANCE filtering="2"/><unknown width="10"/></whatever>)");
    // The window (d0) shows that only element names ignore case: the attribute is spelled
    // FullScreen here, so it is not taken as fullscreen and the request stays windowed.
    EXPECT_EQ(host.openings, std::vector<std::string>{"800x600 d0 r60"});
    EXPECT_EQ(GetCurrentLocale(), "fr");
    EXPECT_EQ(drawPlayerName, 0);
    EXPECT_EQ(filtering, 2);
}

TEST_F(ConfigurationTest, FullScreenOpensAtScreenDepthAndRate) {
    screenDepth = 32;
    screenRefreshRate = 60;
    // The file has no depth or rate. The d32 and r60 in the opening come from screenDepth and
    // screenRefreshRate.
    load(setup(R"(<resolution width="1280" height="1024" fullscreen="1"/>)"));
    EXPECT_EQ(host.openings, std::vector<std::string>{"1280x1024 d32 r60"});
}

struct SizeCase {
    const char* width;
    const char* height;
    const char* opened;
};

class ConfigurationSizeTest : public ConfigurationTest, public ::testing::WithParamInterface<SizeCase> {};

TEST_P(ConfigurationSizeTest, EmptyZeroNegativeOrNonNumericSizesCountAsAbsent) {
    load(setup("<resolution width=\"" + std::string(GetParam().width) + "\" height=\"" + GetParam().height +
               "\"/>"));
    EXPECT_EQ(host.openings, std::vector<std::string>{GetParam().opened});
}

// Width and height fall back separately: "640" with "x" opens 640x768. Trailing text after a
// number is ignored, so "700px" counts as 700.
INSTANTIATE_TEST_SUITE_P(
    Sizes, ConfigurationSizeTest,
    ::testing::Values(SizeCase{"800", "600", "800x600 d0 r60"}, SizeCase{"", "", "1024x768 d0 r60"},
                      SizeCase{"abc", "768", "1024x768 d0 r60"}, SizeCase{"0", "0", "1024x768 d0 r60"},
                      SizeCase{"-640", "-480", "1024x768 d0 r60"}, SizeCase{"640", "x", "640x768 d0 r60"},
                      SizeCase{"700px", "500", "700x500 d0 r60"}));

// Empty and non-numeric values take different paths. An empty musicPlay counts as absent and gives
// 1, while "loud" is present, reads as 0 and silences the volume. waterCaustic="7x" gives 7, so
// the value is not reduced to 0 or 1.
TEST_F(ConfigurationTest, OtherAttributesReadEmptyAsAbsentAndTextAsZero) {
    load(setup(R"(<resolution vsync="abc" fullscreen=""/><performance filtering="" qualityRendering="no"
                  waterCaustic="7x"/><audio musicPlay="" masterVolume="loud"/><various language=""/>)"));
    EXPECT_EQ(vsyncFlag, 0);
    EXPECT_EQ(host.openings, std::vector<std::string>{"1024x768 d0 r60"});
    EXPECT_EQ(filtering, 0);
    EXPECT_EQ(qualityRendering, 0);
    EXPECT_EQ(waterCaustic, 7);
    EXPECT_EQ(host.music, 1);
    EXPECT_FLOAT_EQ(host.volume, 0.0f);
    EXPECT_EQ(GetCurrentLocale(), "en");
}

TEST_F(ConfigurationTest, VirtualSizeComesFromVWidthAndVHeight) {
    load(setup(R"(<resolution vWidth="800" vHeight="0" hideLoading="1"/><various hideLoading="1"/>)"));
    EXPECT_FLOAT_EQ(host.virtualW, 800.0f);
    // A zero side counts as absent and falls back to 768, while the valid width of 800 is kept.
    EXPECT_FLOAT_EQ(host.virtualH, 768.0f);
    EXPECT_EQ(hideLoading, 1);
}

// An expected value of 0 marks a text that must count as absent; the test then looks for the
// default 1024x768 instead.
struct VirtualSizeCase {
    const char* text;
    float expected;
};

class VirtualSizeLimitTest : public ConfigurationTest,
                             public ::testing::WithParamInterface<VirtualSizeCase> {};

TEST_P(VirtualSizeLimitTest, VirtualSizesOutsideTheSaneRangeCountAsAbsent) {
    const std::string text = GetParam().text;
    load(setup("<resolution vWidth=\"" + text + "\" vHeight=\"" + text + "\"/>"));
    EXPECT_FLOAT_EQ(host.virtualW, GetParam().expected == 0 ? 1024.0f : GetParam().expected);
    EXPECT_FLOAT_EQ(host.virtualH, GetParam().expected == 0 ? 768.0f : GetParam().expected);
}

// The limit itself is allowed: 16384 is used as given and 16385 is rejected. 99999999999 does not
// fit in 32 bits and must be rejected too, not wrapped into a plausible size.
INSTANTIATE_TEST_SUITE_P(
    Sizes, VirtualSizeLimitTest,
    ::testing::Values(VirtualSizeCase{"1", 1.0f},
                      VirtualSizeCase{"16384", static_cast<float>(file_limits::kMaxVirtualSide)},
                      VirtualSizeCase{"16385", 0.0f}, VirtualSizeCase{"99999999999", 0.0f},
                      VirtualSizeCase{"-5", 0.0f}));

TEST_F(ConfigurationTest, WindowSizesPastTheLimitCountAsAbsent) {
    load(setup(R"(<resolution width="16385" height="99999999999"/>)"));
    EXPECT_EQ(host.openings, std::vector<std::string>{"1024x768 d0 r60"});
}

TEST_F(ConfigurationTest, AVolumeBeyondTheFloatRangeReadsAsNoNumber) {
    load(setup(R"(<audio masterVolume="1e39"/>)"));
    // The largest float is about 3.4e38, so 1e39 does not fit. The result is 0, neither infinity
    // nor the 1.0 used when the attribute is absent.
    EXPECT_FLOAT_EQ(host.volume, 0.0f);
}

struct InsetCase {
    const char* height;
    int width;
    int insetHeight;
};

class InsetCameraTest : public ConfigurationTest, public ::testing::WithParamInterface<InsetCase> {};

TEST_P(InsetCameraTest, InsetCameraFollowsTheRequestedHeight) {
    load(setup("<resolution height=\"" + std::string(GetParam().height) + "\"/>"));
    EXPECT_EQ(insetCameraWidth, GetParam().width);
    EXPECT_EQ(insetCameraHeight, GetParam().insetHeight);
}

// Heights above 600 give 320x240, 481 to 600 give 240x180, and 480 or less give 200x150. The
// number is used as read, before the window size is corrected: "0", "abc" and "-768" select the
// smallest inset although the window falls back to a height of 768. An empty text counts as absent
// and uses 768, and a number too large for 32 bits still lands in the top group.
INSTANTIATE_TEST_SUITE_P(Heights, InsetCameraTest,
                         ::testing::Values(InsetCase{"700", 320, 240}, InsetCase{"601", 320, 240},
                                           InsetCase{"600", 240, 180}, InsetCase{"481", 240, 180},
                                           InsetCase{"480", 200, 150}, InsetCase{"200", 200, 150},
                                           InsetCase{"", 320, 240}, InsetCase{"0", 200, 150},
                                           InsetCase{"abc", 200, 150}, InsetCase{"-768", 200, 150},
                                           InsetCase{"99999999999", 320, 240}));

// One row of driver choice; an empty selected means that no driver may be chosen at all.
struct AudioCase {
    const char* switchAudioDriver;
    bool openAL;
    const char* selected;
};

class AudioDriverTest : public ConfigurationTest, public ::testing::WithParamInterface<AudioCase> {};

TEST_P(AudioDriverTest, ChoosesTheDriver) {
    host.openAL = GetParam().openAL;
    load(setup("<audio switchAudioDriver=\"" + std::string(GetParam().switchAudioDriver) + "\"/>"));
    std::vector<std::string> audio;
    // Keeps only the log entries that start with "audio " and cuts off those six characters, so
    // the other loading steps do not affect the comparison.
    for (const auto& call : host.calls)
        if (call.rfind("audio ", 0) == 0) audio.push_back(call.substr(6));
    std::vector<std::string> expected;
    if (*GetParam().selected) expected.push_back(GetParam().selected);
    EXPECT_EQ(audio, expected);
}

// An empty value behaves like 0: OpenAL is chosen if the host has it, otherwise nothing is. 1 and
// negative values choose nothing, and values from 2 up choose the null driver whether or not
// OpenAL is present.
INSTANTIATE_TEST_SUITE_P(Drivers, AudioDriverTest,
                         ::testing::Values(AudioCase{"0", true, "openal"}, AudioCase{"0", false, ""},
                                           AudioCase{"", true, "openal"}, AudioCase{"1", true, ""},
                                           AudioCase{"-1", true, ""}, AudioCase{"2", true, "null"},
                                           AudioCase{"5", false, "null"}));

TEST_F(ConfigurationTest, SavingKeepsWhatItDoesNotWriteAndUpdatesTheRest) {
    const std::string original = R"(<?xml version="1.0" encoding="UTF-8"?>
<Setup>
  <!-- kept -->
  <Resolution width="800" height="600" fullscreen="1" vsync="1" vWidth="640" vHeight="480"/>
  <performance filtering="2" qualityRendering="1" waterCaustic="1"/>
  <audio masterVolume="1.0" musicPlay="1" switchAudioDriver="2"/>
  <various language="en" drawPlayerName="1" golfBallCamera="1" golfBallCompass="1" drawParInterface="1" hideLoading="1"/>
  <P1_Control type="5" up="38" swapM="1"/>
  <extra a="b"/>
</Setup>
)";
    load(original);
    filtering = 0;
    waterCaustic = 0;
    // This change must not reach the file: the expected text keeps vsync="1", because saving
    // leaves the resolution element as it was.
    vsyncFlag = 0;
    drawPlayerName = 0;
    golfBallCompass = 0;
    // Volume and music are taken from the host when saving, not from the values read earlier. 0.5
    // is written with two decimals, as "0.50".
    host.volume = 0.5f;
    host.music = 0;
    SetCurrentLocale("de");
    ASSERT_EQ(TXMLManager::saveConfiguration(path), 0);
    const std::string expected = R"(<?xml version="1.0" encoding="UTF-8"?>
<Setup>
  <!-- kept -->
  <Resolution width="800" height="600" fullscreen="1" vsync="1" vWidth="640" vHeight="480"/>
  <performance filtering="0" qualityRendering="1" waterCaustic="0"/>
  <audio masterVolume="0.50" musicPlay="0" switchAudioDriver="2"/>
  <various language="de" drawPlayerName="0" golfBallCamera="1" golfBallCompass="0" drawParInterface="1" hideLoading="1"/>
  <P1_Control type="5" up="38" swapM="1"/>
  <extra a="b"/>
</Setup>
)";
    // Comparing the whole text also proves that the comment, the spelling of Resolution, the
    // unknown element and the attributes that saving does not write, such as hideLoading and
    // swapM, survive.
    EXPECT_EQ(readTextFile(path), expected);
}

TEST_F(ConfigurationTest, SavingAddsMissingAttributesButNoElements) {
    writeTextFile(path, "<Setup><various/></Setup>\n");
    ASSERT_EQ(TXMLManager::saveConfiguration(path), 0);
    const std::string text = readTextFile(path);
    // The missing attributes are filled in from the globals and the current locale, in the same
    // order as in the default file.
    EXPECT_NE(text.find(R"(<various language="en" drawPlayerName="1" golfBallCamera="1" golfBallCompass="1" )"
                        R"(drawParInterface="1"/>)"),
              std::string::npos);
    EXPECT_EQ(text.find("performance"), std::string::npos);
}

TEST_F(ConfigurationTest, SavingWithoutAFileWritesTheDefaultFileFirst) {
    filtering = 0;
    ASSERT_EQ(TXMLManager::saveConfiguration(path), 0);
    const std::string text = readTextFile(path);
    // The default file has filtering="2", so the 0 shows that the current globals were applied
    // after the file was created.
    EXPECT_NE(text.find(R"(<performance filtering="0" qualityRendering="1" waterCaustic="1"/>)"),
              std::string::npos);
    EXPECT_NE(text.find(R"(<P4_Control type="1")"), std::string::npos);
}

TEST_F(ConfigurationTest, BrokenFileIsReportedAndTheWindowStillOpens) {
    ::testing::internal::CaptureStderr();
    load(R"(<Setup><resolution width="800" height="600"></Setup)");
    const std::string err = ::testing::internal::GetCapturedStderr();
    EXPECT_NE(err.find("error: @assertLoading\n" + path), std::string::npos);
    // The 800x600 stands before the syntax error, yet none of it is used: a file that fails to
    // parse behaves like one without attributes.
    EXPECT_EQ(host.openings, std::vector<std::string>{"1024x768 d0 r60"});
    EXPECT_EQ(insetCameraWidth, 320);
}

TEST_F(ConfigurationTest, SavingOverABrokenFileRecreatesTheDefaultFileFirst) {
    writeTextFile(path, "not xml at all");
    filtering = 0;
    ::testing::internal::CaptureStderr();
    ASSERT_EQ(TXMLManager::saveConfiguration(path), 0);
    ::testing::internal::GetCapturedStderr();
    const std::string text = readTextFile(path);
    EXPECT_NE(text.find(R"(<performance filtering="0")"), std::string::npos);
    // Saving never adds elements to a file that parses, so finding P1_Control shows that the
    // broken text was replaced by the default file.
    EXPECT_NE(text.find(R"(<P1_Control type="5")"), std::string::npos);
}

TEST_F(ConfigurationTest, GetdocAcceptsAnyRootName) {
    for (const char* root : {"Setup", "setup", "Other"}) {
        writeTextFile(path, std::string("<") + root + "/>");
        EXPECT_TRUE(TXMLManager::getdoc(path)) << root;
    }
    ::testing::internal::CaptureStderr();
    EXPECT_FALSE(TXMLManager::getdoc(folder.file("missing.xml")));
    EXPECT_NE(::testing::internal::GetCapturedStderr().find("@assertLoading"), std::string::npos);
}

// A failed write must leave the old file and no temporary file behind. The file-size limit
// makes the write fail even for a user who may write everywhere.
TEST_F(ConfigurationTest, FailedSaveKeepsTheOldFile) {
    const std::string original = std::string(kDefaultFile);
    writeTextFile(path, original);
    filtering = 0;
    struct rlimit old {};
    getrlimit(RLIMIT_FSIZE, &old);
    // Going over the size limit raises SIGXFSZ, which by default ends the process. With the signal
    // ignored, the write fails with an error that saveConfiguration() can report.
    auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
    struct rlimit small = old;
    // Only the soft limit is lowered, so the process may raise it again afterwards. 64 bytes is
    // far less than the configuration text needs.
    small.rlim_cur = 64;
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
    ::testing::internal::CaptureStderr();
    int result = TXMLManager::saveConfiguration(path);
    const std::string err = ::testing::internal::GetCapturedStderr();
    // The limit applies to the whole process, so it is lifted before the checks, whose failure
    // output might itself go to a file.
    setrlimit(RLIMIT_FSIZE, &old);
    std::signal(SIGXFSZ, oldHandler);
    EXPECT_EQ(result, -1);
    EXPECT_NE(err.find("@assertSaving\n" + path), std::string::npos);
    EXPECT_EQ(readTextFile(path), original);
    int files = 0;
    for (const auto& entry : std::filesystem::directory_iterator(folder.path())) {
        (void)entry;
        ++files;
    }
    // The one remaining entry is config.xml itself; a leftover temporary file would make the count
    // 2.
    EXPECT_EQ(files, 1);
}

TEST_F(ConfigurationTest, WithoutAnyOpenableModeTheProgramEndsWithAnError) {
    // In this style the child process runs the test binary again from the start instead of
    // continuing after a fork, so the setup in this test is repeated there before loading ends the
    // process.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // The text registered here for the "en" locale must appear in the error output, which shows
    // that the message is looked up by its key.
    AddLocaleText("resolutionFail", "No screen mode can be opened", "en", 0);
    host.opens = [](int, int, int, int) { return false; };
    writeTextFile(path, kDefaultFile);
    EXPECT_EXIT(TXMLManager::loadConfiguration(path), ::testing::ExitedWithCode(kResolutionFailExitCode),
                "serious message \\[Kelvoran\\] No screen mode can be opened");
}

TEST_F(ConfigurationTest, FallbackIsFlaggedWhenTheFirstChoiceFails) {
    // The counter lives inside the lambda, so the first opening fails and later ones succeed. The
    // same mode then appears twice in the log: once as the normal choice and once as the first
    // window of the last resort.
    host.opens = [calls = 0](int, int, int, int) mutable { return ++calls > 1; };
    writeTextFile(path, kDefaultFile);
    ASSERT_EQ(TXMLManager::loadConfiguration(path), 1);
    EXPECT_EQ(host.openings, (std::vector<std::string>{"1024x768 d0 r60", "1024x768 d0 r60"}));
    EXPECT_EQ(fallbackModeUsed, 1);
}

TEST_F(ConfigurationTest, WithoutAHostTheFileIsReadButNoWindowOpens) {
    // Undoes the registration made by the fixture. host still exists but is no longer called, so
    // its openings must stay empty.
    setConfigurationHost(nullptr);
    ::testing::internal::CaptureStderr();
    load(setup(R"(<various language="de" golfBallCamera="0"/><resolution height="500"/>)"));
    EXPECT_NE(::testing::internal::GetCapturedStderr().find("No platform"), std::string::npos);
    EXPECT_EQ(GetCurrentLocale(), "de");
    EXPECT_EQ(golfBallCamera, 0);
    // The inset size comes from the file's height of 500, so it is set even though no window
    // opens.
    EXPECT_EQ(insetCameraWidth, 240);
    EXPECT_TRUE(host.openings.empty());
}

// A locale whose decimal separator is a comma, compiled into a temporary folder.
bool useCommaLocale(const std::string& folder) {
    // On success the comma locale stays active for the whole process, so the caller has to set
    // LC_NUMERIC back.
    if (std::setlocale(LC_NUMERIC, "de_DE.UTF-8")) return true;
    const std::string target = folder + "/de_DE.UTF-8";
    // The output name contains a slash, so localedef writes the compiled locale to that path and
    // not to the system's locale store. The list must end with a null pointer.
    const char* argv[] = {"localedef", "-i", "de_DE", "-f", "UTF-8", target.c_str(), nullptr};
    pid_t pid = 0;
    if (posix_spawnp(&pid, "localedef", nullptr, nullptr, const_cast<char**>(argv), environ) != 0)
        return false;
    int status = 0;
    // Waits until the locale files are complete. The exit status is not examined; the setlocale()
    // call at the end decides whether the locale can be used.
    waitpid(pid, &status, 0);
    // glibc searches the LOCPATH folder for locales, so this must be set before the next
    // setlocale() call.
    setenv("LOCPATH", folder.c_str(), 1);
    return std::setlocale(LC_NUMERIC, "de_DE.UTF-8") != nullptr;
}

TEST_F(ConfigurationTest, MasterVolumeIsReadAndWrittenTheSameInEveryLocale) {
    TempFolder locales;
    if (!useCommaLocale(locales.path().string())) GTEST_SKIP() << "no locale with a decimal comma";
    char buffer[16];
    std::snprintf(buffer, sizeof buffer, "%.1f", 0.5);
    // Confirms that number formatting really uses a comma now; without this, the checks below
    // could pass without testing anything.
    ASSERT_STREQ(buffer, "0,5");
    load(setup(R"(<audio masterVolume="0.5"/>)"));
    EXPECT_FLOAT_EQ(host.volume, 0.5f);
    host.volume = 0.75f;
    ASSERT_EQ(TXMLManager::saveConfiguration(path), 0);
    // Both directions must use a point: a comma-aware reader would stop at "0" in "0.5", and a
    // comma-aware writer would store "0,75".
    EXPECT_NE(readTextFile(path).find(R"(masterVolume="0.75")"), std::string::npos);
    // Locale and environment belong to the process, so both are put back before other tests format
    // numbers.
    std::setlocale(LC_NUMERIC, "C");
    unsetenv("LOCPATH");
}

} // namespace
