#include "platform/embedded_files.hpp"

#include <cstdint>
#include <map>

#include <sys/mman.h>
#include <unistd.h>

namespace platform {
namespace {
// Ordered map with transparent look-up: names are compared exactly, as the game writes them.
std::map<std::string, EmbeddedFile, std::less<>>& registry() {
    static std::map<std::string, EmbeddedFile, std::less<>> files;
    return files;
}
struct Area {
    std::uintptr_t begin = 0, end = 0;
};
Area& builtinArea() {
    static Area area;
    return area;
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

void setBuiltinFileArea(const void* begin, const void* end) {
    builtinArea() = Area{reinterpret_cast<std::uintptr_t>(begin), reinterpret_cast<std::uintptr_t>(end)};
}

void releaseBuiltinFilePages() {
    const Area area = builtinArea();
    const auto page = static_cast<std::uintptr_t>(sysconf(_SC_PAGESIZE));
    // Only pages wholly inside the area: its first and last pages may hold other data.
    const std::uintptr_t begin = (area.begin + page - 1) / page * page;
    const std::uintptr_t end = area.end / page * page;
    if (area.begin == 0 || end <= begin) return;
    // The pages are never written, so the file gives back the same bytes when they are read again.
    madvise(reinterpret_cast<void*>(begin), end - begin, MADV_DONTNEED);
}

} // namespace platform
