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

namespace {
// Hands back the whole pages within [begin, end): the first and last pages may hold other data.
void releaseWholePages(std::uintptr_t begin, std::uintptr_t end) {
    const auto page = static_cast<std::uintptr_t>(sysconf(_SC_PAGESIZE));
    const std::uintptr_t first = (begin + page - 1) / page * page;
    const std::uintptr_t last = end / page * page;
    if (begin == 0 || last <= first) return;
    // The pages are never written, so the file gives back the same bytes when they are read again.
    madvise(reinterpret_cast<void*>(first), last - first, MADV_DONTNEED);
}
} // namespace

void releaseBuiltinFilePages() {
    const Area area = builtinArea();
    releaseWholePages(area.begin, area.end);
}

void releaseBuiltinFilePages(std::span<const std::uint8_t> bytes) {
    const Area area = builtinArea();
    const auto begin = reinterpret_cast<std::uintptr_t>(bytes.data());
    const std::uintptr_t end = begin + bytes.size();
    if (bytes.empty() || begin < area.begin || end > area.end) return;
    releaseWholePages(begin, end);
}

} // namespace platform
