// Pictures whose file ends before the data of the size their header declares are refused with
// the usual report, before the image library allocates that size; whole files of the same forms
// still load.

#include "platform/gfx/pixmap.hpp"
#include "platform/log.hpp"
#include "support/png_bytes.hpp"
#include "support/temp_folder.hpp"

#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

namespace {

using testpng::Bytes;

void put16(Bytes& out, unsigned value) {
    out.push_back(static_cast<std::uint8_t>(value));
    out.push_back(static_cast<std::uint8_t>(value >> 8));
}

void put32(Bytes& out, unsigned value) {
    put16(out, value & 0xFFFF);
    put16(out, value >> 16);
}

// A TGA header of `width` x `height` pixels of `depth` bits, plain (type 2) or run-length (10).
Bytes tgaHeader(unsigned width, unsigned height, int depth, bool runLength) {
    Bytes out = {0, 0, static_cast<std::uint8_t>(runLength ? 10 : 2), 0, 0, 0, 0, 0, 0, 0, 0, 0};
    put16(out, width);
    put16(out, height);
    out.push_back(static_cast<std::uint8_t>(depth));
    out.push_back(depth == 32 ? 8 : 0);
    return out;
}

// A plain 24-bit TGA whose pixels are all there.
Bytes plainTga(unsigned width, unsigned height) {
    Bytes out = tgaHeader(width, height, 24, false);
    for (unsigned i = 0; i < width * height * 3; ++i)
        out.push_back(static_cast<std::uint8_t>(i * 13));
    return out;
}

// A run-length 32-bit TGA: one packet repeating a pixel 128 times per 128 pixels.
Bytes runLengthTga(unsigned width, unsigned height) {
    Bytes out = tgaHeader(width, height, 32, true);
    for (unsigned left = width * height; left > 0;) {
        const unsigned run = left < 128 ? left : 128;
        out.push_back(static_cast<std::uint8_t>(0x80 | (run - 1)));
        out.insert(out.end(), {40, 80, 120, 255});
        left -= run;
    }
    return out;
}

// A 24-bit BMP with its rows padded to four bytes.
Bytes bmp(unsigned width, unsigned height) {
    const unsigned row = (width * 3 + 3) / 4 * 4;
    Bytes out = {'B', 'M'};
    put32(out, 54 + row * height);
    put32(out, 0);
    put32(out, 54);
    put32(out, 40);
    put32(out, width);
    put32(out, height);
    put16(out, 1);
    put16(out, 24);
    put32(out, 0);
    put32(out, row * height);
    put32(out, 2835);
    put32(out, 2835);
    put32(out, 0);
    put32(out, 0);
    for (unsigned i = 0; i < row * height; ++i)
        out.push_back(static_cast<std::uint8_t>(i * 7));
    return out;
}

// An RGB PNG (read by the image library) whose data holds one empty row only.
Bytes rgbPng(unsigned width, unsigned height) {
    Bytes png = testpng::signatureAndHeader(width, height, 8, 2);
    testpng::putChunk(png, "IDAT", testpng::deflated(Bytes(1 + 3, 0)));
    testpng::putChunk(png, "IEND", {});
    return png;
}

Bytes cut(Bytes bytes, std::size_t removed) {
    bytes.resize(bytes.size() - removed);
    return bytes;
}

TEST(TruncatedPictures, AFileEndingBeforeItsDeclaredDataIsRefusedWithAReport) {
    // The 29-byte TGA that declares 6168 x 6168 pixels.
    Bytes tiny = tgaHeader(6168, 6168, 24, false);
    tiny.resize(29, 0x55);
    struct Case {
        const char* what;
        Bytes bytes;
        int width; ///< 0: refused
        int height;
    };
    const std::vector<Case> cases = {
        {"TGA of 29 bytes declaring 6168 x 6168", tiny, 0, 0},
        {"plain TGA without its last pixel", cut(plainTga(5, 3), 3), 0, 0},
        {"whole plain TGA", plainTga(5, 3), 5, 3},
        {"run-length TGA declaring 600 x 400 with one packet", cut(runLengthTga(600, 400), 5 * 1874), 0, 0},
        {"whole run-length TGA", runLengthTga(300, 2), 300, 2},
        {"BMP without its last row", cut(bmp(5, 3), 16), 0, 0},
        {"whole BMP", bmp(5, 3), 5, 3},
        {"RGB PNG declaring 4000 x 4000 with one row", rgbPng(4000, 4000), 0, 0},
    };
    std::vector<std::string> reports;
    platform::setLogSink([&](platform::LogLevel, const std::string& text) { reports.push_back(text); });
    TempFolder folder;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        reports.clear();
        const std::optional<platform::Pixmap> picture = platform::Pixmap::decode(c.bytes);
        const std::string path = folder.file("picture");
        std::ofstream(path, std::ios::binary)
            .write(reinterpret_cast<const char*>(c.bytes.data()), static_cast<std::streamsize>(c.bytes.size()));
        std::string why;
        const bool within = platform::Pixmap::fileWithinLimits(path, &why);
        if (c.width == 0) {
            EXPECT_FALSE(picture);
            ASSERT_FALSE(reports.empty());
            EXPECT_NE(reports.front().find("refused: its file ends before its data"), std::string::npos)
                << reports.front();
            EXPECT_FALSE(within);
            EXPECT_NE(why.find("ends before its data"), std::string::npos) << why;
        } else {
            ASSERT_TRUE(picture);
            EXPECT_EQ(picture->width(), c.width);
            EXPECT_EQ(picture->height(), c.height);
            EXPECT_TRUE(within) << why;
        }
    }
    platform::setLogSink({});
}

} // namespace
