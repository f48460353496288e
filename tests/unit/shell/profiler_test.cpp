/*
 * Checks the profiler's timing of named sections and the report it prints and writes to a file.
 * The tests start and end sections while moving a fake millisecond clock by hand, so the expected
 * times are exact. Sections and the clock are shared state, so the fixture clears both around each
 * test.
 */
#include "shell/core/profiler.hpp"

#include "support/temp_folder.hpp"

#include <gtest/gtest.h>

namespace {

class ProfilerTest : public ::testing::Test {
protected:
    void SetUp() override {
        profileReset();
        setProfilerClock([this] { return clock; });
    }
    // The installed clock refers to this fixture, so it has to be removed before the fixture is
    // destroyed.
    void TearDown() override {
        profileReset();
        setProfilerClock({});
    }
    int clock = 1000;
    TempFolder folder;
};

std::string report(const std::string& path) {
    ::testing::internal::CaptureStdout();
    profileReport(path);
    return ::testing::internal::GetCapturedStdout();
}

// The two calls take 5 and 7 ms, so the average is (5 + 7) / 2 = 6.
TEST_F(ProfilerTest, ReportsCallsSlowestQuickestAndAverage) {
    profileStart("draw");
    clock += 5;
    profileEnd("draw");
    profileStart("draw");
    clock += 7;
    profileEnd("draw");
    EXPECT_EQ(report(""), "************ BEGIN PROFILE INFORMATION ************\n"
                          "Profile name    : draw\n"
                          "Number of calls : 2\n"
                          "Slowest time    : 7 ms\n"
                          "Quickest time   : 5 ms\n"
                          "Average time    : 6 ms\n"
                          "---------------------------------------------------\n"
                          "************* END PROFILE INFORMATION *************\n");
}

// "update" is measured first but listed second, because sections are reported by name. The file
// ends its lines with a carriage return and a line feed, whereas the printed report uses a line
// feed alone.
TEST_F(ProfilerTest, ReportFileUsesCarriageReturnLineEndsAndNameOrder) {
    profileStart("update");
    clock += 3;
    profileEnd("update");
    profileStart("audio");
    clock += 1;
    profileEnd("audio");
    const std::string out = report(folder.file("profile.txt"));
    const std::string file = readTextFile(folder.file("profile.txt"));
    EXPECT_LT(out.find("Profile name    : audio"), out.find("Profile name    : update"));
    EXPECT_NE(file.find("Profile name    : audio\r\nNumber of calls : 1\r\n"), std::string::npos);
    // The closing line has 51 characters, and its line end adds two.
    EXPECT_EQ(file.substr(file.size() - 53), "************* END PROFILE INFORMATION *************\r\n");
}

// The section is still listed, but its 9 ms are not counted because no call was completed.
TEST_F(ProfilerTest, ASectionNeverEndedReportsZeroInsteadOfDividingByZero) {
    profileStart("load");
    clock += 9;
    const std::string out = report("");
    EXPECT_NE(out.find("Number of calls : 0\nSlowest time    : 0 ms\nQuickest time   : 0 ms\n"
                       "Average time    : 0 ms\n"),
              std::string::npos);
}

// Ending an unknown name neither creates a section nor closes the open one, so "a" still has 0
// calls.
TEST_F(ProfilerTest, EndWithoutStartAndReportWithoutSectionsDoNothing) {
    profileEnd("never");
    EXPECT_EQ(report(""), "");
    profileStart("a");
    profileEnd("unknown");
    EXPECT_NE(report("").find("Number of calls : 0"), std::string::npos);
}

// The second start replaces the first: from 1100 to 1104 is 4 ms, not the 104 ms since the first
// start.
TEST_F(ProfilerTest, RestartMeasuresFromTheLatestStart) {
    profileStart("s");
    clock += 100;
    profileStart("s");
    clock += 4;
    profileEnd("s");
    EXPECT_NE(report("").find("Slowest time    : 4 ms"), std::string::npos);
}

} // namespace
