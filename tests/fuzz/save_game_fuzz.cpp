// The save game ("data/savegame.xml"): the question whether a level is unlocked, and recording
// a level, which reads the file before it writes it back.
#include "entities/save_game_file.hpp"
#include "fuzz_environment.hpp"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const fuzz::Run run;
    const std::string path = fuzz::writeInput("data/savegame.xml", data, size);
    SaveGameFile::isLevelAlreadyUnlocked(path, fuzz::kLevelName);
    SaveGameFile::unlockLevel(path, fuzz::kLevelName);
    return 0;
}
