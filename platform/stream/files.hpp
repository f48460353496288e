#pragma once
// File and folder queries and operations on disk. Paths are used as given (relative ones from
// the working directory, which is the program folder). No call throws.

#include <cstdint>
#include <string>
#include <vector>

namespace platform {

/// What a path names on disk.
enum class FileKind { None, File, Folder };

/// The kind of `path` (symbolic links followed); None when it does not exist.
FileKind fileKind(const std::string& path);
/// True when `path` names a file or a folder.
bool fileExists(const std::string& path);
/// True when `path` names a regular file.
bool isFile(const std::string& path);
/// True when `path` names a folder.
bool isFolder(const std::string& path);
/// Size of the file in bytes; -1 when it is not a regular file.
std::int64_t fileSize(const std::string& path);
/// Last modification time in whole seconds since 1970-01-01 UTC; -1 when `path` does not exist.
std::int64_t fileTime(const std::string& path);

/// Names of the entries of folder `path` (files and folders, without "." and ".."), sorted
/// byte-wise; empty when the folder cannot be read.
std::vector<std::string> listFolder(const std::string& path);

/// Creates an empty file at `path`, emptying an existing one; false on error.
bool createFile(const std::string& path);
/// Creates folder `path`, and its missing parents when `recursive`; true when it exists as a
/// folder afterwards.
bool createFolder(const std::string& path, bool recursive = false);
/// Deletes the file `path` (not a folder); false when nothing was deleted.
bool deleteFile(const std::string& path);
/// Deletes folder `path`: only when empty, or with everything inside when `recursive`
/// (symbolic links inside are removed, never followed); false when the folder remains.
bool deleteFolder(const std::string& path, bool recursive = false);
/// Copies file `from` to `to` through an atomic save, so a failed copy leaves `to` untouched.
bool copyFile(const std::string& from, const std::string& to);
/// Renames (moves) `from` to `to` within one file system, replacing a file at `to`.
bool renameFile(const std::string& from, const std::string& to);

} // namespace platform
