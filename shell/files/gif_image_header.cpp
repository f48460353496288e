// GIF: "GIF", the version, then the logical screen descriptor.
#include "shell/files/image_info.hpp"

#include "shell/files/image_header_stream.hpp"

using namespace image_header;

// Reads the start of a GIF in file order, since the stream only moves forward here: signature,
// version, little-endian size, then a packed byte. The signature is checked for a read error
// before it is compared, so a short file is logged, not taken for another format.
std::optional<ImageInfo> getGifImageInfo(const std::string& path) {
    auto stream = openHeaderStream(path, platform::ByteOrder::LittleEndian);
    if (!stream) return std::nullopt;
    const std::string signature = stream->readString(3);
    if (stream->failed()) return readError(path);
    if (signature != "GIF") return std::nullopt;
    const std::string version = stream->readString(3);
    const std::uint16_t width = stream->readU16();
    const std::uint16_t height = stream->readU16();
    const std::uint8_t packed = stream->readU8();
    if (stream->failed()) return readError(path);
    ImageInfo result;
    result.width = width;
    result.height = height;
    // The low three bits hold the bit depth minus one: a packed byte of 0xF7 gives 7, so 1 << 8 =
    // 256 colours.
    result.colors = std::int64_t(1) << ((packed & 7) + 1);
    result.info = "GIF version " + version;
    return result;
}
