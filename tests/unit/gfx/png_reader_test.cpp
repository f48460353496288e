// The quick PNG reader: the plain form (8-bit RGBA, not interlaced) decodes to exactly the
// pixels the image library gives, frames cut while decoding equal frames cut from the whole
// picture, and every other or faulty file is refused so that the image library reads it.

#include "drawing_fixture.hpp"

#include "entities/assets/catalogue_url.hpp"
#include "entities/assets/default_catalogues.hpp"
#include "platform/embedded_files.hpp"
#include "platform/file_bytes.hpp"
#include "platform/file_limits.hpp"
#include "platform/gfx/draw2d.hpp"
#include "platform/gfx/image.hpp"
#include "platform/gfx/png_reader.hpp"
#include "platform/log.hpp"
#include "support/png_bytes.hpp"

#include <FreeImage.h>
#include <gtest/gtest.h>
#include <zlib.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace gfxtest {
namespace {

using Bytes = std::vector<std::uint8_t>;

// The image library's reading of a file, bytes red, green, blue, alpha from the top row.
std::optional<platform::Pixmap> libraryDecode(const Bytes& bytes) {
    // FreeImage wants a pointer to non-const bytes but only reads a buffer wrapped in this way.
    // The handle does not own them, so the bytes must outlive it.
    FIMEMORY* memory =
        FreeImage_OpenMemory(const_cast<BYTE*>(bytes.data()), static_cast<DWORD>(bytes.size()));
    std::optional<platform::Pixmap> out;
    // The format is told from the content, there being no file name. Unknown content skips the
    // load, and the result stays empty.
    const FREE_IMAGE_FORMAT format = FreeImage_GetFileTypeFromMemory(memory, 0);
    FIBITMAP* loaded = format == FIF_UNKNOWN ? nullptr : FreeImage_LoadFromMemory(format, memory, 0);
    // The conversion makes a bitmap of its own, so that one and the loaded one are both unloaded.
    if (FIBITMAP* bitmap = loaded ? FreeImage_ConvertTo32Bits(loaded) : nullptr) {
        const int w = static_cast<int>(FreeImage_GetWidth(bitmap));
        const int h = static_cast<int>(FreeImage_GetHeight(bitmap));
        platform::Pixmap p(w, h);
        for (int y = 0; y < h; ++y) {
            const BYTE* row = FreeImage_GetScanLine(bitmap, h - 1 - y);
            for (int x = 0; x < w; ++x) {
                const BYTE* s = row + x * 4;
                // The library's byte order depends on the platform, so the channels are picked by
                // its constants and packed into ARGB.
                p.writePixel(x, y,
                             (std::uint32_t(s[FI_RGBA_ALPHA]) << 24) | (std::uint32_t(s[FI_RGBA_RED]) << 16) |
                                 (std::uint32_t(s[FI_RGBA_GREEN]) << 8) | s[FI_RGBA_BLUE]);
            }
        }
        out = std::move(p);
        FreeImage_Unload(bitmap);
    }
    // Outside the block above, so that a picture that loaded but could not be converted is
    // released too.
    if (loaded) FreeImage_Unload(loaded);
    FreeImage_CloseMemory(memory);
    return out;
}

// --- Writing PNG files chunk by chunk, so that each case controls exactly what the file holds.

using testpng::putChunk;

// The value a PNG row filter expects for a byte, from its left (a), upper (b) and upper left (c)
// neighbours. The numbers are those stored in the file. Another number, such as the 5 of the
// unknown filter case, expects 0 and so leaves the bytes as they are.
int predictor(int filter, int a, int b, int c) {
    switch (filter) {
    case 1:
        return a;
    case 2:
        return b;
    case 3:
        // Added as int, because a sum held in a byte would wrap: (200 + 100) / 2 is 150, while 300
        // cut to a byte is 44 and would give 22.
        return (a + b) / 2;
    case 4: {
        // Paeth takes the neighbour nearest to a + b - c. With a = 10, b = 20, c = 12 that is 18,
        // the distances are 8, 2 and 6, and b is taken. On a tie a comes before b and b before c;
        // with another order the decoder would restore different bytes.
        const int p = a + b - c, pa = std::abs(p - a), pb = std::abs(p - b), pc = std::abs(p - c);
        return pa <= pb && pa <= pc ? a : pb <= pc ? b : c;
    }
    default:
        return 0;
    }
}

/// How a test PNG is written; each changer returns a changed copy.
struct PngLayout {
    // The defaults are the plain form, so PngLayout{} is a file the quick reader accepts.
    int bitDepth = 8, colourType = 6, interlace = 0;
    // A plain function pointer, which takes only lambdas without captures. By default the rows go
    // through filters 0 to 4 in turn.
    int (*filterOfRow)(int y) = [](int y) { return y % 5; };
    std::size_t dataChunkSize = 0; // 0: all compressed data in one chunk
    // Chunks written between the header and the data, in the order they were added.
    std::vector<std::pair<std::string, Bytes>> notesBeforeData;

    // Changes what the header says. writePng follows the depth and colour type when it lays out
    // samples, while the interlace value reaches the header alone.
    PngLayout form(int depth, int colour, int interlaced) const {
        PngLayout s = *this;
        s.bitDepth = depth;
        s.colourType = colour;
        s.interlace = interlaced;
        return s;
    }
    PngLayout filters(int (*of)(int y)) const {
        PngLayout s = *this;
        s.filterOfRow = of;
        return s;
    }
    PngLayout chunksOf(std::size_t bytes) const {
        PngLayout s = *this;
        s.dataChunkSize = bytes;
        return s;
    }
    // Adds to the notes already there, so calls can be chained to write several chunks.
    PngLayout note(const std::string& type, Bytes data) const {
        PngLayout s = *this;
        s.notesBeforeData.emplace_back(type, std::move(data));
        return s;
    }
};

// A PNG of the picture with the row filters chosen by the layout: 8- or 16-bit samples, RGBA or
// RGB (alpha left out), always written row after row.
Bytes writePng(const platform::Pixmap& picture, const PngLayout& layout) {
    const int w = picture.width(), h = picture.height();
    // Colour type 6 has four channels, and another type is written as three. A depth of 8 gives
    // one byte per sample, 16 gives two.
    const int channels = layout.colourType == 6 ? 4 : 3, sampleBytes = layout.bitDepth / 8;
    // The filters look this many bytes back for the left neighbour, so it counts whole pixels: 4
    // for 8-bit RGBA, 8 for 16-bit.
    const std::size_t bpp = static_cast<std::size_t>(channels * sampleBytes);
    const std::size_t stride = static_cast<std::size_t>(w) * bpp;
    Bytes rows;
    // Collects the unfiltered samples. A 16-bit sample is the 8-bit one written twice, so 0x80
    // becomes 0x8080, the same share of the full range. The index relies on pixmap rows following
    // each other without padding.
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            for (int c = 0; c < channels; ++c)
                for (int b = 0; b < sampleBytes; ++b)
                    rows.push_back(picture.pixels()[(y * w + x) * 4 + c]);
    Bytes raw;
    for (int y = 0; y < h; ++y) {
        const int filter = layout.filterOfRow(y);
        // Each row starts with its filter number, so a row of 37 RGBA pixels takes 1 + 148 = 149
        // bytes.
        raw.push_back(static_cast<std::uint8_t>(filter));
        const std::uint8_t* row = rows.data() + y * stride;
        const std::uint8_t* above = y > 0 ? row - stride : nullptr;
        for (std::size_t i = 0; i < stride; ++i) {
            // Neighbours left of the first pixel or above the first row count as 0, as the decoder
            // assumes too.
            const int a = i >= bpp ? row[i - bpp] : 0, b = above ? above[i] : 0;
            const int c = above && i >= bpp ? above[i - bpp] : 0;
            // The difference wraps within a byte: 5 with 10 expected is stored as 251, and adding
            // 10 back gives 261, cut to 5. The neighbours come from the unfiltered rows, which are
            // what a decoder has restored by then.
            raw.push_back(static_cast<std::uint8_t>(row[i] - predictor(filter, a, b, c)));
        }
    }
    const Bytes packed = testpng::deflated(raw);
    Bytes out = testpng::signatureAndHeader(static_cast<std::uint32_t>(w), static_cast<std::uint32_t>(h), layout.bitDepth, layout.colourType, layout.interlace);
    for (const auto& [type, data] : layout.notesBeforeData)
        putChunk(out, type.c_str(), data);
    // The packed data is a zlib stream and never empty, so the step of the loop below cannot be 0.
    const std::size_t piece = layout.dataChunkSize ? layout.dataChunkSize : packed.size();
    // Cuts the stream without regard to rows, and the last chunk takes what is left. A reader has
    // to join the pieces before it unpacks them.
    for (std::size_t at = 0; at < packed.size(); at += piece)
        putChunk(out, "IDAT",
                 Bytes(packed.begin() + static_cast<long>(at),
                       packed.begin() + static_cast<long>(std::min(packed.size(), at + piece))));
    putChunk(out, "IEND", {});
    return out;
}

// A picture with smooth and noisy parts, a few fully transparent pixels and some pure magenta.
platform::Pixmap testPicture(int w, int h) {
    platform::Pixmap p(w, h);
    // A fixed seed gives the same picture on every run and to every caller that asks for the same
    // size.
    unsigned seed = 2024;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            seed = seed * 1103515245u + 12345u;
            // Drops the lowest bits, which repeat after a short period in this kind of generator.
            const std::uint32_t noise = (seed >> 8) & 0xFFFFFFu;
            // In the 37 x 23 picture every channel fits its byte, as 36 * 7 is 252 and 22 * 11 is
            // 242. In larger pictures bits spill into the next channel, which does no harm since
            // only equality with this picture is tested.
            const std::uint32_t smooth = (std::uint32_t(128 + x) << 24) | (std::uint32_t(x * 7) << 16) |
                                         (std::uint32_t(y * 11) << 8) | std::uint32_t(x ^ y);
            std::uint32_t argb = (x + y) % 3 == 0 ? 0xFF000000u | noise : smooth;
            if ((x * 3 + y) % 17 == 0) argb = 0xFFFF00FF;
            // Comes last and so wins over the magenta: pixel (0, 0) meets both conditions and ends
            // up transparent.
            if ((x + y * 5) % 23 == 0) argb = 0;
            p.writePixel(x, y, argb);
        }
    return p;
}

// Works on its own copy, so the caller's file stays whole. The xor with a value other than 0 is
// sure to change the byte, and at() throws for an offset outside the file.
Bytes withByteChanged(Bytes bytes, std::size_t at) {
    bytes.at(at) ^= 0x5A;
    return bytes;
}

// Offset of the first byte of the data of the first chunk of `type`.
std::size_t chunkData(const Bytes& png, const char* type) {
    // Starts behind the 8 bytes of the signature. A chunk is 4 bytes of length, 4 of type, the
    // data and 4 of checksum, hence 12 + length to the next. For IHDR, the first chunk, the result
    // is 16.
    for (std::size_t at = 8; at + 12 <= png.size();) {
        const std::uint32_t length = (std::uint32_t(png[at]) << 24) | (std::uint32_t(png[at + 1]) << 16) |
                                     (std::uint32_t(png[at + 2]) << 8) | png[at + 3];
        if (std::memcmp(&png[at + 4], type, 4) == 0) return at + 8;
        at += 12 + length;
    }
    // 0 means not found. It cannot be a real result, as the signature lies there.
    return 0;
}

TEST(PlainPng, EveryRowFilterAndChunkLayoutDecodesToTheLibrarysPixels) {
    // A width of 37 gives rows of 148 bytes, not a multiple of 16, so a decoder working on wider
    // groups must also handle a remainder.
    const platform::Pixmap picture = testPicture(37, 23);
    struct Case {
        const char* what;
        PngLayout layout;
    };
    // One-byte chunks split even the short header of the compressed stream. The note cases carry
    // chunks that the reader has to step over without refusing the file.
    std::vector<Case> cases = {
        {"filters 0 to 4 in turn", PngLayout{}},
        {"None on every row", PngLayout{}.filters([](int) { return 0; })},
        {"Sub on every row", PngLayout{}.filters([](int) { return 1; })},
        {"Up on every row", PngLayout{}.filters([](int) { return 2; })},
        {"Average on every row", PngLayout{}.filters([](int) { return 3; })},
        {"Paeth on every row", PngLayout{}.filters([](int) { return 4; })},
        {"data over many chunks", PngLayout{}.chunksOf(97)},
        {"data in one-byte chunks", PngLayout{}.chunksOf(1)},
        {"notes beside the picture", PngLayout{}.note("tEXt", {'a', 0, 'b'}).note("pHYs", Bytes(9, 0))},
        {"background colour and virtual page",
         PngLayout{}.note("bKGD", {0, 10, 0, 200, 0, 30}).note("vpAg", {0, 0, 1, 0, 0, 0, 1, 0, 0})},
    };
    for (const Case& c : cases) {
        const Bytes png = writePng(picture, c.layout);
        platform::PngReader reader;
        // Makes sure the quick reader takes the file itself. Without this, decode() could fall
        // back on the image library and the comparison below would set the library against itself.
        ASSERT_TRUE(reader.open(png)) << c.what;
        EXPECT_EQ(reader.width(), 37);
        EXPECT_EQ(reader.height(), 23);
        auto decoded = platform::Pixmap::decode(png);
        auto library = libraryDecode(png);
        ASSERT_TRUE(decoded && library) << c.what;
        EXPECT_TRUE(samePixels(*decoded, picture)) << c.what;
        EXPECT_TRUE(samePixels(*decoded, *library)) << c.what;
    }
}

TEST(PlainPng, AHeaderLargerThanItsDataCouldFillIsRefusedBeforeAnyPixelBuffer) {
    // 8192 x 8192 pixels (256 MiB, within every size limit) claimed by a file of a few hundred
    // bytes.
    Bytes png = writePng(testPicture(16, 9), {});
    const std::size_t header = chunkData(png, "IHDR");
    // Width and height follow each other, 4 bytes each with the high byte first: 00 00 20 00 is
    // 8192.
    for (std::size_t at : {header, header + 4}) {
        png[at] = 0;
        png[at + 1] = 0;
        png[at + 2] = 0x20;
        png[at + 3] = 0;
    }
    // The checksum covers the 4 bytes of type and the 13 of data, 17 in all from header - 4. It is
    // made anew so that the file is refused for its size and not for a wrong sum.
    const std::uint32_t crc = static_cast<std::uint32_t>(crc32(0, &png[header - 4], 17));
    for (int i = 0; i < 4; ++i) png[header + 13 + i] = static_cast<std::uint8_t>(crc >> (24 - 8 * i));
    platform::PngReader reader;
    EXPECT_FALSE(reader.open(png));
    // The same file with its true size is read: only the claimed size is refused.
    EXPECT_TRUE(reader.open(writePng(testPicture(16, 9), {})));
}

TEST(PlainPng, OtherFormsAndFaultyFilesAreLeftToTheImageLibrary) {
    const platform::Pixmap picture = testPicture(16, 9);
    const Bytes plain = writePng(picture, {});
    struct Case {
        const char* what;
        Bytes png;
        bool structureAccepted; // open() succeeds, but the compressed data is faulty
    };
    // In the checksum case the file ends with the 12 bytes of IEND, and the 4 before them are the
    // data chunk's checksum, so size - 20 falls on the last bytes of compressed data. The filter
    // case spoils row 4 only, leaving good rows ahead of it.
    const Case cases[] = {
        {"gamma chunk", writePng(picture, PngLayout{}.note("gAMA", {0, 0, 0xB1, 0x8F})), false},
        {"colour space chunk", writePng(picture, PngLayout{}.note("sRGB", {0})), false},
        {"unknown chunk", writePng(picture, PngLayout{}.note("abCd", {1, 2})), false},
        {"interlaced", writePng(picture, PngLayout{}.form(8, 6, 1)), false},
        {"16-bit samples", writePng(picture, PngLayout{}.form(16, 6, 0)), false},
        {"no alpha", writePng(picture, PngLayout{}.form(8, 2, 0)), false},
        {"bad chunk checksum", withByteChanged(plain, plain.size() - 20), false},
        {"cut short", Bytes(plain.begin(), plain.begin() + static_cast<long>(plain.size() / 2)), false},
        {"not a PNG", withByteChanged(plain, 1), false},
        {"unknown row filter", writePng(picture, PngLayout{}.filters([](int y) { return y == 4 ? 5 : 0; })),
         true},
        {"too few rows",
         [&] {
             platform::Pixmap shorter = picture.copyRect(0, 0, 16, 8);
             Bytes png = writePng(shorter, {});
             // The height is the second number of the header, and its low byte goes from 8 to 9.
             // The data still unpacks but ends one row early.
             png[chunkData(png, "IHDR") + 7] = 9; // the header claims one row more
             const std::size_t start = chunkData(png, "IHDR") - 4;
             const std::uint32_t crc = static_cast<std::uint32_t>(crc32(0, &png[start], 17));
             for (int i = 0; i < 4; ++i)
                 png[start + 17 + i] = static_cast<std::uint8_t>(crc >> (24 - 8 * i));
             return png;
         }(),
         true},
    };
    for (const Case& c : cases) {
        platform::PngReader reader;
        const bool opened = reader.open(c.png);
        EXPECT_EQ(opened, c.structureAccepted) << c.what;
        if (opened) {
            int rows = 0;
            EXPECT_FALSE(reader.readRows([&](int, const std::uint8_t*) { ++rows; })) << c.what;
            // Rows 0 to 3 of the filter case are good, yet not even those are passed on: the data
            // has to prove sound before the first call.
            EXPECT_EQ(rows, 0) << c.what << ": no row is passed on from faulty data";
        }
        // Whatever the image library makes of the file is what the game gets.
        auto decoded = platform::Pixmap::decode(c.png);
        auto library = libraryDecode(c.png);
        // The library may refuse a file as well. Then both results must be empty, and there are no
        // pixels to compare.
        ASSERT_EQ(decoded.has_value(), library.has_value()) << c.what;
        if (decoded) {
            EXPECT_TRUE(samePixels(*decoded, *library)) << c.what;
        }
    }
}

// A PNG whose header declares `w` x `h` (in the given form) and whose data holds one empty row:
// a reader that allocates what the header says before it looks at the data would try to
// allocate the whole picture.
Bytes declaredOnly(std::uint32_t w, std::uint32_t h, int bitDepth = 8, int colourType = 6) {
    Bytes out = testpng::signatureAndHeader(w, h, bitDepth, colourType);
    // One filter byte and the four bytes of a single RGBA pixel.
    const Bytes packed = testpng::deflated(Bytes(1 + 4, 0));
    putChunk(out, "IDAT", packed);
    putChunk(out, "IEND", {});
    return out;
}

TEST(ImageLimits, PicturesLoadAtTheSideLimitAndAreRefusedPastIt) {
    const int side = file_limits::kMaxImageSide;
    for (bool plain : {true, false}) {
        SCOPED_TRACE(plain ? "our PNG reader" : "the image library");
        // RGB is not the plain form, so the second round goes through the image library and shows
        // that both ways keep to the same limit.
        const PngLayout form = plain ? PngLayout{} : PngLayout{}.form(8, 2, 0);
        const auto wide = platform::Pixmap::decode(writePng(testPicture(side, 1), form));
        ASSERT_TRUE(wide);
        EXPECT_EQ(wide->width(), side);
        const auto tall = platform::Pixmap::decode(writePng(testPicture(1, side), form));
        ASSERT_TRUE(tall);
        EXPECT_EQ(tall->height(), side);
        // A single pixel past the limit, with the other side at 1, so that the length of the side
        // alone decides.
        EXPECT_FALSE(platform::Pixmap::decode(writePng(testPicture(side + 1, 1), form)));
        EXPECT_FALSE(platform::Pixmap::decode(writePng(testPicture(1, side + 1), form)));
    }
}

TEST(ImageLimits, DeclaredSizesPastTheLimitsAreRefusedBeforeAnythingIsAllocated) {
    std::vector<std::string> lines;
    platform::setLogSink([&](platform::LogLevel, const std::string& line) { lines.push_back(line); });
    // Rounding down and adding 1 gives the first height at which 8192 columns pass the limit. If
    // the limit were 100000 pixels, this would be 12 + 1 = 13, and 8192 * 13 is 106496.
    const std::uint32_t pixelsPastSide = static_cast<std::uint32_t>(file_limits::kMaxImagePixels / 8192 + 1);
    struct Case {
        const char* what;
        Bytes png;
    };
    const Case cases[] = {
        {"plain, huge", declaredOnly(0x7FFFFFFF, 0x7FFFFFFF)},
        {"plain, too many pixels", declaredOnly(8192, pixelsPastSide)},
        {"16-bit, huge", declaredOnly(0x40000000, 0x40000000, 16, 6)},
        {"RGB, too many pixels", declaredOnly(8192, pixelsPastSide, 8, 2)},
        {"RGB, too wide", declaredOnly(file_limits::kMaxImageSide + 1, 1, 8, 2)},
    };
    for (const Case& c : cases) {
        lines.clear();
        platform::PngReader reader;
        EXPECT_FALSE(reader.open(c.png)) << c.what;
        EXPECT_FALSE(platform::Pixmap::decode(c.png)) << c.what;
        // One line for open() and decode() together, so that a refused picture is not reported
        // twice.
        ASSERT_EQ(lines.size(), 1u) << c.what;
        EXPECT_NE(lines[0].find("refused"), std::string::npos) << lines[0];
    }
    platform::setLogSink({});
}

// Opened without checksums (as images decoded on demand are at load), the structure alone is
// read; a wrong checksum is then found when the rows are read, and no row is passed on.
TEST(PlainPng, ChecksumsLeftToTheRowsAreCheckedThere) {
    const platform::Pixmap picture = testPicture(16, 9);
    const Bytes plain = writePng(picture, {});
    // Changes the compressed data near its end, leaving the lengths and types of the chunks as
    // they were.
    const Bytes badSum = withByteChanged(plain, plain.size() - 20);
    const struct {
        const char* what;
        const Bytes& png;
        bool rowsRead;
    } cases[] = {{"sound file", plain, true}, {"bad chunk checksum", badSum, false}};
    for (const auto& c : cases) {
        platform::PngReader reader;
        // The false leaves the checksums to the reading, so the file with the wrong sum opens as
        // well.
        ASSERT_TRUE(reader.open(c.png, false)) << c.what;
        int rows = 0;
        EXPECT_EQ(reader.readRows([&](int, const std::uint8_t*) { ++rows; }), c.rowsRead) << c.what;
        // All 9 rows of the picture or none.
        EXPECT_EQ(rows, c.rowsRead ? 9 : 0) << c.what;
        // Decoding in place checks the same sums.
        platform::Pixmap inPlace = platform::Pixmap::unfilled(16, 9, reader.workBytes());
        // The buffer was made with workBytes() of room, as the decode needs more than the finished
        // pixels take. After a failure its content means nothing and is not compared.
        EXPECT_EQ(reader.readPixels(inPlace.pixels()), c.rowsRead) << c.what;
        if (c.rowsRead) EXPECT_TRUE(samePixels(inPlace, picture)) << c.what;
    }
}

TEST(PlainPng, DecodingInPlaceGivesTheRowsReadOneByOne) {
    // Pictures of one pixel, one row, one column and more, every filter.
    const std::pair<int, int> sizes[] = {{1, 1}, {37, 1}, {1, 23}, {37, 23}, {64, 64}};
    for (const auto& [width, height] : sizes)
        for (int filter = 0; filter <= 4; ++filter) {
            // The filter number cannot be captured, because the layout takes a plain function
            // pointer. Entry n of the table answers n for every row instead.
            int (*const everyRow[])(int) = {[](int) { return 0; }, [](int) { return 1; },
                                            [](int) { return 2; }, [](int) { return 3; },
                                            [](int) { return 4; }};
            const platform::Pixmap picture = testPicture(width, height);
            const Bytes png = writePng(picture, PngLayout{}.filters(everyRow[filter]));
            platform::PngReader reader;
            ASSERT_TRUE(reader.open(png));
            // Each row needs a byte for its filter beside its pixels: at 37 x 23 that is 149 * 23
            // = 3427 bytes, 23 more than the pixels alone.
            EXPECT_EQ(reader.workBytes(), std::size_t(width * 4 + 1) * height);
            platform::Pixmap rows = platform::Pixmap::unfilled(width, height);
            ASSERT_TRUE(reader.readRows([&](int y, const std::uint8_t* row) {
                std::memcpy(rows.pixels() + y * rows.pitch(), row, rows.pitch());
            }));
            platform::Pixmap inPlace = platform::Pixmap::unfilled(width, height, reader.workBytes());
            // The second reading from the same reader, so readRows must leave it able to start
            // again from the first row.
            ASSERT_TRUE(reader.readPixels(inPlace.pixels()));
            EXPECT_TRUE(samePixels(inPlace, rows)) << width << " x " << height << ", filter " << filter;
            EXPECT_TRUE(samePixels(inPlace, picture)) << width << " x " << height << ", filter " << filter;
        }
}

TEST(PlainPng, FramesCutWhileDecodingEqualFramesCutFromTheWholePicture) {
    const platform::Pixmap picture = testPicture(37, 23);
    const Bytes png = writePng(picture, PngLayout{}.chunksOf(500));
    platform::setMaskColor(255, 0, 255);
    struct Case {
        int cellW, cellH, first, count, flags;
    };
    constexpr int kMasked = platform::MASKEDIMAGE;
    // Cells of 5 x 4 fit 7 times across and 5 times down, 35 in all, and the 2 columns and 3 rows
    // left over belong to no frame. From 9 the 12 frames run over a row end, and 800 + 51 is
    // exactly the 851 pixels of the picture. The last three must give no image: 30 + 6 passes 35,
    // 40 is wider than the picture, and -1 comes before the first cell.
    const Case cases[] = {{37, 23, 0, 1, 0},       {37, 23, 0, 1, kMasked},
                          {5, 4, 0, 35, 0},        {5, 4, 9, 12, kMasked},
                          {12, 7, 2, 7, 0},        {1, 1, 800, 51, kMasked | platform::FILTEREDIMAGE},
                          {37, 11, 1, 1, kMasked}, {5, 4, 30, 6, 0},
                          {40, 4, 0, 1, 0},        {5, 4, -1, 2, 0}};
    for (const Case& c : cases) {
        auto cut = platform::loadAnimImage(png, c.cellW, c.cellH, c.first, c.count, c.flags);
        auto expected = platform::createAnimImage(picture, c.cellW, c.cellH, c.first, c.count, c.flags);
        // Both ways must agree on refusing too, and the cases where they do end here.
        ASSERT_EQ(cut != nullptr, expected != nullptr) << c.cellW << "x" << c.cellH << " from " << c.first;
        if (!cut) continue;
        ASSERT_EQ(cut->frameCount(), expected->frameCount());
        EXPECT_EQ(cut->flags(), expected->flags());
        for (int i = 0; i < cut->frameCount(); ++i)
            EXPECT_TRUE(samePixels(cut->pixmap(i), expected->pixmap(i)))
                << c.cellW << "x" << c.cellH << " from " << c.first << ", frame " << i;
    }
    platform::setMaskColor(0, 0, 0);
}

TEST(PlainPng, EveryBuiltInSkinDecodesAndCutsAsTheImageLibraryReadsIt) {
    platform::registerBuiltinFiles();
    // Skins outside the embedded files lie in the program folder, relative to the title level.
    struct InProgramFolder {
        // Read before the constructor's body runs, so it holds the folder from before the change.
        std::filesystem::path before = std::filesystem::current_path();
        InProgramFolder() { std::filesystem::current_path(KELVORAN_GAME_DIR); }
        // Runs on every way out of the test, also when an assertion leaves the loop early, so
        // later tests find the old folder.
        ~InProgramFolder() { std::filesystem::current_path(before); }
    } inProgramFolder;
    // With an empty list the loop below would not run at all and the test would pass without
    // checking a skin.
    ASSERT_FALSE(defaultSkins().empty());
    for (const DefaultSkin& skin : defaultSkins()) {
        const auto path = catalogueUrlPath(skin.url, "Kelvoran");
        ASSERT_TRUE(path) << skin.url;
        auto bytes = platform::loadBytes(*path);
        ASSERT_TRUE(bytes) << skin.url;
        platform::PngReader reader;
        // The comparison below would hold even if the image library read the file, so a skin the
        // quick reader cannot take has to be caught here.
        EXPECT_TRUE(reader.open(*bytes)) << skin.url << " is not of the plain form";
        auto library = libraryDecode(*bytes);
        ASSERT_TRUE(library) << skin.url;
        // From the file's bytes, so the frames are cut by the code under test, while the expected
        // ones are cut from the library's finished picture.
        auto cut = platform::loadAnimImage(*bytes, skin.width, skin.height, 0, skin.frames, skin.flags);
        auto expected =
            platform::createAnimImage(*library, skin.width, skin.height, 0, skin.frames, skin.flags);
        ASSERT_TRUE(cut && expected) << skin.url;
        ASSERT_EQ(cut->frameCount(), expected->frameCount()) << skin.url;
        for (int i = 0; i < cut->frameCount(); ++i)
            ASSERT_TRUE(samePixels(cut->pixmap(i), expected->pixmap(i))) << skin.url << " frame " << i;
    }
}

TEST(Pixmap, CopiesAreDeepAndMovesLeaveTheSourceEmpty) {
    platform::Pixmap original(3, 2);
    original.writePixel(1, 1, 0x80112233);
    platform::Pixmap copy = original;
    // If the two shared their pixels, this write would show in the original.
    copy.writePixel(1, 1, 0xFF000000);
    EXPECT_EQ(original.readPixel(1, 1), 0x80112233u);
    platform::Pixmap assigned;
    assigned = original;
    EXPECT_EQ(assigned.readPixel(1, 1), 0x80112233u);

    platform::Pixmap moved = std::move(original);
    EXPECT_EQ(moved.readPixel(1, 1), 0x80112233u);
    EXPECT_TRUE(original.empty()); // NOLINT(bugprone-use-after-move): moving leaves it empty
    EXPECT_EQ(original.width(), 0);
    // A pixmap that was moved from can be filled again and then works as before.
    original = std::move(moved);
    EXPECT_EQ(original.readPixel(1, 1), 0x80112233u);
    EXPECT_TRUE(moved.empty()); // NOLINT(bugprone-use-after-move)

    EXPECT_TRUE(platform::Pixmap(0, 5).empty());
    EXPECT_EQ(platform::Pixmap(2, 2).readPixel(1, 1), 0u) << "a new pixmap is transparent black";
}

TEST(Pixmap, MaskColourClearsExactlyThePixelsOfThatColourWhateverTheirAlpha) {
    // 7 x 3: not a whole number of groups of four pixels.
    const std::uint32_t colours[] = {0xFFFF00FF, 0x80FF00FF, 0x00FF00FF, 0xFFFE00FF,
                                     0xFFFF01FF, 0xFFFF00FE, 0xFF000000, 0x12345678};
    platform::Pixmap p(7, 3);
    // 5 and 8 share no factor, so eight pixels in a row take the colours 0, 5, 2, 7, 4, 1, 6, 3,
    // and the 21 pixels use each at least twice. Three colours are the mask colour under different
    // alphas, and three miss it by one in a single channel.
    for (int i = 0; i < 21; ++i)
        p.writePixel(i % 7, i / 7, colours[(i * 5) % 8]);
    const platform::Pixmap before = p;
    p.maskColor(255, 0, 255);
    for (int i = 0; i < 21; ++i) {
        const std::uint32_t was = before.readPixel(i % 7, i / 7);
        // Only the low 24 bits decide. 0x80FF00FF is cleared to 0, alpha included, while
        // 0xFFFE00FF stays as it was.
        EXPECT_EQ(p.readPixel(i % 7, i / 7), (was & 0xFFFFFFu) == 0xFF00FFu ? 0u : was) << "pixel " << i;
    }
    platform::Pixmap unchanged = before;
    unchanged.maskColor(256, 0, 255);
    EXPECT_TRUE(samePixels(unchanged, before)) << "a channel beyond 255 matches nothing";
}

} // namespace
} // namespace gfxtest
