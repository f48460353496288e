#include "platform/embedded_files.hpp"

#include <map>

namespace platform {
namespace {
// Ordered map with transparent look-up: names are compared exactly, as the game writes them.
std::map<std::string, EmbeddedFile, std::less<>>& registry() {
    static std::map<std::string, EmbeddedFile, std::less<>> files;
    return files;
}
} // namespace

bool registerEmbeddedFile(std::string_view name, const void* data, std::size_t size) {
    auto& files = registry();
    if (files.find(name) != files.end()) return false;
    files.emplace(std::string(name), EmbeddedFile{static_cast<const unsigned char*>(data), size});
    return true;
}

std::optional<EmbeddedFile> findEmbeddedFile(std::string_view name) {
    const auto& files = registry();
    auto it = files.find(name);
    if (it == files.end()) return std::nullopt;
    return it->second;
}

std::size_t embeddedFileCount() { return registry().size(); }

} // namespace platform
