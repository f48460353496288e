/*
 * Turns PNG bytes into top-down RGBA pixels through FreeImage and measures how well a tile
 * repeats. The file decoder reads the bytes and hands them to the memory decoder, so both share
 * one path and one failure value, nullopt. The seam check rests on the line comparison: it sets
 * the jump across the wrap against the strongest step between neighbouring lines.
 */
#include "image_check.hpp"

#include <FreeImage.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <iterator>

namespace kelvoran_test {

std::optional<Rgba8> decodePng(const unsigned char* data, std::size_t size) {
    FIMEMORY* mem = FreeImage_OpenMemory(const_cast<BYTE*>(data), static_cast<DWORD>(size));
    if (!mem) return std::nullopt;
    // Stays empty until the pixels are copied, so a failure at any step below falls through to
    // closing the stream and returns nullopt.
    std::optional<Rgba8> out;
    if (FreeImage_GetFileTypeFromMemory(mem, 0) == FIF_PNG) {
        if (FIBITMAP* bmp = FreeImage_LoadFromMemory(FIF_PNG, mem, 0)) {
            // The conversion makes a second bitmap, which needs its own unload; its four bytes per
            // pixel are what the x * 4 steps rely on.
            if (FIBITMAP* rgba = FreeImage_ConvertTo32Bits(bmp)) {
                Rgba8 img;
                img.width = static_cast<int>(FreeImage_GetWidth(rgba));
                img.height = static_cast<int>(FreeImage_GetHeight(rgba));
                img.pixels.resize(static_cast<std::size_t>(img.width) * img.height * 4);
                for (int y = 0; y < img.height; ++y) {
                    // FreeImage keeps the bottom row first.
                    const BYTE* row = FreeImage_GetScanLine(rgba, img.height - 1 - y);
                    for (int x = 0; x < img.width; ++x) {
                        std::uint8_t* p = &img.pixels[(static_cast<std::size_t>(y) * img.width + x) * 4];
                        // FreeImage's channel order depends on the platform (blue comes first on
                        // little-endian machines), so its index constants pick the bytes.
                        p[0] = row[x * 4 + FI_RGBA_RED];
                        p[1] = row[x * 4 + FI_RGBA_GREEN];
                        p[2] = row[x * 4 + FI_RGBA_BLUE];
                        p[3] = row[x * 4 + FI_RGBA_ALPHA];
                    }
                }
                out = std::move(img);
                FreeImage_Unload(rgba);
            }
            FreeImage_Unload(bmp);
        }
    }
    FreeImage_CloseMemory(mem);
    return out;
}

std::optional<Rgba8> decodePngFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    std::vector<unsigned char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    return decodePng(bytes.data(), bytes.size());
}

double lineDifference(const Rgba8& img, int x0, int y0, int w, int h, int a, int b, bool rows) {
    const int n = rows ? w : h;
    double sum = 0;
    for (int i = 0; i < n; ++i) {
        const std::uint8_t* p = rows ? img.at(x0 + i, y0 + a) : img.at(x0 + a, y0 + i);
        const std::uint8_t* q = rows ? img.at(x0 + i, y0 + b) : img.at(x0 + b, y0 + i);
        for (int c = 0; c < 4; ++c) sum += std::abs(static_cast<int>(p[c]) - static_cast<int>(q[c]));
    }
    // The mean runs over pixels and channels: a line of 10 pixels with a single channel off by 40
    // gives 40 / 40 = 1.
    return sum / (n * 4.0);
}

bool seamless(const Rgba8& img, int x0, int y0, int w, int h, bool rows, double* seam, double* reference) {
    const int len = rows ? h : w;
    // With two lines the wrap and the inner step compare the same pair, so there is nothing to
    // judge; seam and reference stay unwritten here.
    if (len < 3) return true;
    const double jump = lineDifference(img, x0, y0, w, h, len - 1, 0, rows);
    double strongest = 0;
    for (int i = 0; i + 1 < len; ++i) strongest = std::max(strongest, lineDifference(img, x0, y0, w, h, i, i + 1, rows));
    if (seam) *seam = jump;
    if (reference) *reference = strongest;
    // A strongest inner step of 20 allows a jump of 28, and a flat tile still tolerates 3.
    return jump <= 1.25 * strongest + 3.0;
}

} // namespace kelvoran_test
