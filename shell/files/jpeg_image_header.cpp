// JPEG: after the start-of-image marker, the first (APP0, JFIF) segment gives the description;
// the segments are then walked up to the first baseline, extended, progressive or lossless
// frame header (0xC0 to 0xC3), which holds the size.
#include "shell/files/image_info.hpp"

#include "shell/files/image_header_stream.hpp"

#include <array>

using namespace image_header;

namespace {

// A segment length: high byte first, whatever the stream's order.
std::uint16_t readLength(platform::Stream& stream) {
    const std::uint16_t high = stream.readU8();
    return static_cast<std::uint16_t>(high * 256 + stream.readU8());
}

} // namespace

std::optional<ImageInfo> getJpegImageInfo(const std::string& path) {
    auto stream = openHeaderStream(path, platform::ByteOrder::BigEndian);
    if (!stream) return std::nullopt;
    const std::uint8_t soi0 = stream->readU8(), soi1 = stream->readU8();
    if (stream->failed()) return readError(path);
    if (soi0 != 0xFF || soi1 != 0xD8) return std::nullopt;

    stream->skip(2);
    const std::uint16_t appLength = readLength(*stream);
    static constexpr std::array<std::uint8_t, 5> kJfif{'J', 'F', 'I', 'F', 0};
    int matches = 0;
    for (std::uint8_t expected : kJfif)
        matches += stream->readU8() == expected ? 1 : 0;
    const int major = stream->readU8();
    const int minor = stream->readU8();
    if (stream->failed()) return readError(path);
    ImageInfo result;
    if (matches == 5) {
        const int lastTwo = minor % 100;
        result.info = "JFIF version " + std::to_string(major) + "." + (lastTwo < 10 ? "0" : "") +
                      std::to_string(lastTwo);
    } else {
        result.info = "Not a 100% JFIF-compliant JPEG file";
    }
    // A segment shorter than what was read of it is no JPEG.
    if (appLength < 9 || !stream->skip(appLength - 9)) return readError(path);

    bool pending = false;
    std::uint8_t lead = 0;
    while (!stream->eof()) {
        if (!pending) lead = stream->readU8();
        pending = false;
        if (lead != 0xFF) return std::nullopt;
        const std::uint8_t code = stream->readU8();
        const std::uint16_t length = readLength(*stream);
        if (stream->failed() || length < 2) return readError(path);
        if (code >= 0xC0 && code <= 0xC3) {
            const unsigned precision = stream->readU8();
            const std::int64_t height = readLength(*stream);
            const std::int64_t width = readLength(*stream);
            const unsigned components = stream->readU8();
            if (stream->failed()) return readError(path);
            const auto colors = colourCount(precision * components);
            if (!colors) return std::nullopt;
            result.width = static_cast<int>(width);
            result.height = static_cast<int>(height);
            result.colors = *colors;
            return result;
        }
        if (!stream->skip(length - 2)) return readError(path);
        do {
            lead = stream->readU8();
        } while (!stream->failed() && lead == 0);
        if (stream->failed()) break;
        pending = true;
    }
    // No frame header: the file has no size to report.
    return std::nullopt;
}
