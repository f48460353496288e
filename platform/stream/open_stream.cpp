/*
 * Chooses the stream type from the URL's prefix: embedded bytes are wrapped in a memory view
 * without being copied, while other URLs go to the file stream with the mode unchanged.
 */
#include "platform/stream/open_stream.hpp"

#include "platform/embedded_files.hpp"
#include "platform/stream/file_stream.hpp"
#include "platform/stream/memory_stream.hpp"

namespace platform {

std::unique_ptr<Stream> openStream(const std::string& url, OpenMode mode) {
    if (url.starts_with(kIncbinPrefix)) {
        if (mode != OpenMode::Read) return nullptr;
        auto file = findEmbeddedFile(std::string_view(url).substr(kIncbinPrefix.size()));
        if (!file) return nullptr;
        return std::make_unique<MemoryStream>(MemoryStream::view(file->data, file->size));
    }
    return FileStream::open(url, mode);
}

} // namespace platform
