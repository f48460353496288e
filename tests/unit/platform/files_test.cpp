/*
 * Exercises the file functions on a real temporary folder: kinds, sizes and times of paths, then
 * listing, creating, deleting, copying and renaming. Failure is told by the return value, which is
 * false, -1, FileKind::None or an empty list depending on the call. The tests therefore check the
 * disk afterwards as well as the result, to show that a refused call left things as they were.
 */
#include "platform/stream/files.hpp"

#include "temp_folder.hpp"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <sys/time.h>

#include <filesystem>

namespace {

using platform::FileKind;

class FilesTest : public TempFolderTest {};

TEST_F(FilesTest, KindsSizesAndTimes) {
    writeText("five.txt", "12345");
    ASSERT_TRUE(platform::createFolder(at("sub")));

    struct Case {
        std::string path;
        FileKind kind;
        std::int64_t size;
    };
    // A path that goes through a file, five.txt/inside, counts as missing. The size is -1 for all
    // but files, so a folder cannot be mistaken for an empty file, whose size is 0.
    const Case cases[] = {
        {at("five.txt"), FileKind::File, 5},
        {at("sub"), FileKind::Folder, -1},
        {at("missing"), FileKind::None, -1},
        {at("five.txt/inside"), FileKind::None, -1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path);
        EXPECT_EQ(platform::fileKind(c.path), c.kind);
        EXPECT_EQ(platform::fileExists(c.path), c.kind != FileKind::None);
        EXPECT_EQ(platform::isFile(c.path), c.kind == FileKind::File);
        EXPECT_EQ(platform::isFolder(c.path), c.kind == FileKind::Folder);
        EXPECT_EQ(platform::fileSize(c.path), c.size);
    }

    // A known modification time, set by hand, is read back in seconds.
    struct timeval times[2] = {{1600000000, 0}, {1600000123, 500000}};
    // The first entry is the access time and the second the modification time; they differ so that
    // reading the wrong one would show. The half second is cut off, not rounded up: 1600000123.5
    // gives 1600000123.
    ASSERT_EQ(::utimes(at("five.txt").c_str(), times), 0);
    EXPECT_EQ(platform::fileTime(at("five.txt")), 1600000123);
    EXPECT_EQ(platform::fileTime(at("missing")), -1);
}

TEST_F(FilesTest, ListingGivesSortedNamesOfFilesAndFolders) {
    writeText("b.xml", "");
    writeText("a.png", "");
    platform::createFolder(at("c"));
    writeText("c/inner.txt", "");
    // The files were written in the order b, a, so the order here comes from sorting. inner.txt is
    // absent because subfolders are not entered.
    EXPECT_EQ(platform::listFolder(root), (std::vector<std::string>{"a.png", "b.xml", "c"}));
    EXPECT_EQ(platform::listFolder(at("c")), (std::vector<std::string>{"inner.txt"}));
    // A missing folder and a plain file both give an empty list, so emptiness alone does not prove
    // that a folder exists.
    EXPECT_TRUE(platform::listFolder(at("missing")).empty());
    EXPECT_TRUE(platform::listFolder(at("a.png")).empty());
}

TEST_F(FilesTest, CreatingFilesAndFolders) {
    writeText("full.txt", "content");
    // Creating over an existing file succeeds and empties it: 7 bytes become 0.
    EXPECT_TRUE(platform::createFile(at("full.txt")));
    EXPECT_EQ(platform::fileSize(at("full.txt")), 0);
    EXPECT_TRUE(platform::createFile(at("empty.txt")));
    EXPECT_TRUE(platform::isFile(at("empty.txt")));
    EXPECT_FALSE(platform::createFile(at("missing/x.txt")));

    EXPECT_FALSE(platform::createFolder(at("a/b/c"))) << "parents are not made without asking";
    EXPECT_TRUE(platform::createFolder(at("a/b/c"), true));
    EXPECT_TRUE(platform::isFolder(at("a/b/c")));
    EXPECT_TRUE(platform::createFolder(at("a"))) << "an existing folder counts as made";
    // A name already taken by the other kind is refused, for a folder here and for a file on the
    // next line.
    EXPECT_FALSE(platform::createFolder(at("full.txt")));
    EXPECT_FALSE(platform::createFile(at("a")));
}

TEST_F(FilesTest, DeletingFilesAndFolders) {
    writeText("f.txt", "x");
    platform::createFolder(at("tree/deep/deeper"), true);
    writeText("tree/one.txt", "1");
    writeText("tree/deep/two.txt", "2");
    platform::createFolder(at("outside"));
    writeText("outside/keep.txt", "keep");
    // This link sits inside the tree but leads out of it, so a recursive delete that followed it
    // would destroy keep.txt.
    std::filesystem::create_directory_symlink(at("outside"), at("tree/link"));

    EXPECT_FALSE(platform::deleteFile(at("tree"))) << "deleteFile leaves folders alone";
    EXPECT_TRUE(platform::deleteFile(at("f.txt")));
    EXPECT_FALSE(platform::fileExists(at("f.txt")));
    EXPECT_FALSE(platform::deleteFile(at("f.txt")));

    EXPECT_FALSE(platform::deleteFolder(at("tree"))) << "a full folder needs the recursive delete";
    EXPECT_TRUE(platform::isFolder(at("tree")));
    // Even with the recursive flag the link is refused, so it is still in place when the whole
    // tree is deleted next.
    EXPECT_FALSE(platform::deleteFolder(at("tree/link"), true)) << "a link is not deleted as a folder";
    EXPECT_TRUE(platform::deleteFolder(at("tree"), true));
    EXPECT_FALSE(platform::fileExists(at("tree")));
    EXPECT_EQ(readText("outside/keep.txt"), "keep") << "the recursive delete does not follow links";

    platform::createFolder(at("empty"));
    EXPECT_TRUE(platform::deleteFolder(at("empty")));
    EXPECT_FALSE(platform::deleteFolder(at("empty")));
}

TEST_F(FilesTest, CopyingAndRenaming) {
    // The explicit length keeps the zero byte in the middle; built from the literal alone, the
    // string would end after "a".
    writeText("src.bin", std::string("a\0b", 3));
    writeText("dst.bin", "old");
    EXPECT_TRUE(platform::copyFile(at("src.bin"), at("dst.bin")));
    EXPECT_EQ(readText("dst.bin"), std::string("a\0b", 3));
    EXPECT_EQ(readText("src.bin"), std::string("a\0b", 3));
    EXPECT_FALSE(platform::copyFile(at("missing.bin"), at("other.bin")));
    // A failed copy must not leave an empty target behind.
    EXPECT_FALSE(platform::fileExists(at("other.bin")));
    EXPECT_FALSE(platform::copyFile(at("src.bin"), at("no/folder.bin")));

    EXPECT_TRUE(platform::renameFile(at("src.bin"), at("moved.bin")));
    EXPECT_FALSE(platform::fileExists(at("src.bin")));
    EXPECT_EQ(platform::fileSize(at("moved.bin")), 3);
    EXPECT_FALSE(platform::renameFile(at("src.bin"), at("again.bin")));
}

} // namespace
