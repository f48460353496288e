#pragma once
// What the fuzz targets share: the least of the game's environment a file reader needs, made
// once per process, and the input written where the reader looks for it.
//
// The readers take paths, so each input is written to a file of a temporary program folder,
// which is also the working directory (names read from a file resolve inside it). The folder
// holds "maps/Level/", the level folder the level readers are pointed at.

#include <cstddef>
#include <cstdint>
#include <string>

namespace fuzz {

/// Name of the level folder inside "maps/".
inline constexpr const char* kLevelName = "Level";

/// Makes the temporary program folder and enters it, sends the log to /dev/null (errors still
/// reach standard error), selects the silent audio driver and registers the embedded files.
/// Each call after the first does nothing.
void setUpEnvironment();

/// Writes the input to `relativePath` inside the program folder (replacing it) and returns that
/// path.
std::string writeInput(const std::string& relativePath, const std::uint8_t* data, std::size_t size);

} // namespace fuzz
