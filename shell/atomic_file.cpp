/*
 * Replaces a file in one step: the bytes go to a temporary file, are flushed to disk, and the file
 * is then renamed over the target. On failure the temporary file is removed and the old target
 * stays.
 */
#include "shell/atomic_file.hpp"

#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <vector>

#include <sys/stat.h>
#include <unistd.h>

bool writeFileAtomically(const std::string& path, std::string_view bytes) {
    std::filesystem::path target(path);
    std::filesystem::path folder = target.parent_path();
    // Same folder as the target, since rename cannot cross file systems.
    std::string pattern = (folder / ("." + target.filename().string() + ".XXXXXX")).string();
    std::vector<char> name(pattern.begin(), pattern.end());
    name.push_back('\0');

    int fd = mkstemp(name.data());
    if (fd < 0) return false;
    // mkstemp makes the file private; a saved game file gets the usual permissions.
    mode_t mask = umask(0);
    // umask can only be read by setting it, so the old value is put back at once. A mask of 022
    // gives mode 0644.
    umask(mask);
    fchmod(fd, 0666 & ~mask);

    bool ok = true;
    const char* data = bytes.data();
    std::size_t left = bytes.size();
    while (ok && left > 0) {
        ssize_t written = write(fd, data, left);
        if (written < 0) {
            if (errno == EINTR) continue;
            ok = false;
            break;
        }
        // write may take only part of the bytes; the loop sends the rest.
        data += written;
        left -= static_cast<std::size_t>(written);
    }
    if (ok && fsync(fd) != 0) ok = false;
    if (close(fd) != 0) ok = false;
    if (ok && std::rename(name.data(), path.c_str()) != 0) ok = false;
    if (!ok) std::remove(name.data());
    return ok;
}
