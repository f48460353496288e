#pragma once
// Decoding of generated PNG images through FreeImage, as the game reads them.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace kelvoran_test {

/// A decoded image: RGBA bytes row by row, top row first.
struct Rgba8 {
    int width = 0, height = 0;
    std::vector<std::uint8_t> pixels;
    const std::uint8_t* at(int x, int y) const { return &pixels[(static_cast<std::size_t>(y) * width + x) * 4]; }
};

/// Decodes PNG bytes with FreeImage; nothing when they are not a readable PNG.
std::optional<Rgba8> decodePng(const unsigned char* data, std::size_t size);
/// Decodes a PNG file with FreeImage.
std::optional<Rgba8> decodePngFile(const std::string& path);

/// Mean absolute RGBA difference (0-255) between column a and column b of the frame at
/// (x0, y0, w, h); with `rows` set, between rows a and b instead.
double lineDifference(const Rgba8& img, int x0, int y0, int w, int h, int a, int b, bool rows);

/// Whether a tile of the frame repeats without a visible seam along one axis: the jump across
/// the wrap (last line to first) is no stronger than the strongest edge between two neighbouring
/// lines inside the tile (a pattern may have sharp edges, but the wrap must not add a new one).
bool seamless(const Rgba8& img, int x0, int y0, int w, int h, bool rows, double* seam = nullptr, double* reference = nullptr);

} // namespace kelvoran_test
