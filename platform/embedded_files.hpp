#pragma once
// Registry of files carried inside the program, opened everywhere as "incbin::" + name.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace platform {

/// Bytes of one embedded file; the data lives for the whole run.
struct EmbeddedFile {
    const unsigned char* data = nullptr;
    std::size_t size = 0;
};

/// The URL prefix that addresses an embedded file: "incbin::".
inline constexpr std::string_view kIncbinPrefix = "incbin::";

/// Registers `size` bytes at `data` under `name` (backslashes kept as given). The bytes must
/// outlive the program. A second registration of a name is ignored and returns false.
bool registerEmbeddedFile(std::string_view name, const void* data, std::size_t size);

/// Finds an embedded file by its exact name (without the "incbin::" prefix).
std::optional<EmbeddedFile> findEmbeddedFile(std::string_view name);

/// Number of distinct names registered.
std::size_t embeddedFileCount();

/// Marks [begin, end) as the area the built-in files lie in: read-only data of the program,
/// mapped from its file. Set by `registerBuiltinFiles`.
void setBuiltinFileArea(const void* begin, const void* end);

/// Hands the whole pages of the built-in files' area back to the program's file: once loaders
/// have decoded what they need, the compressed bytes need not stay in the process's memory. A
/// later read maps them again, unchanged. Nothing before the area is set.
void releaseBuiltinFilePages();
/// The same for one built-in file, once its reader is done with it (a picture or a sound
/// decoded on demand after the loading screen has closed); other bytes are left alone.
void releaseBuiltinFilePages(std::span<const std::uint8_t> bytes);

/// Registers every built-in image and sound made at build time. Defined by the generated
/// assets library; calling it again registers nothing new.
void registerBuiltinFiles();

} // namespace platform
