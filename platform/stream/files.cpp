/*
 * Answers questions about paths and does simple file and folder operations, turning failures into
 * plain return values: -1, false, None or an empty list. The queries follow symbolic links, while
 * the two deletions look at the link itself. Copying reads the whole source through a stream and
 * hands the bytes to the atomic save.
 */
#include "platform/stream/files.hpp"

#include "platform/stream/atomic_save.hpp"
#include "platform/stream/open_stream.hpp"

#include <sys/stat.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <system_error>

namespace fs = std::filesystem;

namespace platform {

FileKind fileKind(const std::string& path) {
    std::error_code ec;
    auto status = fs::status(path, ec);
    if (ec) return FileKind::None;
    if (fs::is_directory(status)) return FileKind::Folder;
    // Whatever exists and is not a folder counts as a file here, a device or socket too; isFile is
    // stricter and accepts regular files only.
    if (fs::exists(status)) return FileKind::File;
    return FileKind::None;
}

bool fileExists(const std::string& path) {
    return fileKind(path) != FileKind::None;
}
bool isFile(const std::string& path) {
    std::error_code ec;
    return fs::is_regular_file(path, ec);
}
bool isFolder(const std::string& path) {
    return fileKind(path) == FileKind::Folder;
}

std::int64_t fileSize(const std::string& path) {
    // Keeps -1 apart from an empty file, whose size is a valid 0.
    if (!isFile(path)) return -1;
    std::error_code ec;
    auto size = fs::file_size(path, ec);
    return ec ? -1 : static_cast<std::int64_t>(size);
}

std::int64_t fileTime(const std::string& path) {
    // stat gives the time against the Unix epoch directly; the file_clock epoch is unspecified.
    struct stat info {};
    if (::stat(path.c_str(), &info) != 0) return -1;
    return static_cast<std::int64_t>(info.st_mtim.tv_sec);
}

std::vector<std::string> listFolder(const std::string& path) {
    std::vector<std::string> names;
    std::error_code ec;
    fs::directory_iterator it(path, ec), end;
    for (; !ec && it != end; it.increment(ec))
        names.push_back(it->path().filename().string());
    // An error while opening or stepping drops the names gathered so far, so a partial list is not
    // mistaken for a full one.
    if (ec) return {};
    std::sort(names.begin(), names.end());
    return names;
}

bool createFile(const std::string& path) {
    if (isFolder(path)) return false;
    std::FILE* file = std::fopen(path.c_str(), "wb");
    if (!file) return false;
    return std::fclose(file) == 0;
}

bool createFolder(const std::string& path, bool recursive) {
    std::error_code ec;
    if (recursive)
        fs::create_directories(path, ec);
    else
        fs::create_directory(path, ec);
    // The disk is asked rather than the call's result, because creating a folder that already
    // exists reports that nothing was created. A file at that path gives false.
    return isFolder(path);
}

bool deleteFile(const std::string& path) {
    std::error_code ec;
    // The status of the link itself is taken, so a link to a folder may be deleted here, while a
    // real folder is refused.
    if (fs::is_directory(fs::symlink_status(path, ec))) return false;
    return fs::remove(path, ec) && !ec;
}

bool deleteFolder(const std::string& path, bool recursive) {
    std::error_code ec;
    // A link to a folder is not the folder: refuse it rather than delete through it.
    if (!fs::is_directory(fs::symlink_status(path, ec))) return false;
    // The plain remove takes only an empty folder; one with entries sets the error code and stays.
    if (recursive)
        fs::remove_all(path, ec);
    else
        fs::remove(path, ec);
    return !ec && !fileExists(path);
}

bool copyFile(const std::string& from, const std::string& to) {
    if (!isFile(from)) return false;
    auto in = openStream(from, OpenMode::Read);
    if (!in) return false;
    // The source is fully in memory before the save starts, so copying a file onto itself keeps
    // its content. The source's permissions are not carried over: a new target gets the default
    // ones.
    auto bytes = in->readAll();
    if (in->failed()) return false;
    return saveFileAtomically(to, std::span<const std::uint8_t>(bytes));
}

bool renameFile(const std::string& from, const std::string& to) {
    return std::rename(from.c_str(), to.c_str()) == 0;
}

} // namespace platform
