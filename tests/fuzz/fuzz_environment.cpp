/*
 * Keeps one temporary folder for the life of the process and enters it for the lifetime of each
 * Run. writeInput opens relative paths, so it must be called while a Run is alive. A failed
 * directory change or write aborts, because carrying on would test the wrong file.
 */
#include "fuzz_environment.hpp"

#include "platform/audio/audio.hpp"
#include "platform/embedded_files.hpp"
#include "shell/i18n/localisation.hpp"
#include "shell/core/log.hpp"
#include "support/temp_folder.hpp"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>

#include <fcntl.h>
#include <unistd.h>

namespace fuzz {

namespace {

std::unique_ptr<TempFolder>& programFolder() {
    // Null until the first setUpEnvironment call, which uses that as its "not yet done" flag.
    static std::unique_ptr<TempFolder> folder;
    return folder;
}

} // namespace

void setUpEnvironment() {
    std::unique_ptr<TempFolder>& folder = programFolder();
    if (folder) return;
    folder = std::make_unique<TempFolder>();
    std::filesystem::create_directories(folder->path() / "maps" / kLevelName);
    std::filesystem::create_directories(folder->path() / "data");
    openLog("/dev/null");
    initLocaleModule();
    platform::setAudioDriver("null");
    platform::registerBuiltinFiles();
}

Run::Run() {
    setUpEnvironment();
    // The starting directory is held as an open descriptor, so the destructor can return to it
    // without knowing its path.
    m_previous = ::open(".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (m_previous < 0 || ::chdir(programFolder()->path().c_str()) != 0) std::abort();
}

Run::~Run() {
    if (::fchdir(m_previous) != 0) std::abort();
    ::close(m_previous);
}

std::string writeInput(const std::string& relativePath, const std::uint8_t* data, std::size_t size) {
    std::FILE* file = std::fopen(relativePath.c_str(), "wb");
    if (!file) std::abort();
    // An empty input skips the write but still leaves an empty file, since "wb" has already
    // truncated it.
    if (size > 0 && std::fwrite(data, 1, size, file) != size) std::abort();
    std::fclose(file);
    return relativePath;
}

} // namespace fuzz
