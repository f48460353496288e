#pragma once
// Whole-file reads for loaders: a path on disk or an "incbin::" URL.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace platform {

/// Reads every byte of `url`: "incbin::" + name reads an embedded file, anything else a file
/// on disk. Returns nothing when it cannot be opened or read.
std::optional<std::vector<std::uint8_t>> loadBytes(const std::string& url);

} // namespace platform
