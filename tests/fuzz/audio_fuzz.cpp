// A level's audio file ("audio.xml"): each entry loads its sound (an embedded one or a file of
// the level folder) through the silent audio driver.
#include "entities/assets/audio_editor.hpp"
#include "entities/assets/catalogue_files.hpp"
#include "entities/assets/catalogue_url.hpp"
#include "fuzz_environment.hpp"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const fuzz::Run run;
    catalogueLevelName() = fuzz::kLevelName;
    const std::string path = fuzz::writeInput("maps/Level/audio.xml", data, size);
    CatalogueFiles::loadAudio(path);
    TAudioEditor::GetInstance()->Reset(1);
    return 0;
}
