#pragma once
// A fresh folder under the system's temporary folder for one test, removed with everything in
// it afterwards.

#include "support/temp_folder.hpp"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

class TempFolderTest : public ::testing::Test {
  protected:
    /// Path of `name` inside the test folder.
    std::string at(const std::string& name) const { return folder.file(name); }
    /// Writes `content` to `name` inside the test folder with the standard library.
    void writeText(const std::string& name, const std::string& content) const { folder.write(name, content); }
    /// The whole content of `name` inside the test folder, read with the standard library.
    std::string readText(const std::string& name) const { return readTextFile(at(name)); }

    TempFolder folder;
    std::string root = folder.path().string();
};
