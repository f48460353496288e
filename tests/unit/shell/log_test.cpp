/*
 * Checks what the log functions write to a CEGUI log file, and when errors also reach standard
 * error, the warning dialog and the error screenshot. The fixture opens a log in a temporary
 * folder; most of its tests log something and read the file back. The CEGUI logger and the
 * installed hooks are shared by the whole process, so the fixture removes them after each test.
 * The last two tests depend on that, since they cover logging with no usable log file.
 */
#include "shell/core/log.hpp"

#include "platform/log.hpp"
#include "shell/core/loading_progress.hpp"
#include "shell/i18n/locale.hpp"
#include "shell/i18n/localisation.hpp"
#include "shell/core/program_settings.hpp"
#include "shell/core/screenshot.hpp"
#include "support/temp_folder.hpp"

#include <CEGUI/Logger.h>
#include <gtest/gtest.h>

#include <functional>
#include <sstream>
#include <vector>

namespace {

// Lines of the log file, each without CEGUI's date and level prefix.
std::vector<std::string> logMessages(const std::string& path) {
    std::vector<std::string> lines;
    std::istringstream in(readTextFile(path));
    for (std::string line; std::getline(in, line);) {
        auto tab = line.find('\t');
        // Only lines with a closing bracket before the first tab count as log entries. From a line
        // ending in "(Warn)", a tab and "a warning line", the part after the tab is kept. Without
        // a bracket, find gives npos, which is never below the tab's position, so the line is
        // dropped.
        if (tab != std::string::npos && line.find(')') < tab) lines.push_back(line.substr(tab + 1));
    }
    return lines;
}

bool contains(const std::vector<std::string>& lines, const std::string& line) {
    return std::find(lines.begin(), lines.end(), line) != lines.end();
}

class LogFileTest : public ::testing::Test {
protected:
    void SetUp() override { openLog(path); }
    void TearDown() override {
        // Hooks set by a test refer to its local variables, which are gone by now, so they are
        // removed before the log is closed.
        setErrorReportHooks({});
        setLoadingProgressHook({});
        setScreenshotWriter({});
        closeLog();
    }
    TempFolder folder;
    // Must stay declared after folder, because members are initialised in order of declaration and
    // this one uses it.
    std::string path = folder.file("Tirsk.log");
};

// Ties one log function to the name passed to it and the exact line it should write.
struct FormatCase {
    std::function<int(const std::string&)> log;
    std::string argument;
    std::string line;
};

TEST_F(LogFileTest, FixedFormatsWriteTheirLines) {
    // Whole lines are compared, so the doubled spaces in two of the expected texts matter.
    const std::vector<FormatCase> cases{
        {logInitAttempt, "Level", "Attempting Level  Initialization"},
        {logInitSuccess, "Level", "- Successfully Initialized Level"},
        {logLoadAttempt, "Title", "Attempting  Title Loading"},
        {logLoadSuccess, "Title", "- Successfully Loaded Title"},
        {logSubLoadAttempt, "Entities", "> Attempting Entities Loading"},
        {logSubLoadSuccess, "Entities", "> Successfully Loaded Entities"},
        {logObjectCreation, "Crate", ">> Creating Crate Object"},
        {logSkinLoading, "crate", ">> Loading crate Skin"},
        {logAudioLoading, "jump", ">> Loading jump Audio"},
        {logTranslateAttempt, "fr", "Translating Interface in [fr]"},
        {logTranslateSuccess, "fr", "> Successfully Translated Interface in [fr]"},
        {logOperationAborted, "skins", "<< Operation aborted : no skins"},
    };
    // Information lines pass only a more talkative filter than CEGUI's default.
    CEGUI::Logger::getSingleton().setLoggingLevel(CEGUI::Informative);
    for (const auto& c : cases) EXPECT_EQ(c.log(c.argument), 0);
    const auto lines = logMessages(path);
    for (const auto& c : cases) EXPECT_TRUE(contains(lines, c.line)) << c.line;
}

TEST_F(LogFileTest, DefaultFilterKeepsErrorsAndWarningsOnly) {
    // Guards against a logging level left over from another test, which would let the information
    // line through.
    ASSERT_EQ(CEGUI::Logger::getSingleton().getLoggingLevel(), CEGUI::Standard);
    ::testing::internal::CaptureStderr();
    logMessage("an error line", 0);
    ::testing::internal::GetCapturedStderr();
    logMessage("a warning line", 1);
    logMessage("an information line", 2);
    const auto lines = logMessages(path);
    EXPECT_TRUE(contains(lines, "an error line"));
    EXPECT_TRUE(contains(lines, "a warning line"));
    EXPECT_FALSE(contains(lines, "an information line"));
    // The helper strips the level mark, so the raw file is read to check that level 0 is written
    // as "(Error)" and level 1 as "(Warn)".
    const std::string text = readTextFile(path);
    EXPECT_NE(text.find("(Error)\tan error line"), std::string::npos);
    EXPECT_NE(text.find("(Warn)\ta warning line"), std::string::npos);
}

// Each success adds 0.75 to the bar, so 17 of them give 12.75; an attempt adds nothing.
TEST_F(LogFileTest, InitSuccessAdvancesTheLoadingBar) {
    float total = 0.0f;
    setLoadingProgressHook([&](float amount) { total += amount; });
    for (int i = 0; i < 17; ++i) logInitSuccess("Manager");
    EXPECT_FLOAT_EQ(total, 17 * 0.75f);
    logInitAttempt("Manager");
    EXPECT_FLOAT_EQ(total, 17 * 0.75f);
}

// No warning hook is installed here, so the error is printed with a prefix as well as written to
// the file.
TEST_F(LogFileTest, ErrorBeforeTheWarningDialogGoesToStandardError) {
    ::testing::internal::CaptureStderr();
    logMessage("cannot read data/x.xml", 0);
    EXPECT_EQ(::testing::internal::GetCapturedStderr(), "error: cannot read data/x.xml\n");
    EXPECT_TRUE(contains(logMessages(path), "cannot read data/x.xml"));
}

// Each error runs the warning hook, then the render hook, then the screenshot writer, in that
// order. Both errors use the same file name, and the level 2 message triggers none of the three.
// With a warning hook installed, nothing goes to standard error.
TEST_F(LogFileTest, ErrorOpensTheDialogAndSavesTheErrorScreenshot) {
    std::vector<std::string> events;
    setErrorReportHooks({[&](const std::string& message) { events.push_back("warning " + message); },
                         [&] { events.push_back("render"); }});
    setScreenshotWriter([&](const std::string& file, int x, int y, int w, int h) {
        // The position and size are folded into their sum, which the expected events show as 0.
        events.push_back("screenshot " + file + " " + std::to_string(x + y + w + h));
        return true;
    });
    ::testing::internal::CaptureStderr();
    logMessage("first", 0);
    logMessage("second", 0);
    logMessage("not an error", 2);
    EXPECT_EQ(::testing::internal::GetCapturedStderr(), "");
    EXPECT_EQ(events, (std::vector<std::string>{"warning first", "render", "screenshot " + dataDir + "error.png 0",
                                                "warning second", "render", "screenshot " + dataDir + "error.png 0"}));
}

// The hook logs an error while the outer one is still being reported. Opening the dialog again
// would recurse without end, so the nested error goes to standard error and the file, and the
// dialog count stays at 1. The render hook is left empty, which the reporting has to tolerate.
TEST_F(LogFileTest, ErrorRaisedWhileReportingIsOnlyLogged) {
    int dialogs = 0;
    setErrorReportHooks({[&](const std::string&) {
                             ++dialogs;
                             logMessage("nested failure", 0);
                         },
                         {}});
    ::testing::internal::CaptureStderr();
    logMessage("outer", 0);
    EXPECT_EQ(::testing::internal::GetCapturedStderr(), "error: nested failure\n");
    EXPECT_EQ(dialogs, 1);
    EXPECT_TRUE(contains(logMessages(path), "nested failure"));
}

// A line logged through the platform layer ends up in the same file once the log is open.
TEST_F(LogFileTest, PlatformLinesReachTheLog) {
    platform::logLine(platform::LogLevel::Warning, "audio device busy");
    EXPECT_TRUE(contains(logMessages(path), "audio device busy"));
}

TEST(LogWithoutFile, LinesGoToStandardErrorWithoutALogger) {
    // These expectations hold only if no logger exists, so a log left open by an earlier test
    // stops this one here.
    ASSERT_EQ(CEGUI::Logger::getSingletonPtr(), nullptr);
    ::testing::internal::CaptureStderr();
    logMessage("warned", 1);
    logMessage("failed", 0);
    EXPECT_EQ(::testing::internal::GetCapturedStderr(), "warning: warned\nerror: failed\n");
}

TEST(LogWithoutFile, UnwritableLogFileFallsBackToStandardError) {
    TempFolder folder;
    ::testing::internal::CaptureStderr();
    // The parent folders do not exist, so the file cannot be created.
    openLog(folder.file("missing/folder/Tirsk.log"));
    logMessage("still visible", 1);
    const std::string err = ::testing::internal::GetCapturedStderr();
    closeLog();
    // Searches within the output instead of comparing all of it, so other text printed along the
    // way does not matter.
    EXPECT_NE(err.find("still visible"), std::string::npos);
    EXPECT_EQ(CEGUI::Logger::getSingletonPtr(), nullptr);
}

} // namespace
