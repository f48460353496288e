// PNG (big-endian): the signature, then the IHDR chunk, which must come first.
#include "shell/files/image_info.hpp"

#include "shell/files/image_header_stream.hpp"

#include <array>

using namespace image_header;

// Everything up to the chunk name is read before any of it is judged: a file too short for that
// goes to readError, while a longer file of another format gives an empty result.
std::optional<ImageInfo> getPngImageInfo(const std::string& path) {
    auto stream = openHeaderStream(path, platform::ByteOrder::BigEndian);
    if (!stream) return std::nullopt;
    static constexpr std::array<std::uint8_t, 8> kSignature{0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A};
    std::array<std::uint8_t, 8> signature{};
    stream->readExact(signature.data(), signature.size());
    // These four bytes are the chunk's length, which stands before its name. The fields wanted
    // have fixed places in the chunk, so the length is not needed.
    stream->skip(4);
    const std::string chunk = stream->readString(4);
    if (stream->failed()) return readError(path);
    // A file that is no PNG has no size: nothing, not a picture of 0 x 0.
    if (signature != kSignature || chunk != "IHDR") return std::nullopt;
    // Held in 64 signed bits so that a value above 2147483647 stays positive until dimension
    // judges it.
    const std::int64_t width = stream->readU32();
    const std::int64_t height = stream->readU32();
    const std::uint8_t depth = stream->readU8();
    const std::uint8_t colourType = stream->readU8();
    if (stream->failed()) return readError(path);

    const auto w = dimension(width), h = dimension(height);
    const auto colors = colourCount(depth);
    if (!w || !h || !colors) return std::nullopt;
    ImageInfo result;
    result.width = *w;
    result.height = *h;
    result.colors = *colors;
    // The colour type only picks the description. An unlisted value such as 5 still gives a result
    // with its size, described as an unknown format.
    switch (colourType) {
    case 0:
        result.info = "Pixels represented by grayscale values";
        break;
    case 2:
        result.info = "Pixels represented by RGB values";
        break;
    case 3:
        result.info = "Pixels represented by palette indices";
        break;
    case 4:
        result.info = "Pixels represented by grayscale values plus alpha";
        break;
    case 6:
        result.info = "Pixels represented by RGB values plus alpha";
        break;
    default:
        result.info = "Unknown pixel format";
        break;
    }
    return result;
}
