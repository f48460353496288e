// The level's particles file: "particles.xml" in the level folder, holding the level's own
// emitter and particle presets next to the built-in ones.

#include "shell/files/xml_manager.hpp"

#include "entities/particles/emitter_editor.hpp"
#include "entities/entity_context.hpp"
#include "entities/particles/particle_editor.hpp"
#include "shell/files/xml_tools.hpp"
#include "platform/file_limits.hpp"
#include "shell/core/loading_progress.hpp"
#include "shell/core/log.hpp"

#include <filesystem>
#include <system_error>

namespace {

std::string fileNamePart(const std::string& path) {
    return std::filesystem::path(path).filename().string();
}

} // namespace

XmlFile TXMLManager::readParticles(const std::string& path) {
    return readXmlFileWithin(path, file_limits::kMaxCatalogueEntries);
}

int TXMLManager::loadParticles(const std::string& path) {
    return loadParticles(path, readParticles(path));
}

int TXMLManager::loadParticles(const std::string& path, XmlFile file) {
    const std::string name = fileNamePart(path);
    logSubLoadAttempt(name);
    TEmitterEditor::getInstance().Reset(0);
    TParticleEditor::getInstance().Reset(0);
    TEmitterEditor::renewEmittersList("");
    TParticleEditor::renewParticlesList("");

    if (file.status == XmlReadStatus::Missing) {
        logOperationAborted(name);
        return 0;
    }
    // An unreadable or refused file has been reported by the reader; the level keeps the built-ins.
    if (!file.doc) return 0;

    xmlNode* root = xmlDocGetRootElement(file.doc.get());
    setLoadingBar(40.0f);
    const int children = countXmlElements(root);
    forEachXmlElement(root, [&](xmlNode* child) {
        const std::string element = lowerAscii(xmlName(child));
        if (element == "emitter")
            TEmitterEditor::LoadEmitter(child);
        else if (element == "particle")
            TParticleEditor::LoadParticle(child);
        addLoadingProgress(10.0f / static_cast<float>(children));
    });
    logSubLoadSuccess(name);
    return 1;
}

int TXMLManager::saveParticles(const std::string& path) {
    XmlDoc doc = newXmlDocument("particles");
    xmlNode* root = xmlDocGetRootElement(doc.get());
    // Both writers always run.
    const int emitters = TEmitterEditor::SaveAllToXML(root);
    const int particles = TParticleEditor::SaveAllToXML(root);
    if (emitters == 0 && particles == 0) {
        // A level without presets of its own has no particles file.
        std::error_code error;
        std::filesystem::remove(path, error);
        return 1;
    }
    // Written in place of the old file in one step, so a failed write keeps the old one.
    return writeXmlFile(doc.get(), path) ? 1 : 0;
}
