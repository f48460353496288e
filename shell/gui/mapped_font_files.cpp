/*
 * Serves font faces to CEGUI from shared read-only mappings and leaves other files to the disk
 * provider. Loading counts a user on the mapping kept under the file's final path; unloading finds
 * that mapping again by the container's address and drops the count. The destructor unmaps
 * whatever the count, so no container may be read after it.
 */
#include "shell/gui/mapped_font_files.hpp"

#include "shell/gui/cegui_text.hpp"

#include <algorithm>
#include <cctype>

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

bool isFontFace(const std::string& path) {
    // The last dot decides, in any case: "a.b.TTF" gives "ttf", while "fonts.d/face" gives
    // "d/face" and is no face.
    const auto dot = path.rfind('.');
    if (dot == std::string::npos) return false;
    std::string extension = path.substr(dot + 1);
    std::transform(extension.begin(), extension.end(), extension.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return extension == "ttf" || extension == "otf";
}

// The whole file mapped read-only; null when it cannot be (missing, empty, not a file).
void* mapFile(const std::string& path, std::size_t& size) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return nullptr;
    struct stat info {};
    void* address = nullptr;
    // mmap refuses a length of zero, so an empty file counts as not mappable.
    if (::fstat(fd, &info) == 0 && S_ISREG(info.st_mode) && info.st_size > 0) {
        size = static_cast<std::size_t>(info.st_size);
        address = ::mmap(nullptr, size, PROT_READ, MAP_PRIVATE, fd, 0);
        if (address == MAP_FAILED) address = nullptr;
    }
    ::close(fd);
    // The mapping stays valid after its descriptor is closed.
    return address;
}

} // namespace

MappedFontFilesProvider::~MappedFontFilesProvider() {
    for (auto& entry : byPath) ::munmap(entry.second.address, entry.second.size);
}

void MappedFontFilesProvider::loadRawDataContainer(const CEGUI::String& filename, CEGUI::RawDataContainer& output,
                                                   const CEGUI::String& resourceGroup) {
    const std::string path = fromCeguiString(getFinalFilename(filename, resourceGroup));
    if (isFontFace(path)) {
        auto found = byPath.find(path);
        if (found == byPath.end()) {
            Mapping mapping;
            mapping.address = mapFile(path, mapping.size);
            if (mapping.address) found = byPath.emplace(path, mapping).first;
        }
        if (found != byPath.end()) {
            ++found->second.users;
            output.setData(static_cast<CEGUI::uint8*>(found->second.address));
            output.setSize(found->second.size);
            return;
        }
    }
    DefaultResourceProvider::loadRawDataContainer(filename, output, resourceGroup);
}

void MappedFontFilesProvider::unloadRawDataContainer(CEGUI::RawDataContainer& data) {
    const void* address = data.getDataPtr();
    for (auto it = byPath.begin(); it != byPath.end(); ++it) {
        if (it->second.address != address) continue;
        // With two fonts on one face users is 2: the first unload leaves 1 and keeps the mapping
        // for the other.
        if (--it->second.users == 0) {
            ::munmap(it->second.address, it->second.size);
            // Erasing invalidates the iterator; the return below leaves the loop before it would
            // be advanced.
            byPath.erase(it);
        }
        // The container must not free what it does not own.
        data.setData(nullptr);
        data.setSize(0);
        return;
    }
    DefaultResourceProvider::unloadRawDataContainer(data);
}
