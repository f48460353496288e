// A level folder's settings file ("settings.xml"), read for the menu and as the menu's own
// parameters.
#include "entities/level_settings_file.hpp"
#include "fuzz_environment.hpp"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const fuzz::Run run;
    const std::string path = fuzz::writeInput("maps/Level/settings.xml", data, size);
    LevelSettingsFile::loadSettings(path, 1);
    LevelSettingsFile::loadSettings(path, 0);
    return 0;
}
