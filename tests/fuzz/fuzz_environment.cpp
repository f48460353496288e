#include "fuzz_environment.hpp"

#include "platform/audio/audio.hpp"
#include "platform/embedded_files.hpp"
#include "shell/localisation.hpp"
#include "shell/log.hpp"
#include "support/temp_folder.hpp"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>

namespace fuzz {

void setUpEnvironment() {
    static std::unique_ptr<TempFolder> folder;
    if (folder) return;
    folder = std::make_unique<TempFolder>();
    std::filesystem::create_directories(folder->path() / "maps" / kLevelName);
    std::filesystem::create_directories(folder->path() / "data");
    std::filesystem::current_path(folder->path());
    openLog("/dev/null");
    initLocaleModule();
    platform::setAudioDriver("null");
    platform::registerBuiltinFiles();
}

std::string writeInput(const std::string& relativePath, const std::uint8_t* data, std::size_t size) {
    std::FILE* file = std::fopen(relativePath.c_str(), "wb");
    if (!file) std::abort();
    if (size > 0 && std::fwrite(data, 1, size, file) != size) std::abort();
    std::fclose(file);
    return relativePath;
}

} // namespace fuzz
