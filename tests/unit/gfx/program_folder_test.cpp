/*
 * Checks on Linux the program folder lookup and the switch into it, against the executable path
 * that /proc/self/exe gives.
 */
#include "platform/gfx/program_folder.hpp"

#include <gtest/gtest.h>

#include <filesystem>

namespace {

namespace fs = std::filesystem;

TEST(ProgramFolder, IsTheFolderOfTheRunningFileAndBecomesTheWorkingDirectory) {
    const fs::path exe = fs::read_symlink("/proc/self/exe");
    const std::string folder = platform::programFolder();
    ASSERT_FALSE(folder.empty());
    EXPECT_EQ(folder.back(), '/');
    EXPECT_TRUE(fs::equivalent(folder, exe.parent_path()));

    const fs::path before = fs::current_path();
    // Start from another folder, or the check after the switch could pass without any change.
    fs::current_path(fs::temp_directory_path());
    ASSERT_TRUE(platform::enterProgramFolder());
    EXPECT_TRUE(fs::equivalent(fs::current_path(), exe.parent_path()));
    fs::current_path(before);
}

} // namespace
