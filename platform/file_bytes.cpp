#include "platform/file_bytes.hpp"

#include "platform/embedded_files.hpp"

#include <fstream>
#include <iterator>

namespace platform {

std::optional<std::vector<std::uint8_t>> loadBytes(const std::string& url) {
    if (url.rfind(kIncbinPrefix, 0) == 0) {
        auto file = findEmbeddedFile(std::string_view(url).substr(kIncbinPrefix.size()));
        if (!file) return std::nullopt;
        return std::vector<std::uint8_t>(file->data, file->data + file->size);
    }
    std::ifstream in(url, std::ios::binary);
    if (!in) return std::nullopt;
    std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (in.bad()) return std::nullopt;
    return bytes;
}

} // namespace platform
