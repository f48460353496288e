// BMP: "BM", the file header, then the bitmap information header. Every header of 40 bytes or
// more (the plain one and its V4 and V5 successors) starts with the same fields.
#include "shell/files/image_info.hpp"

#include "shell/files/image_header_stream.hpp"

#include <cstdlib>

using namespace image_header;

std::optional<ImageInfo> getBmpImageInfo(const std::string& path) {
    auto stream = openHeaderStream(path, platform::ByteOrder::LittleEndian);
    if (!stream) return std::nullopt;
    const std::uint8_t b = stream->readU8(), m = stream->readU8();
    if (stream->failed()) return readError(path);
    if (b != 'B' || m != 'M') return std::nullopt;
    stream->skip(12);
    const std::uint32_t headerSize = stream->readU32();
    if (stream->failed()) return readError(path);
    // Smaller (OS/2) headers hold 16-bit sizes in another order: not read as a plain header.
    if (headerSize < 40) return std::nullopt;
    const std::int64_t width = stream->readI32();
    // A negative height is a picture stored top-down; its size is the magnitude.
    const std::int64_t height = std::llabs(std::int64_t(stream->readI32()));
    stream->skip(2);
    const std::uint16_t bits = stream->readU16();
    const std::uint32_t compression = stream->readU32();
    if (stream->failed()) return readError(path);

    const auto w = dimension(width), h = dimension(height);
    const auto colors = colourCount(bits);
    if (!w || !h || !colors) return std::nullopt;
    ImageInfo result;
    result.width = *w;
    result.height = *h;
    result.colors = *colors;
    switch (compression) {
    case 0:
        result.info = "No compression";
        break;
    case 1:
        result.info = "RLE-8 compression";
        break;
    case 2:
        result.info = "RLE-4 compression";
        break;
    default:
        result.info = "Unknown compression";
        break;
    }
    return result;
}
