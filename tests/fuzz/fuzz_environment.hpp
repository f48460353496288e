#pragma once
// What the fuzz targets share: the least of the game's environment a file reader needs, made
// once per process, and the input written where the reader looks for it.
//
// The readers take paths, so each input is written to a file of a temporary program folder,
// which is the working directory while the input runs (names read from a file resolve inside
// it; the fuzzer's own relative paths stay valid between runs). The folder holds
// "maps/Level/", the level folder the level readers are pointed at.

#include <cstddef>
#include <cstdint>
#include <string>

namespace fuzz {

/// Name of the level folder inside "maps/".
inline constexpr const char* kLevelName = "Level";

/// Makes the temporary program folder, sends the log to /dev/null (errors still reach standard
/// error), selects the silent audio driver and registers the embedded files. Each call after
/// the first does nothing.
void setUpEnvironment();

/// One input's run: sets up the environment (once) and makes the program folder the working
/// directory until it ends.
class Run {
  public:
    Run();
    ~Run();
    Run(const Run&) = delete;
    Run& operator=(const Run&) = delete;

  private:
    int m_previous = -1;
};

/// Writes the input to `relativePath` inside the program folder (replacing it) and returns that
/// path.
std::string writeInput(const std::string& relativePath, const std::uint8_t* data, std::size_t size);

} // namespace fuzz
