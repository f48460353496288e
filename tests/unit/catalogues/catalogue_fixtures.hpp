#pragma once
// Fixtures of the catalogue tests: pictures and sounds made byte by byte, a temporary program
// folder that is the working directory while a test runs, and a clean catalogue state.

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace catalogue_test {

/// A 24-bit BMP picture of width x height pixels, every pixel the colour `rgb` (0xRRGGBB).
std::vector<std::uint8_t> bmpBytes(int width, int height, std::uint32_t rgb = 0x336699);
/// An 8-bit paletted BMP picture of width x height pixels (one byte a pixel: large fixtures).
std::vector<std::uint8_t> paletteBmpBytes(int width, int height);
/// A mono 16-bit WAV file of `frames` frames at 22050 Hz holding a ramp.
std::vector<std::uint8_t> wavBytes(int frames = 22050);

/// Registers `bytes` as the embedded file `name` (kept for the whole run). False when the name
/// was registered before.
bool registerEmbedded(const std::string& name, std::vector<std::uint8_t> bytes);

/// Writes `bytes` to `path`, making its folders.
void writeBytes(const std::filesystem::path& path, const std::vector<std::uint8_t>& bytes);

/// Base of catalogue tests: a fresh temporary program folder as working directory with the
/// folder "maps/Level" and `catalogueLevelName` "Level", both catalogues emptied, every sound
/// property gone, the silent audio driver, master volume 1 and music on; all undone afterwards.
class CatalogueTest : public ::testing::Test {
  protected:
    void SetUp() override;
    void TearDown() override;

    /// Path of `name` inside the program folder.
    std::filesystem::path at(const std::string& name) const { return root / name; }
    /// Writes a file of the level folder "maps/Level".
    void writeLevelFile(const std::string& name, const std::vector<std::uint8_t>& bytes) const;

    std::filesystem::path root;

  private:
    std::filesystem::path previousDirectory;
};

} // namespace catalogue_test
