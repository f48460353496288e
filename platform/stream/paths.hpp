#pragma once
// Path splitting for names on disk and names from the game's own files. Both "/" and "\" count
// as folder separators: embedded names and names written by the game use backslashes.

#include <optional>
#include <string>
#include <string_view>

namespace platform {

/// The folder part: everything before the last separator ("maps/a/b.xml" -> "maps/a"); "" when
/// there is none; a path in the root keeps the root ("/b" -> "/").
std::string pathFolder(std::string_view path);
/// The file name: everything after the last separator ("data\img\crate.png" -> "crate.png").
std::string pathFileName(std::string_view path);
/// The extension of the file name without its dot, as written ("a/b.tar.PNG" -> "PNG"); "" when
/// the file name has no dot.
std::string pathExtension(std::string_view path);
/// The file name without its extension and dot ("a/b.tar.gz" -> "b.tar").
std::string pathStem(std::string_view path);
/// The whole path without the file name's extension and dot ("a.d/b.png" -> "a.d/b").
std::string pathWithoutExtension(std::string_view path);
/// The path with every backslash turned into "/" (for opening a game-written name on disk).
std::string pathWithSlashes(std::string_view path);

/// Resolves `name`, read from one of the game's files, inside `folder`: separators normalised,
/// "." and ".." folded; refused (nothing) when it is absolute, empty or would leave `folder`.
/// The result is `folder` + "/" + the normalised name.
std::optional<std::string> resolveInsideFolder(std::string_view folder, std::string_view name);

} // namespace platform
