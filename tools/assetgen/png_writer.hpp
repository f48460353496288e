#pragma once
// PNG encoding without any metadata (no time, no text), so equal pixels give equal bytes.

#include "pixels.hpp"

#include <cstdint>
#include <string>
#include <vector>

namespace assetgen {

/// Encodes 8-bit RGBA pixels as a PNG file image (adaptive row filters, best zlib compression).
std::vector<std::uint8_t> encodePng(const Pixels& pixels);

/// Writes bytes to a file through a temporary file in the same folder and a rename; creates
/// the folder when missing. Returns false when the file could not be written.
bool writeFileAtomically(const std::string& path, const std::vector<std::uint8_t>& bytes);

} // namespace assetgen
