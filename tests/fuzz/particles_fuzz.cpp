// A level's particles file ("particles.xml"): emitter and particle presets added to the
// built-in catalogues.
#include "entities/particles/emitter_editor.hpp"
#include "entities/particles/particle_editor.hpp"
#include "fuzz_environment.hpp"
#include "shell/files/xml_manager.hpp"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const fuzz::Run run;
    const std::string path = fuzz::writeInput("maps/Level/particles.xml", data, size);
    TXMLManager::loadParticles(path);
    TEmitterEditor::getInstance().Reset(1);
    TParticleEditor::getInstance().Reset(1);
    return 0;
}
