/*
 * Tests that a save either replaces the whole file or returns false with an error text, keeping
 * the previous content and leaving no temporary file beside it. The content is passed as text or
 * written by a callback that fills a stream and returns whether it succeeded. The tests work in
 * the fixture's temporary folder, build paths with at() and read the results back from disk.
 */
#include "platform/stream/atomic_save.hpp"
#include "platform/stream/files.hpp"
#include "platform/stream/stream.hpp"

#include "temp_folder.hpp"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <string>
#include <vector>

namespace {

class AtomicSave : public TempFolderTest {
  protected:
    // Lists the root itself, so a leftover temporary file would show up as an extra name.
    std::vector<std::string> entries() const { return platform::listFolder(root); }
};

TEST_F(AtomicSave, WritesANewFileAndReplacesAnOldOneLeavingNoTemporaryFile) {
    std::string error;
    ASSERT_TRUE(platform::saveFileAtomically(at("config.xml"), std::string_view("<a/>"), &error)) << error;
    EXPECT_EQ(readText("config.xml"), "<a/>");

    ASSERT_TRUE(platform::saveFileAtomically(at("config.xml"), std::string_view("<b>longer</b>"), &error))
        << error;
    EXPECT_EQ(readText("config.xml"), "<b>longer</b>");
    EXPECT_EQ(entries(), std::vector<std::string>{"config.xml"});
}

TEST_F(AtomicSave, AReplacedFileKeepsItsPermissionsAndANewOneFollowsTheUmask) {
    writeText("mode.txt", "old");
    // 0640 differs both from a temporary file's 0600 and from the 0644 a new file gets under a
    // umask of 022, so it can only come from the replaced file.
    ASSERT_EQ(::chmod(at("mode.txt").c_str(), 0640), 0);
    ASSERT_TRUE(platform::saveFileAtomically(at("mode.txt"), std::string_view("new")));
    struct stat info {};
    ASSERT_EQ(::stat(at("mode.txt").c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0640u);

    // The umask can only be read by setting it, so it is set to 0 and put back at once. With a
    // mask of 022 the mode expected below is 0666 & ~022 = 0644.
    mode_t mask = ::umask(0);
    ::umask(mask);
    ASSERT_TRUE(platform::saveFileAtomically(at("fresh.txt"), std::string_view("x")));
    ASSERT_EQ(::stat(at("fresh.txt").c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0666u & ~mask) << "not the 0600 of a temporary file";
}

TEST_F(AtomicSave, TheWriterFormFillsTheFileFromAStream) {
    ASSERT_TRUE(platform::saveFileAtomically(at("lines.txt"), [](platform::Stream& out) {
        out.writeLine("first");
        out.writeLine("second");
        return true;
    }));
    EXPECT_EQ(readText("lines.txt"), "first\nsecond\n");
}

TEST_F(AtomicSave, FailuresReportAndKeepTheOldFile) {
    writeText("savegame.xml", "old save");
    platform::createFolder(at("folder"));
    writeText("folder/inside.txt", "x");

    struct Case {
        const char* what;
        std::string path;
        std::function<bool(platform::Stream&)> writer;
    };
    auto writeNew = [](platform::Stream& out) {
        out.writeString("new save");
        return true;
    };
    const Case cases[] = {
        {"the folder is missing", at("missing/savegame.xml"), writeNew},
        {"a file stands where the folder should be", at("savegame.xml/savegame.xml"), writeNew},
        {"the target is a folder", at("folder"), writeNew},
        {"the writer gives up half way", at("savegame.xml"),
         [](platform::Stream& out) {
             // Some new content has been written before the callback gives up, so the check of
             // savegame.xml after the loop shows that partial text does not reach the target.
             out.writeString("half");
             return false;
         }},
        {"the name is empty", "", writeNew},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        std::string error;
        EXPECT_FALSE(platform::saveFileAtomically(c.path, c.writer, &error));
        EXPECT_FALSE(error.empty());
    }
    EXPECT_EQ(readText("savegame.xml"), "old save");
    EXPECT_TRUE(platform::isFolder(at("folder")));
    // The list also shows that the folder "missing" was not created on the way. The extra
    // parentheses stop the macro from splitting the braced list at its comma.
    EXPECT_EQ(entries(), (std::vector<std::string>{"folder", "savegame.xml"})) << "no temporary file is left";
    EXPECT_EQ(platform::listFolder(at("folder")), std::vector<std::string>{"inside.txt"});
}

TEST_F(AtomicSave, AReadOnlyFolderReportsAndKeepsTheOldFile) {
    if (::geteuid() == 0) GTEST_SKIP() << "the super-user writes into read-only folders";
    platform::createFolder(at("locked"));
    writeText("locked/config.xml", "old");
    // 0555 lets the folder be entered and listed, but no entry in it can be created, renamed or
    // removed. The old file can still be read for the last check.
    ASSERT_EQ(::chmod(at("locked").c_str(), 0555), 0);
    std::string error;
    EXPECT_FALSE(platform::saveFileAtomically(at("locked/config.xml"), std::string_view("new"), &error));
    EXPECT_NE(error.find("locked"), std::string::npos) << error;
    EXPECT_EQ(readText("locked/config.xml"), "old");
}

} // namespace
