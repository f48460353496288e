/*
 * Reads whole files through a stream, or shares their bytes without copying when they are
 * embedded. Callers see the same span either way.
 */
#include "platform/file_bytes.hpp"

#include "platform/embedded_files.hpp"
#include "platform/stream/open_stream.hpp"

#include <string_view>

namespace platform {

std::optional<std::vector<std::uint8_t>> loadBytes(const std::string& url) {
    auto stream = openStream(url, OpenMode::Read);
    if (!stream) return std::nullopt;
    auto bytes = stream->readAll();
    // A read that fails part way gives nothing, not the bytes read so far.
    if (stream->failed()) return std::nullopt;
    return bytes;
}

SharedBytes SharedBytes::view(std::span<const std::uint8_t> bytes) {
    SharedBytes shared;
    shared.m_span = bytes;
    return shared;
}

SharedBytes SharedBytes::own(std::vector<std::uint8_t> bytes) {
    SharedBytes shared;
    auto owned = std::make_shared<const std::vector<std::uint8_t>>(std::move(bytes));
    // The span points into the vector held by the shared pointer, so it stays valid in copies of
    // this object for as long as one of them lives.
    shared.m_span = std::span<const std::uint8_t>(*owned);
    shared.m_owned = std::move(owned);
    return shared;
}

std::optional<SharedBytes> shareBytes(const std::string& url) {
    if (url.starts_with(kIncbinPrefix)) {
        const auto file = findEmbeddedFile(std::string_view(url).substr(kIncbinPrefix.size()));
        if (!file) return std::nullopt;
        return SharedBytes::view(std::span<const std::uint8_t>(file->data, file->size));
    }
    auto bytes = loadBytes(url);
    if (!bytes) return std::nullopt;
    return SharedBytes::own(std::move(*bytes));
}

} // namespace platform
