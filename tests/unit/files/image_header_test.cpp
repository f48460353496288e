// The image header readers on small files written here: size, colour count and description of
// each format, and no result for missing, short, foreign or oversized headers.
#include "shell/files/image_info.hpp"
#include "support/temp_folder.hpp"

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace {

using Bytes = std::vector<std::uint8_t>;

// Appends the low byte first; the casts drop everything above 16 bits. For example 300, which is
// 0x012C, becomes 2C 01.
void le16(Bytes& b, unsigned v) {
    b.push_back(std::uint8_t(v));
    b.push_back(std::uint8_t(v >> 8));
}
// The low half goes first, so 640 becomes 80 02 00 00.
void le32(Bytes& b, std::uint32_t v) {
    le16(b, v & 0xFFFF);
    le16(b, v >> 16);
}
// High byte first, the order PNG and JPEG use: 300 becomes 01 2C.
void be16(Bytes& b, unsigned v) {
    b.push_back(std::uint8_t(v >> 8));
    b.push_back(std::uint8_t(v));
}
void be32(Bytes& b, std::uint32_t v) {
    be16(b, v >> 16);
    be16(b, v & 0xFFFF);
}
void text(Bytes& b, const std::string& s) {
    b.insert(b.end(), s.begin(), s.end());
}
// Works on its own copy, so the caller's bytes stay whole. A size beyond the current length would
// pad with zeros instead of cutting.
Bytes cut(Bytes b, std::size_t size) {
    b.resize(size);
    return b;
}

// "BM", file header, information header of `headerSize` bytes (zero-padded past 40).
Bytes bmp(std::int32_t width, std::int32_t height, unsigned bits, std::uint32_t compression,
          std::uint32_t headerSize = 40) {
    Bytes b;
    text(b, "BM");
    le32(b, 0);
    le32(b, 0);
    // Offset of the pixel data: the 14 bytes of file header plus the information header, so 54 for
    // the usual 40.
    le32(b, 14 + headerSize);
    le32(b, headerSize);
    // The short OS/2 header stores its dimensions in 16 bits and has no compression field. With a
    // header size of 12 the file ends here at 26 bytes.
    if (headerSize < 40) {
        le16(b, unsigned(width));
        le16(b, unsigned(height));
        le16(b, 1);
        le16(b, bits);
        return b;
    }
    le32(b, std::uint32_t(width));
    // A negative height marks rows stored from the top down. The cast keeps its two's complement
    // bits, so -480 is written as 0xFFFFFE20, and the top-down case expects 480 back.
    le32(b, std::uint32_t(height));
    le16(b, 1);
    le16(b, bits);
    le32(b, compression);
    // 34 bytes are written so far; the rest of the header is zero, up to 54 bytes for size 40, 122
    // for 108 and 138 for 124.
    b.resize(14 + headerSize, 0);
    return b;
}

// Builds the 13 bytes of signature and screen descriptor. The low three bits of the packed byte
// hold the colour table size as a power of two less one: 0xF7 gives 2^(7+1) = 256 colours and 0x80
// gives 2^(0+1) = 2. Cutting to 9 bytes ends the file inside the height, before the packed byte.
Bytes gif(const std::string& signature, unsigned width, unsigned height, std::uint8_t packed) {
    Bytes b;
    text(b, signature);
    le16(b, width);
    le16(b, height);
    b.push_back(packed);
    b.push_back(0);
    b.push_back(0);
    return b;
}

Bytes png(std::uint32_t width, std::uint32_t height, std::uint8_t depth, std::uint8_t colourType,
          const Bytes& signature = {0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A}) {
    Bytes b = signature;
    // Length of the IHDR data alone: two 4-byte dimensions, depth, colour type and three more
    // bytes.
    be32(b, 13);
    text(b, "IHDR");
    be32(b, width);
    be32(b, height);
    b.push_back(depth);
    b.push_back(colourType);
    // Three zero bytes complete the IHDR data and four stand where the checksum belongs, giving 33
    // bytes. The checksum is not computed, so the cases that expect a result rely on a reader that
    // does not verify it.
    b.insert(b.end(), {0, 0, 0, 0, 0, 0, 0});
    return b;
}

// Start of image, a 16-byte APP0 segment (JFIF or not), the segments given, then a frame
// header of `frameCode`.
Bytes jpeg(unsigned width, unsigned height, std::uint8_t frameCode, unsigned precision, unsigned components,
           bool jfif = true, const Bytes& between = {}) {
    Bytes b{0xFF, 0xD8, 0xFF, 0xE0};
    // The segment length counts its own two bytes: 2 + 5 for the zero-terminated identifier + 2
    // for the version + 7 = 16. APP0 therefore ends at byte 20, which is where the "truncated
    // after APP0" case cuts.
    be16(b, 16);
    text(b, jfif ? std::string("JFIF") : std::string("Exif"));
    b.push_back(0);
    // Major and minor version, expected back as "1.02".
    b.push_back(1);
    b.push_back(2);
    b.insert(b.end(), {0, 0, 1, 0, 1, 0, 0});
    b.insert(b.end(), between.begin(), between.end());
    b.insert(b.end(), {0xFF, frameCode});
    // Eight fixed bytes, including the length field, and three per component: 17 for three
    // components.
    be16(b, 8 + 3 * components);
    b.push_back(std::uint8_t(precision));
    // JPEG stores height before width, the reverse of the parameter order. The case cut to 26
    // bytes keeps just the first byte of this height.
    be16(b, height);
    be16(b, width);
    b.push_back(std::uint8_t(components));
    for (unsigned i = 0; i < components; ++i)
        b.insert(b.end(), {std::uint8_t(i + 1), 0x11, 0});
    b.insert(b.end(), {0xFF, 0xD9});
    return b;
}

// A quantisation table segment, a zero fill byte and a Huffman table segment.
Bytes tablesBeforeFrame() {
    // Both lengths include their own two bytes: 6 covers four bytes of data and 4 covers two. The
    // zero between the segments means the reader has to search for the next 0xFF. Code C4 lies
    // close to the frame codes but is a table, so it must be skipped for the frame's size to be
    // found.
    Bytes b{0xFF, 0xDB};
    be16(b, 6);
    b.insert(b.end(), {1, 2, 3, 4, 0, 0xFF, 0xC4});
    be16(b, 4);
    b.insert(b.end(), {9, 9});
    return b;
}

// Builds the fixed 18-byte header. The fields before width take 12 bytes, so a cut to 15 keeps the
// width and half of the height. A colour map is declared with 256 entries when the map type is not
// zero, but no map data follows.
Bytes tga(std::uint8_t colourMapType, std::uint8_t imageType, std::uint8_t entrySize, unsigned width,
          unsigned height, std::uint8_t depth, std::uint8_t descriptor) {
    Bytes b{0, colourMapType, imageType};
    le16(b, 0);
    le16(b, colourMapType ? 256 : 0);
    b.push_back(entrySize);
    le16(b, 0);
    le16(b, 0);
    le16(b, width);
    le16(b, height);
    b.push_back(depth);
    b.push_back(descriptor);
    return b;
}

// One file to write and what its reader should return; an empty expected value means the reader
// must refuse it. The file name matters too, because its extension selects the reader when the
// same bytes go through getImageInfo.
struct HeaderCase {
    const char* name;
    const char* file;
    Bytes bytes;
    std::function<std::optional<ImageInfo>(const std::string&)> reader;
    std::optional<ImageInfo> expected;
};

std::vector<HeaderCase> headerCases() {
    const auto bmpReader = &getBmpImageInfo;
    const auto gifReader = &getGifImageInfo;
    const auto jpegReader = &getJpegImageInfo;
    const auto pngReader = &getPngImageInfo;
    const auto tgaReader = &getTgaImageInfo;
    // Expected colour counts are powers of two of the bits per pixel. For JPEG that is precision
    // times components, so 8 * 3 gives 16777216 and 16 * 4 would need 2^64, which is refused. PNG
    // uses the depth alone, so 8-bit RGBA counts 256. The colour-mapped TGA case follows its
    // 24-bit entry size, not its 8-bit depth, and the 32-bit one with descriptor 8 expects 2^24.
    return {
        {"bmp 24-bit", "a.bmp", bmp(640, 480, 24, 0), bmpReader,
         ImageInfo{640, 480, 16777216, "No compression"}},
        {"bmp 32-bit", "a.bmp", bmp(64, 32, 32, 0), bmpReader,
         ImageInfo{64, 32, 4294967296LL, "No compression"}},
        {"bmp rle-8", "a.bmp", bmp(10, 20, 8, 1), bmpReader, ImageInfo{10, 20, 256, "RLE-8 compression"}},
        {"bmp rle-4", "a.bmp", bmp(10, 20, 4, 2), bmpReader, ImageInfo{10, 20, 16, "RLE-4 compression"}},
        {"bmp bit fields", "a.bmp", bmp(10, 20, 16, 3), bmpReader,
         ImageInfo{10, 20, 65536, "Unknown compression"}},
        {"bmp V4 header", "a.bmp", bmp(300, 200, 32, 3, 108), bmpReader,
         ImageInfo{300, 200, 4294967296LL, "Unknown compression"}},
        {"bmp V5 header", "a.bmp", bmp(300, 200, 24, 0, 124), bmpReader,
         ImageInfo{300, 200, 16777216, "No compression"}},
        {"bmp top-down", "a.bmp", bmp(640, -480, 24, 0), bmpReader,
         ImageInfo{640, 480, 16777216, "No compression"}},
        {"bmp OS/2 header", "a.bmp", bmp(640, 480, 24, 0, 12), bmpReader, std::nullopt},
        {"bmp bad signature", "a.bmp",
         [] {
             Bytes b = bmp(640, 480, 24, 0);
             // Spoils one byte of a valid file, so the signature is the sole reason to refuse it.
             b[1] = 'X';
             return b;
         }(),
         bmpReader, std::nullopt},
        {"bmp truncated", "a.bmp", cut(bmp(640, 480, 24, 0), 24), bmpReader, std::nullopt},
        {"bmp empty", "a.bmp", {}, bmpReader, std::nullopt},
        {"gif 256 colours", "a.gif", gif("GIF89a", 300, 200, 0xF7), gifReader,
         ImageInfo{300, 200, 256, "GIF version 89a"}},
        {"gif 2 colours", "a.gif", gif("GIF87a", 1, 2, 0x80), gifReader,
         ImageInfo{1, 2, 2, "GIF version 87a"}},
        {"gif bad signature", "a.gif", gif("GIX89a", 300, 200, 0xF7), gifReader, std::nullopt},
        {"gif truncated", "a.gif", cut(gif("GIF89a", 300, 200, 0xF7), 9), gifReader, std::nullopt},
        {"png RGBA", "a.png", png(320, 240, 8, 6), pngReader,
         ImageInfo{320, 240, 256, "Pixels represented by RGB values plus alpha"}},
        {"png 16-bit grey", "a.png", png(5, 7, 16, 0), pngReader,
         ImageInfo{5, 7, 65536, "Pixels represented by grayscale values"}},
        {"png palette", "a.png", png(5, 7, 4, 3), pngReader,
         ImageInfo{5, 7, 16, "Pixels represented by palette indices"}},
        {"png unknown type", "a.png", png(5, 7, 8, 5), pngReader,
         ImageInfo{5, 7, 256, "Unknown pixel format"}},
        {"png bad signature", "a.png", png(320, 240, 8, 6, {0x89, 'J', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A}),
         pngReader, std::nullopt},
        {"png text file", "a.png",
         [] {
             Bytes b;
             // At 36 characters this is longer than the 33-byte PNG header built above, so it
             // cannot be refused for being short.
             text(b, "this is no picture at all, only text");
             return b;
         }(),
         pngReader, std::nullopt},
        {"png truncated", "a.png", cut(png(320, 240, 8, 6), 20), pngReader, std::nullopt},
        {"png width past int", "a.png", png(0x80000000u, 2, 8, 6), pngReader, std::nullopt},
        {"png depth past 62 bits", "a.png", png(2, 2, 64, 6), pngReader, std::nullopt},
        {"jpeg baseline", "a.jpg", jpeg(800, 600, 0xC0, 8, 3), jpegReader,
         ImageInfo{800, 600, 16777216, "JFIF version 1.02"}},
        {"jpeg progressive", "a.jpg", jpeg(33, 44, 0xC2, 8, 3), jpegReader,
         ImageInfo{33, 44, 16777216, "JFIF version 1.02"}},
        {"jpeg CMYK", "a.jpg", jpeg(640, 480, 0xC0, 8, 4), jpegReader,
         ImageInfo{640, 480, 4294967296LL, "JFIF version 1.02"}},
        {"jpeg grey", "a.jpg", jpeg(16, 8, 0xC1, 8, 1), jpegReader,
         ImageInfo{16, 8, 256, "JFIF version 1.02"}},
        {"jpeg tables before the frame", "a.jpg", jpeg(100, 50, 0xC0, 8, 3, true, tablesBeforeFrame()),
         jpegReader, ImageInfo{100, 50, 16777216, "JFIF version 1.02"}},
        {"jpeg not JFIF", "a.jpg", jpeg(100, 50, 0xC0, 8, 3, false), jpegReader,
         ImageInfo{100, 50, 16777216, "Not a 100% JFIF-compliant JPEG file"}},
        {"jpeg 16-bit CMYK", "a.jpg", jpeg(640, 480, 0xC0, 16, 4), jpegReader, std::nullopt},
        {"jpeg frame code outside C0-C3", "a.jpg", jpeg(640, 480, 0xC5, 8, 3), jpegReader, std::nullopt},
        {"jpeg bad signature", "a.jpg",
         [] {
             Bytes b = jpeg(8, 8, 0xC0, 8, 3);
             // Changes the second byte of the start marker from D8 to D9 and leaves the rest
             // valid.
             b[1] = 0xD9;
             return b;
         }(),
         jpegReader, std::nullopt},
        {"jpeg truncated in the frame", "a.jpg", cut(jpeg(800, 600, 0xC0, 8, 3), 26), jpegReader,
         std::nullopt},
        {"jpeg truncated after APP0", "a.jpg", cut(jpeg(800, 600, 0xC0, 8, 3), 20), jpegReader, std::nullopt},
        {"jpeg segment length below 2", "a.jpg",
         [] {
             // A length of 1 cannot even cover the two length bytes, and skipping by length minus
             // 2 would step backwards.
             Bytes b = jpeg(8, 8, 0xC0, 8, 3, true, {0xFF, 0xDB, 0x00, 0x01});
             return b;
         }(),
         jpegReader, std::nullopt},
        {"tga 24-bit", "a.tga", tga(0, 2, 0, 100, 50, 24, 0), tgaReader,
         ImageInfo{100, 50, 16777216, "Uncompressed RGB image, no alpha mask"}},
        {"tga 32-bit", "a.tga", tga(0, 10, 0, 100, 50, 32, 8), tgaReader,
         ImageInfo{100, 50, 16777216, "RLE-compressed RGB image, with alpha mask"}},
        {"tga colour-mapped", "a.tga", tga(1, 1, 24, 64, 64, 8, 1), tgaReader,
         ImageInfo{64, 64, 16777216, "Uncompressed color-mapped image, with background mask"}},
        {"tga grey, other descriptor", "a.tga", tga(0, 3, 0, 4, 4, 8, 3), tgaReader,
         ImageInfo{4, 4, 256, "Uncompressed grayscale image"}},
        {"tga unknown type", "a.tga", tga(0, 7, 0, 4, 4, 8, 0), tgaReader,
         ImageInfo{4, 4, 256, "Unknown image type, no alpha mask"}},
        {"tga depth past 62 bits", "a.tga", tga(0, 2, 0, 4, 4, 64, 0), tgaReader, std::nullopt},
        {"tga truncated", "a.tga", cut(tga(0, 2, 0, 100, 50, 24, 0), 15), tgaReader, std::nullopt},
    };
}

TEST(ImageHeader, EachReaderReadsItsFormatAndRefusesBadFiles) {
    TempFolder folder;
    for (const HeaderCase& c : headerCases()) {
        SCOPED_TRACE(c.name);
        // Cases of one format share a file name, so each write replaces the previous file. The
        // bytes go through a string built from a range, which keeps embedded zeros.
        const std::string path = folder.write(c.file, std::string(c.bytes.begin(), c.bytes.end()));
        const std::optional<ImageInfo> info = c.reader(path);
        // A fatal check, because the comparisons below dereference both values; it ends the test
        // at the first case that disagrees.
        ASSERT_EQ(info.has_value(), c.expected.has_value());
        // The extension picks the same reader.
        EXPECT_EQ(getImageInfo(path, "").has_value(), c.expected.has_value());
        // A refusal that was expected has no fields left to compare.
        if (!info) continue;
        EXPECT_EQ(info->width, c.expected->width);
        EXPECT_EQ(info->height, c.expected->height);
        EXPECT_EQ(info->colors, c.expected->colors);
        EXPECT_EQ(info->info, c.expected->info);
    }
}

// The named files are never written, so each direct reader has to cope with a failed open. The web
// addresses end in a known extension, which shows that the address prefix is what rules them out,
// in upper or lower case.
TEST(ImageHeader, MissingFilesAndWebAddressesGiveNothing) {
    TempFolder folder;
    EXPECT_FALSE(getPngImageInfo(folder.file("missing.png")));
    EXPECT_FALSE(getBmpImageInfo(folder.file("missing.bmp")));
    EXPECT_FALSE(getTgaImageInfo(folder.file("missing.tga")));
    EXPECT_FALSE(getImageInfo("http://example.org/a.png", ""));
    EXPECT_FALSE(getImageInfo("HTTP://example.org/a.png", ""));
}

TEST(ImageHeader, TheExtensionChoosesTheReaderAndAForcedOneIsNoted) {
    TempFolder folder;
    const Bytes picture = bmp(8, 4, 24, 0);
    // The same valid bitmap is stored under three names, so differences in the results come from
    // the name or the forced type alone.
    const std::string asBmp = std::string(picture.begin(), picture.end());
    const std::string upper = folder.write("PICTURE.BMP", asBmp);
    const std::string other = folder.write("picture.dat", asBmp);
    const std::string jpegNamed = folder.write("picture.jfif", asBmp);

    const auto byUpperCase = getImageInfo(upper, "");
    ASSERT_TRUE(byUpperCase);
    EXPECT_EQ(byUpperCase->width, 8);
    EXPECT_EQ(byUpperCase->info, "No compression");

    // The unknown extension yields nothing even though the content is a readable bitmap.
    EXPECT_FALSE(getImageInfo(other, ""));
    // A forced type overrides the extension and adds a warning to the description. It works with
    // or without the dot and in either case, as ".bmp" and "BMP" both succeed, while an unknown
    // type still gives nothing.
    const auto forced = getImageInfo(other, ".bmp");
    ASSERT_TRUE(forced);
    EXPECT_EQ(forced->height, 4);
    EXPECT_EQ(forced->info, "No compression [WARNING: File is really of type .bmp]");
    EXPECT_TRUE(getImageInfo(other, "BMP"));

    // Named as a JPEG, read as one: its signature does not match.
    EXPECT_FALSE(getImageInfo(jpegNamed, ""));
    EXPECT_FALSE(getImageInfo(other, "xyz"));
}

} // namespace
