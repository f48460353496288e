#pragma once
// Whole-file saves that never leave a half-written file: the bytes go to a temporary file in
// the target's folder, are flushed to the disk, and the temporary file is renamed over the
// target. Every file the game writes goes through here.

#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <string_view>

namespace platform {

class Stream;

/// Replaces the file `path` with `bytes` atomically. On failure (folder missing or not
/// writable, disk full, `path` a folder) returns false, leaves any old file as it was, removes
/// the temporary file and, when `error` is given, stores a one-line reason there. A new file
/// gets the default permissions; a replaced file keeps its own.
bool saveFileAtomically(const std::string& path, std::span<const std::uint8_t> bytes,
                        std::string* error = nullptr);
/// The same for text.
bool saveFileAtomically(const std::string& path, std::string_view text, std::string* error = nullptr);
/// The same with the content produced by `writer` into a memory stream; a writer that returns
/// false (or leaves the stream failed) cancels the save and the old file stays.
bool saveFileAtomically(const std::string& path, const std::function<bool(Stream&)>& writer,
                        std::string* error = nullptr);

/// The name pattern of the temporary files and folders of saves, beside the target `path`:
/// "." + its file name + ".tmp-XXXXXX" (the X replaced by mkstemp or mkdtemp).
std::string temporarySaveTemplate(const std::string& path);
/// True when the file name `name` (no folder) has that pattern with the X replaced.
bool isTemporarySaveName(std::string_view name);

} // namespace platform
