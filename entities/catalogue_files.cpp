/*
 * Reads and writes the two catalogue files through links that the catalogues install, so nothing
 * here holds entries itself. A load resets the catalogue, parses the file and hands its root to a
 * node reader, which checks each element and passes good ones to `addEntry`. A save asks the link
 * for the level's entries, builds a document and then writes it or deletes the old file. Links
 * must be installed before a load or save for entries to pass through.
 */
#include "entities/catalogue_files.hpp"

#include "entities/entity_context.hpp"
#include "entities/xml_tools.hpp"
#include "platform/reflect/text_convert.hpp"
#include "platform/stream/files.hpp"
#include "platform/stream/paths.hpp"
#include "shell/loading_progress.hpp"
#include "shell/log.hpp"

#include <functional>

namespace {

// Being a function-local static, the link is built on the first call and lives until the program
// ends, so the readers' lambdas may hold a reference to it.
CatalogueFileLink<SkinFileEntry>& skinLink() {
    static CatalogueFileLink<SkinFileEntry> link;
    return link;
}

CatalogueFileLink<AudioFileEntry>& audioLink() {
    static CatalogueFileLink<AudioFileEntry> link;
    return link;
}

int attributeInt(xmlNode* element, const char* name) {
    return platform::textToInt(attributeText(element, name));
}

// The common frame of both readers: reset to the built-ins, then the entries of the file.
int loadCatalogueFile(const std::string& path, const std::function<void()>& reset,
                      const std::function<void(xmlNode*)>& readEntries) {
    const std::string fileName = platform::pathFileName(path);
    logSubLoadAttempt(fileName);
    // The reset comes before the file is looked at, so a missing or unreadable file still clears
    // the entries of the level loaded before.
    if (reset) reset();
    XmlReadStatus status = XmlReadStatus::Missing;
    XmlDoc doc = readXmlFile(path, &status);
    if (status == XmlReadStatus::Missing) {
        logOperationAborted(fileName);
        return 0;
    }
    // An unreadable file has been reported; the level keeps the built-in entries only.
    if (!doc) return 0;
    readEntries(xmlDocGetRootElement(doc.get()));
    logSubLoadSuccess(fileName);
    return 1;
}

// The common frame of both writers: the entries, atomically, or no file at all.
int saveCatalogueFile(const std::string& path, const char* rootName,
                      const std::function<int(xmlNode*)>& writeEntries) {
    XmlDoc doc = newXmlDocument(rootName);
    // The writer's result picks the path: nonzero means the document holds entries and is written,
    // 0 means there is nothing to store.
    if (writeEntries(xmlDocGetRootElement(doc.get())) != 0) return writeXmlFile(doc.get(), path) ? 1 : 0;
    // An old file left in place would bring removed entries back at the next load. With no file
    // there, the deletion is skipped and the save counts as a success.
    if (platform::isFile(path) && !platform::deleteFile(path)) {
        logMessage("Cannot delete " + path, 0);
        return 0;
    }
    return 1;
}

// Walks the element children of `root` with the loading bar set to `start` and moved by 10
// across them, whatever their names.
void readWithBar(xmlNode* root, float start, const std::function<void(xmlNode*)>& readOne) {
    const int count = countXmlElements(root);
    if (entityContext().setLoadingBar) entityContext().setLoadingBar(start);
    forEachXmlElement(root, [&](xmlNode* child) {
        readOne(child);
        // Skipped elements count too, so the steps always add up to 10: with 4 elements each adds
        // 2.5. With none this never runs, so there is no division by zero.
        addLoadingProgress(10.0f / static_cast<float>(count));
    });
}

} // namespace

void CatalogueFiles::setSkinLink(CatalogueFileLink<SkinFileEntry> link) {
    // Replaces the whole link, so functions of an earlier one that the new one lacks are gone.
    skinLink() = std::move(link);
}

void CatalogueFiles::setAudioLink(CatalogueFileLink<AudioFileEntry> link) {
    audioLink() = std::move(link);
}

int CatalogueFiles::loadSkin(const std::string& path) {
    return loadCatalogueFile(path, skinLink().resetToBuiltIns, loadSkinFromNode);
}

int CatalogueFiles::loadAudio(const std::string& path) {
    return loadCatalogueFile(path, audioLink().resetToBuiltIns, loadAudioFromNode);
}

int CatalogueFiles::saveSkin(const std::string& path) {
    return saveCatalogueFile(path, "Skins", saveAllSkinsToXML);
}

int CatalogueFiles::saveAudio(const std::string& path) {
    return saveCatalogueFile(path, "Audio", saveAllAudioToXML);
}

void CatalogueFiles::loadSkinFromNode(xmlNode* root) {
    const CatalogueFileLink<SkinFileEntry>& link = skinLink();
    readWithBar(root, 20.0f, [&link](xmlNode* element) {
        if (!xmlNameIs(element, "skin")) return;
        // The values are matched by position, so their order must follow the entry's fields.
        SkinFileEntry entry{attributeText(element, "name"),  attributeText(element, "image"),
                            attributeInt(element, "width"),  attributeInt(element, "height"),
                            attributeInt(element, "frames"), attributeInt(element, "filter"),
                            attributeInt(element, "repeat")};
        // A filter of 0 never reaches the catalogue: it becomes 1, the value `saveAllSkinsToXML`
        // leaves out of the file.
        if (entry.filter == 0) entry.filter = 1;
        // Filter and repeat have no part in this test; a zero width, height or frame count drops
        // the skin, and the walk goes on with the next element.
        const bool valid = !entry.name.empty() && !entry.image.empty() && entry.width != 0 &&
                           entry.height != 0 && entry.frames != 0;
        if (valid && link.addEntry) link.addEntry(entry);
    });
    // Runs even when no entry was accepted, but not after a missing or unreadable file, since
    // `loadCatalogueFile` returns before calling this reader.
    if (link.entriesRead) link.entriesRead();
}

void CatalogueFiles::loadAudioFromNode(xmlNode* root) {
    const CatalogueFileLink<AudioFileEntry>& link = audioLink();
    readWithBar(root, 30.0f, [&link](xmlNode* element) {
        if (!xmlNameIs(element, "audio")) return;
        AudioFileEntry entry{attributeText(element, "name"), attributeText(element, "sound"),
                             attributeInt(element, "flags")};
        if (!entry.name.empty() && !entry.sound.empty() && link.addEntry) link.addEntry(entry);
    });
    if (link.entriesRead) link.entriesRead();
}

int CatalogueFiles::saveAllSkinsToXML(xmlNode* parent) {
    const CatalogueFileLink<SkinFileEntry>& link = skinLink();
    // Without a link the result equals that of an empty level, so `saveCatalogueFile` deletes an
    // existing file.
    if (!link.levelEntries) return 0;
    int written = 0;
    for (const SkinFileEntry& entry : link.levelEntries()) {
        xmlNode* element = addXmlChild(parent, "skin");
        setXmlAttribute(element, "name", entry.name);
        setXmlAttribute(element, "image", entry.image);
        setXmlAttribute(element, "width", std::to_string(entry.width));
        setXmlAttribute(element, "height", std::to_string(entry.height));
        setXmlAttribute(element, "frames", std::to_string(entry.frames));
        // Filter 1 and repeat 0 are left out to keep the file short; a change to the reader's
        // handling of filter must be matched here.
        if (entry.filter != 1) setXmlAttribute(element, "filter", std::to_string(entry.filter));
        if (entry.repeat != 0) setXmlAttribute(element, "repeat", std::to_string(entry.repeat));
        ++written;
    }
    return written > 0 ? 1 : 0;
}

int CatalogueFiles::saveAllAudioToXML(xmlNode* parent) {
    const CatalogueFileLink<AudioFileEntry>& link = audioLink();
    if (!link.levelEntries) return 0;
    int written = 0;
    for (const AudioFileEntry& entry : link.levelEntries()) {
        xmlNode* element = addXmlChild(parent, "audio");
        setXmlAttribute(element, "name", entry.name);
        setXmlAttribute(element, "sound", entry.sound);
        // Flags are written only when they differ from 0.
        if (entry.flags != 0) setXmlAttribute(element, "flags", std::to_string(entry.flags));
        ++written;
    }
    return written > 0 ? 1 : 0;
}
