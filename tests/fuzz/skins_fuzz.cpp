// A level's skins file ("skins.xml"): each entry loads its picture (an embedded one or a file of
// the level folder) cut into frames.
#include "entities/assets/catalogue_files.hpp"
#include "entities/assets/catalogue_url.hpp"
#include "entities/assets/skin_editor.hpp"
#include "fuzz_environment.hpp"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const fuzz::Run run;
    catalogueLevelName() = fuzz::kLevelName;
    const std::string path = fuzz::writeInput("maps/Level/skins.xml", data, size);
    CatalogueFiles::loadSkin(path);
    TSkinEditor::GetInstance()->Reset(1);
    return 0;
}
