/*
 * Writes the new content to a temporary neighbour of the target and renames it into place, so a
 * reader opening the path gets either the old bytes or the new ones. The text and writer overloads
 * both end in the byte overload, which does the disk work. Its order matters: permissions, bytes,
 * fsync, close, rename, then a sync of the folder. Once the temporary file exists, a failure up to
 * the rename deletes it and reports the system's reason.
 */
#include "platform/stream/atomic_save.hpp"

#include "platform/stream/memory_stream.hpp"
#include "platform/stream/paths.hpp"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <vector>

namespace platform {
namespace {

constexpr char kTemporaryMark[] = ".tmp-";

bool fail(std::string* error, const std::string& what) {
    if (error) *error = what;
    return false;
}

std::string reason(const std::string& what, const std::string& path, int code) {
    return what + " '" + path + "': " + std::strerror(code);
}

// Makes the rename itself durable; a failure here does not undo the save, so it is ignored.
void syncFolder(const std::string& folder) {
    int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}

mode_t defaultMode() {
    // umask can be read only by setting it, so the old mask is put straight back. A mask of 022
    // gives 0666 & ~022 = 0644.
    mode_t mask = ::umask(0);
    ::umask(mask);
    return static_cast<mode_t>(0666 & ~mask);
}

} // namespace

bool saveFileAtomically(const std::string& path, std::span<const std::uint8_t> bytes, std::string* error) {
    if (path.empty()) return fail(error, "cannot save a file without a name");
    std::string folder = pathFolder(path);
    if (folder.empty()) folder = ".";

    struct stat old {};
    bool replacing = ::stat(path.c_str(), &old) == 0;
    if (replacing && S_ISDIR(old.st_mode)) return fail(error, "cannot save over the folder '" + path + "'");

    // The temporary file sits beside the target so that the rename stays on one file system.
    std::string temp = temporarySaveTemplate(path);
    // mkostemp overwrites the X characters in place, so it needs a writable, zero-terminated
    // buffer; the real name is read back from it afterwards.
    std::vector<char> name(temp.begin(), temp.end());
    name.push_back('\0');
    int fd = ::mkostemp(name.data(), O_CLOEXEC);
    if (fd < 0) return fail(error, reason("cannot create a temporary file in", folder, errno));
    temp.assign(name.data());

    // The error code comes in by value because close and unlink may change errno before the
    // message is built.
    auto abandon = [&](const std::string& what, int code) {
        ::close(fd);
        ::unlink(temp.c_str());
        return fail(error, reason(what, path, code));
    };

    // mkostemp creates the file for its owner alone, so the permissions are set explicitly. The
    // mask drops the file type bits: 0100640 becomes 0640.
    if (::fchmod(fd, replacing ? (old.st_mode & 07777) : defaultMode()) != 0)
        return abandon("cannot set the permissions for", errno);

    const std::uint8_t* data = bytes.data();
    std::size_t left = bytes.size();
    while (left > 0) {
        // write may take fewer bytes than asked: with 10 left and 4 written, the loop goes on with
        // the remaining 6. Empty content skips the loop and saves an empty file.
        ssize_t written = ::write(fd, data, left);
        if (written < 0) {
            if (errno == EINTR) continue;
            return abandon("cannot write", errno);
        }
        data += written;
        left -= static_cast<std::size_t>(written);
    }
    // Must come before the rename, or a power loss could leave the target's name on content that
    // never reached the disk.
    if (::fsync(fd) != 0) return abandon("cannot flush", errno);
    // The descriptor is given up even when close reports an error, so this path cleans up by
    // itself instead of using abandon, which would close it again.
    if (::close(fd) != 0) {
        int code = errno;
        ::unlink(temp.c_str());
        return fail(error, reason("cannot close", path, code));
    }
    if (std::rename(temp.c_str(), path.c_str()) != 0) {
        int code = errno;
        ::unlink(temp.c_str());
        return fail(error, reason("cannot replace", path, code));
    }
    syncFolder(folder);
    return true;
}

std::string temporarySaveTemplate(const std::string& path) {
    std::string folder = pathFolder(path);
    if (folder.empty()) folder = ".";
    // Folder "maps" and file name "a.txt" give "maps/.a.txt.tmp-XXXXXX".
    return folder + "/." + pathFileName(path) + kTemporaryMark + "XXXXXX";
}

bool isTemporarySaveName(std::string_view name) {
    constexpr std::size_t kMarkSize = sizeof(kTemporaryMark) - 1;
    constexpr std::size_t kRandomSize = 6;
    // "." + at least one character of the target's name + the mark + six letters or digits.
    if (name.size() < 2 + kMarkSize + kRandomSize || name.front() != '.') return false;
    // Counted from the end, so the target's own name may contain the mark. The shortest match,
    // ".a.tmp-Ab12Cd", has 13 characters and its mark at 13 - 6 - 5 = 2.
    const std::size_t mark = name.size() - kRandomSize - kMarkSize;
    if (name.substr(mark, kMarkSize) != kTemporaryMark) return false;
    for (char c : name.substr(mark + kMarkSize))
        if (!std::isalnum(static_cast<unsigned char>(c))) return false;
    return true;
}

bool saveFileAtomically(const std::string& path, std::string_view text, std::string* error) {
    return saveFileAtomically(
        path, std::span<const std::uint8_t>(reinterpret_cast<const std::uint8_t*>(text.data()), text.size()),
        error);
}

bool saveFileAtomically(const std::string& path, const std::function<bool(Stream&)>& writer,
                        std::string* error) {
    // The content is complete in memory before the disk is touched. An empty writer is refused
    // like a failing one.
    MemoryStream content;
    if (!writer || !writer(content) || content.failed())
        return fail(error, "nothing saved to '" + path + "': writing the content failed");
    return saveFileAtomically(path, content.bytes(), error);
}

} // namespace platform
