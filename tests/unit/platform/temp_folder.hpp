#pragma once
// A fresh folder under the system's temporary folder for one test, removed with everything in
// it afterwards.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

class TempFolderTest : public ::testing::Test {
  protected:
    void SetUp() override {
        std::string pattern = (std::filesystem::temp_directory_path() / "kelvoran-test-XXXXXX").string();
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        root = pattern;
    }
    void TearDown() override {
        std::error_code ec;
        std::filesystem::permissions(root, std::filesystem::perms::owner_all,
                                     std::filesystem::perm_options::add, ec);
        std::filesystem::remove_all(root, ec);
    }
    /// Path of `name` inside the test folder.
    std::string at(const std::string& name) const { return root + "/" + name; }
    /// Writes `content` to `name` inside the test folder with the standard library.
    void writeText(const std::string& name, const std::string& content) const {
        std::ofstream out(at(name), std::ios::binary);
        out << content;
    }
    /// The whole content of `name` inside the test folder, read with the standard library.
    std::string readText(const std::string& name) const {
        std::ifstream in(at(name), std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }

    std::string root;
};
