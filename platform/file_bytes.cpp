#include "platform/file_bytes.hpp"

#include "platform/stream/open_stream.hpp"

namespace platform {

std::optional<std::vector<std::uint8_t>> loadBytes(const std::string& url) {
    auto stream = openStream(url, OpenMode::Read);
    if (!stream) return std::nullopt;
    auto bytes = stream->readAll();
    if (stream->failed()) return std::nullopt;
    return bytes;
}

} // namespace platform
