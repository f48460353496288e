/*
 * Loads and saves a level's skin and audio files through one shared frame for each direction, with
 * the catalogue-specific steps passed in as functions. Loading resets the catalogue and its list,
 * then adds the entries of a file that has already been read; the overloads that take only a path
 * do that reading first. Saving lets the catalogue fill a new document, and its result decides
 * between writing the file and removing it.
 */
#include "entities/assets/catalogue_files.hpp"

#include "entities/assets/audio_editor.hpp"
#include "entities/assets/skin_editor.hpp"
#include "shell/files/xml_tools.hpp"
#include "platform/file_limits.hpp"
#include "platform/stream/files.hpp"
#include "platform/stream/paths.hpp"
#include "shell/core/log.hpp"

#include <functional>

namespace {

// The common frame of both readers: the built-ins only, then the entries of the file.
int loadCatalogueFile(const std::string& path, XmlFile file, const std::function<void()>& reset,
                      const std::function<void(xmlNode*)>& readEntries) {
    const std::string fileName = platform::pathFileName(path);
    logSubLoadAttempt(fileName);
    // The reset comes before the status is looked at, so a missing or unreadable file still clears
    // the entries of the previous level.
    reset();
    if (file.status == XmlReadStatus::Missing) {
        logOperationAborted(fileName);
        return 0;
    }
    // An unreadable or refused file has been reported; the level keeps the built-in entries only.
    if (!file.doc) return 0;
    readEntries(xmlDocGetRootElement(file.doc.get()));
    logSubLoadSuccess(fileName);
    return 1;
}

void resetSkins() {
    TSkinEditor::GetInstance()->Reset(0);
    TSkinEditor::renewSkinList("");
}

void resetAudio() {
    // The catalogue is reset before the list is refilled; in the other order the list would still
    // show the removed sounds.
    TAudioEditor::GetInstance()->Reset(0);
    TAudioEditor::renewAudioList("");
}

// The common frame of both writers: the level's entries, atomically, or no file at all.
int saveCatalogueFile(const std::string& path, const char* rootName,
                      const std::function<int(xmlNode*)>& writeEntries) {
    XmlDoc doc = newXmlDocument(rootName);
    if (writeEntries(xmlDocGetRootElement(doc.get())) != 0) return writeXmlFile(doc.get(), path) ? 1 : 0;
    // Without entries a leftover file must go, or the next load would bring the old entries back.
    // If there is no file, nothing needs deleting and the save counts as a success.
    if (platform::isFile(path) && !platform::deleteFile(path)) {
        logMessage("Cannot delete " + path, 0);
        return 0;
    }
    return 1;
}

} // namespace

XmlFile CatalogueFiles::readCatalogue(const std::string& path) {
    return readXmlFileWithin(path, file_limits::kMaxCatalogueEntries);
}

int CatalogueFiles::loadSkin(const std::string& path) {
    return loadSkin(path, readCatalogue(path));
}

int CatalogueFiles::loadAudio(const std::string& path) {
    return loadAudio(path, readCatalogue(path));
}

int CatalogueFiles::loadSkin(const std::string& path, XmlFile file) {
    return loadCatalogueFile(path, std::move(file), resetSkins, TSkinEditor::loadSkinFromNode);
}

int CatalogueFiles::loadAudio(const std::string& path, XmlFile file) {
    return loadCatalogueFile(path, std::move(file), resetAudio, TAudioEditor::loadAudioFromNode);
}

int CatalogueFiles::saveSkin(const std::string& path) {
    return saveCatalogueFile(path, "Skins", TSkinEditor::SaveAllToXML);
}

int CatalogueFiles::saveAudio(const std::string& path) {
    return saveCatalogueFile(path, "Audio", TAudioEditor::SaveAllToXML);
}
