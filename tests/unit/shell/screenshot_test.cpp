/*
 * Checks how screenshot files are named and how a save reaches the installed writer.
 * screenshotFileName() looks at the disk for the first free number, so the tests create files in a
 * temporary folder to steer it. saveScreenshot() passes that name and the rectangle to a writer
 * callback shared between tests.
 */
#include "shell/core/screenshot.hpp"

#include "support/temp_folder.hpp"

#include <gtest/gtest.h>

#include <vector>

namespace {

class ScreenshotTest : public ::testing::Test {
protected:
    // The writer may hold references to a test's local variables, so it is removed before the next
    // test can call it.
    void TearDown() override { setScreenshotWriter({}); }
    TempFolder folder;
    std::string prefix() const { return folder.file("kelvoran"); }
};

TEST_F(ScreenshotTest, NumberedNamesSkipExistingFilesAndFolders) {
    EXPECT_EQ(screenshotFileName(prefix(), 1), prefix() + "000.png");
    writeTextFile(prefix() + "000.png", "x");
    writeTextFile(prefix() + "002.png", "x");
    EXPECT_EQ(screenshotFileName(prefix(), 1), prefix() + "001.png");
    std::filesystem::create_directory(prefix() + "001.png");
    // 000 and 002 are files and 001 is a folder, so 003 is the first free name.
    EXPECT_EQ(screenshotFileName(prefix(), 1), prefix() + "003.png");
}

TEST_F(ScreenshotTest, NumbersGrowBeyondThreeDigits) {
    for (int n = 0; n < 1000; ++n) {
        std::string digits = std::to_string(n);
        // Pads to three digits, so 7 becomes "007". The subtraction is unsigned, so n must stay
        // below 1000.
        writeTextFile(prefix() + std::string(3 - digits.size(), '0') + digits + ".png", "");
    }
    EXPECT_EQ(screenshotFileName(prefix(), 1), prefix() + "1000.png");
}

TEST_F(ScreenshotTest, UnnumberedNameOverwrites) {
    writeTextFile(folder.file("error.png"), "old");
    EXPECT_EQ(screenshotFileName(folder.file("error"), 0), folder.file("error.png"));
}

TEST_F(ScreenshotTest, SaveHandsNameAndRectangleToTheWriter) {
    struct Call {
        std::string path;
        int x, y, w, h;
    };
    std::vector<Call> calls;
    setScreenshotWriter([&](const std::string& path, int x, int y, int w, int h) {
        calls.push_back({path, x, y, w, h});
        // Creating the file is what makes the second save choose 001.
        writeTextFile(path, "png");
        return true;
    });
    EXPECT_EQ(saveScreenshot(prefix(), 1, 0, 0, 0, 0), 0);
    EXPECT_EQ(saveScreenshot(prefix(), 1, 1, 2, 30, 40), 0);
    ASSERT_EQ(calls.size(), 2u);
    EXPECT_EQ(calls[0].path, prefix() + "000.png");
    EXPECT_EQ(calls[1].path, prefix() + "001.png");
    EXPECT_EQ(calls[1].x, 1);
    EXPECT_EQ(calls[1].y, 2);
    EXPECT_EQ(calls[1].w, 30);
    EXPECT_EQ(calls[1].h, 40);
}

TEST_F(ScreenshotTest, WithoutWriterNothingIsWritten) {
    EXPECT_EQ(saveScreenshot(prefix(), 1, 0, 0, 0, 0), 0);
    EXPECT_FALSE(std::filesystem::exists(prefix() + "000.png"));
}

} // namespace
