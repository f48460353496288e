/*
 * Checks the table of files embedded in the program and loadBytes(), which looks in that table for
 * names starting with incbin:: and on disk for other paths. A name keeps the data it was first
 * registered with, so each test uses names of its own.
 */
#include "platform/embedded_files.hpp"
#include "platform/file_bytes.hpp"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>

namespace {

TEST(EmbeddedFiles, SecondRegistrationOfANameKeepsTheFirstData) {
    static const char first[] = "first";
    static const char second[] = "second!";
    // The size leaves out the literal's closing zero: 5 of the 6 bytes in the array.
    EXPECT_TRUE(platform::registerEmbeddedFile("data\\img\\dup_test.png", first, 5));
    EXPECT_FALSE(platform::registerEmbeddedFile("data\\img\\dup_test.png", second, 7));
    auto file = platform::findEmbeddedFile("data\\img\\dup_test.png");
    ASSERT_TRUE(file);
    EXPECT_EQ(file->size, 5u);
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(file->data), file->size), "first");
}

TEST(EmbeddedFiles, NamesAreExactWithBackslashes) {
    static const char bytes[] = "xyz";
    platform::registerEmbeddedFile("data\\snd\\exact.ogg", bytes, 3);
    EXPECT_TRUE(platform::findEmbeddedFile("data\\snd\\exact.ogg"));
    EXPECT_FALSE(platform::findEmbeddedFile("data/snd/exact.ogg"));
    // Lookup neither swaps separators nor ignores case, so callers must use the registered
    // spelling.
    EXPECT_FALSE(platform::findEmbeddedFile("DATA\\SND\\EXACT.OGG"));
}

TEST(LoadBytes, ReadsIncbinUrlsAndFilesAndReportsMissingOnes) {
    static const char bytes[] = "abcd";
    platform::registerEmbeddedFile("data\\loadbytes.bin", bytes, 4);
    auto embedded = platform::loadBytes("incbin::data\\loadbytes.bin");
    ASSERT_TRUE(embedded);
    EXPECT_EQ(embedded->size(), 4u);
    EXPECT_FALSE(platform::loadBytes("incbin::data\\missing.bin"));

    auto path = std::filesystem::temp_directory_path() / "kelvoran_loadbytes_test.bin";
    {
        // The inner block closes the stream, which flushes the text to disk before loadBytes()
        // opens the file.
        std::ofstream out(path, std::ios::binary);
        out << "hello";
    }
    auto onDisk = platform::loadBytes(path.string());
    ASSERT_TRUE(onDisk);
    EXPECT_EQ(std::string(onDisk->begin(), onDisk->end()), "hello");
    std::filesystem::remove(path);
    EXPECT_FALSE(platform::loadBytes(path.string()));
}

} // namespace
