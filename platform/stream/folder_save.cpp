/*
 * Replaces a whole folder by filling a staging folder beside it and then giving it the target's
 * name in one system call. The caller's function writes the content; a failure up to that call
 * removes the staging folder and leaves the target alone. carryFolderEntries brings the entries of
 * one folder into another, sharing file bytes through hard links where it can.
 * removeInterruptedSaves deletes what a stopped save left behind, recognised by the name pattern
 * shared with single-file saves.
 */
#include "platform/stream/folder_save.hpp"

#include "platform/stream/atomic_save.hpp"
#include "platform/stream/paths.hpp"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <system_error>
#include <vector>

namespace platform {
namespace {

namespace fs = std::filesystem;

bool fail(std::string* error, const std::string& what) {
    if (error) *error = what;
    return false;
}

// Syncs the folder's list of names, not the bytes of the files in it. It is a best effort:
// failures are ignored.
void syncPath(const std::string& path) {
    int fd = ::open(path.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}

void removeTree(const std::string& path) {
    std::error_code ec;
    fs::remove_all(path, ec);
}

} // namespace

bool replaceFolderAtomically(const std::string& folder, const std::function<bool(const std::string&)>& fill,
                             std::string* error) {
    std::string target = folder;
    // Without this, "levels/one/" would have no last name to build the staging name from. A lone
    // "/" is kept.
    while (target.size() > 1 && target.back() == '/')
        target.pop_back();
    if (target.empty()) return fail(error, "cannot save a folder without a name");
    const std::string folderPart = pathFolder(target);
    const std::string parent = folderPart.empty() ? std::string(".") : folderPart;

    std::string pattern = temporarySaveTemplate(target);
    std::vector<char> name(pattern.begin(), pattern.end());
    name.push_back('\0');
    if (!::mkdtemp(name.data()))
        return fail(error, "cannot create a folder in '" + parent + "': " + std::strerror(errno));
    const std::string staging(name.data());
    // mkdtemp makes the folder private; the level folder gets the usual permissions.
    const mode_t mask = ::umask(0);
    ::umask(mask);
    ::chmod(staging.c_str(), 0777 & ~mask);

    // The function must write under the path it is given, not under the target. An empty function
    // counts as a failure.
    if (!fill || !fill(staging)) {
        removeTree(staging);
        return fail(error, "nothing saved to '" + target + "': writing the content failed");
    }
    syncPath(staging);

    std::error_code ec;
    // The link itself is examined, so a target that is a symbolic link to a folder does not count
    // as one and is refused below.
    const bool replacing = fs::is_directory(fs::symlink_status(target, ec));
    if (!replacing && fs::exists(fs::symlink_status(target, ec))) {
        removeTree(staging);
        return fail(error, "cannot save over '" + target + "': it is not a folder");
    }
    // One system call swaps the two folders: the old content lands under the staging name.
    const int swapped = replacing ? ::renameat2(AT_FDCWD, staging.c_str(), AT_FDCWD, target.c_str(), RENAME_EXCHANGE)
                                  : ::renameat2(AT_FDCWD, staging.c_str(), AT_FDCWD, target.c_str(), RENAME_NOREPLACE);
    // The flags also cover a change since the check above: the exchange fails if the target has
    // vanished, and the plain move fails if something has appeared there.
    if (swapped != 0) {
        // Saved first, since removing the staging folder may change errno.
        const int code = errno;
        removeTree(staging);
        return fail(error, "cannot replace '" + target + "': " + std::strerror(code));
    }
    syncPath(parent);
    // After an exchange the staging path holds the old content, so this deletes the old folder. If
    // the program stops before it, the old folder stays under its temporary name for
    // removeInterruptedSaves to find.
    if (replacing) removeTree(staging);
    return true;
}

bool carryFolderEntries(const std::string& from, const std::string& to,
                        const std::function<bool(const std::string&)>& skip) {
    std::error_code ec;
    fs::directory_iterator it(from, ec);
    if (ec) return false;
    // One failed entry does not stop the others; it only turns the final result to false.
    bool whole = true;
    for (const fs::directory_entry& entry : it) {
        const std::string name = entry.path().filename().string();
        // Asked for names at the top level only: the recursive call passes an empty function, so
        // subfolders are carried whole.
        if (skip && skip(name)) continue;
        const fs::path source = entry.path();
        const fs::path copy = fs::path(to) / name;
        const fs::file_status status = entry.symlink_status(ec);
        std::error_code step;
        if (fs::is_symlink(status)) {
            fs::copy_symlink(source, copy, step);
        } else if (fs::is_directory(status)) {
            // Passing the source gives the new folder its permissions. A folder already there is
            // no error, and the entries are added to it.
            fs::create_directory(copy, source, step);
            if (!step && !carryFolderEntries(source.string(), copy.string(), {})) whole = false;
        } else if (fs::is_regular_file(status)) {
            // Both names then share the same bytes, so a carried file must later be replaced, not
            // written in place, or the original changes too. Where linking fails the bytes are
            // copied; a name already taken in the destination fails both ways.
            fs::create_hard_link(source, copy, step);
            if (step) {
                step.clear();
                fs::copy_file(source, copy, step);
            }
        }
        if (step) whole = false;
    }
    return whole;
}

int removeInterruptedSaves(const std::string& folder, bool recursive) {
    std::error_code ec;
    fs::directory_iterator it(folder, ec);
    if (ec) return 0;
    // Paths are gathered first and deleted after the walk, because a folder changed during
    // iteration may or may not show the changes. Leftovers are not searched inside, and links to
    // folders are not entered.
    std::vector<fs::path> leftovers;
    std::vector<fs::path> inside;
    for (const fs::directory_entry& entry : it) {
        if (isTemporarySaveName(entry.path().filename().string()))
            leftovers.push_back(entry.path());
        else if (recursive && entry.is_directory(ec) && !entry.is_symlink(ec))
            inside.push_back(entry.path());
    }
    int removed = 0;
    for (const fs::path& path : leftovers) {
        // remove_all does not follow symbolic links: a link is removed, not what it names.
        if (fs::remove_all(path, ec) > 0) ++removed;
    }
    for (const fs::path& path : inside)
        removed += removeInterruptedSaves(path.string(), true);
    return removed;
}

} // namespace platform
