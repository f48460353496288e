// TGA: no signature; the 18-byte header.
#include "shell/files/image_info.hpp"

#include "shell/files/image_header_stream.hpp"

using namespace image_header;

namespace {

// Returns string literals, which live as long as the program, so the caller has nothing to free.
// An unlisted type such as 4 gets the last text instead of failing.
const char* imageTypeText(std::uint8_t type) {
    switch (type) {
    case 0:
        return "No image data present";
    case 1:
        return "Uncompressed color-mapped image";
    case 2:
        return "Uncompressed RGB image";
    case 3:
        return "Uncompressed grayscale image";
    case 9:
        return "RLE-compressed color-mapped image";
    case 10:
        return "RLE-compressed RGB image";
    case 11:
        return "RLE-compressed grayscale image";
    case 32:
        return "Color-mapped image (Huffman/Delta/RLE-compressed)";
    case 33:
        return "Color-mapped image (Huffman/Delta/RLE-compressed, 4-pass quadtree)";
    default:
        return "Unknown image type";
    }
}

// Only the low four bits count: 0x28 leaves 8 and gives ", with alpha mask". Other values, such as
// 4, add nothing to the description.
const char* alphaText(std::uint8_t descriptor) {
    switch (descriptor & 0x0F) {
    case 0:
        return ", no alpha mask";
    case 1:
        return ", with background mask";
    case 8:
        return ", with alpha mask";
    default:
        return "";
    }
}

} // namespace

// With no signature to test, a file that holds the 18 bytes can be turned down only by its colour
// depth.
std::optional<ImageInfo> getTgaImageInfo(const std::string& path) {
    auto stream = openHeaderStream(path, platform::ByteOrder::LittleEndian);
    if (!stream) return std::nullopt;
    // Unused fields are read too, since each read moves the stream on to the next field.
    stream->readU8(); // id length
    const std::uint8_t colourMapType = stream->readU8();
    const std::uint8_t imageType = stream->readU8();
    stream->readU16(); // colour-map start
    stream->readU16(); // colour-map length
    const std::uint8_t colourMapEntrySize = stream->readU8();
    stream->readU16(); // origin
    stream->readU16();
    const std::uint16_t width = stream->readU16();
    const std::uint16_t height = stream->readU16();
    const std::uint8_t pixelDepth = stream->readU8();
    const std::uint8_t descriptor = stream->readU8();
    if (stream->failed()) return readError(path);

    // With a colour map the pixels are indices, so the map's entry size tells the colours: 8-bit
    // pixels with 24-bit entries count as 24.
    unsigned depth = colourMapType != 0 ? colourMapEntrySize : pixelDepth;
    // The fourth byte of a 32-bit pixel is alpha, not colour.
    if (depth == 32) depth = 24;
    const auto colors = colourCount(depth);
    if (!colors) return std::nullopt;
    ImageInfo result;
    // Sixteen-bit values always fit an int, so no range check is needed here.
    result.width = width;
    result.height = height;
    result.colors = *colors;
    result.info = std::string(imageTypeText(imageType)) + alphaText(descriptor);
    return result;
}
