/*
 * Records unlocked levels in an XML save game and decides, from that and a lock flag in the
 * level's entities file, whether a level may be played. Nothing is cached between calls: the files
 * are read again on demand, so what unlockLevel writes counts in the next query on the same path.
 * Level names go through levelFolder before they become part of a path.
 */
#include "entities/save_game_file.hpp"

#include "shell/files/xml_tools.hpp"
#include "platform/reflect/text_convert.hpp"
#include "platform/stream/files.hpp"
#include "platform/stream/paths.hpp"
#include "shell/core/log.hpp"
#include "shell/core/program_settings.hpp"

#include <optional>

namespace {

// The level's folder inside the maps folder; nothing for a name that would leave it.
std::optional<std::string> levelFolder(const std::string& level) {
    return platform::resolveInsideFolder(mapsDir, level);
}

bool recordsLevel(xmlDoc* doc, const std::string& level) {
    bool found = false;
    forEachXmlElement(xmlDocGetRootElement(doc), [&](xmlNode* child) {
        // The walk goes on after a match, so the test of found keeps a later entry from turning
        // true back into false.
        if (!found && xmlNameIs(child, "map") && xmlHasAttribute(child, "unlock"))
            found = attributeText(child, "unlock") == level;
    });
    return found;
}

} // namespace

int SaveGameFile::unlockLevel(const std::string& saveGamePath, const std::string& level) {
    if (level.empty()) return 0;
    const auto folder = levelFolder(level);
    if (!folder || !platform::isFolder(*folder)) return 0;

    XmlReadStatus status = XmlReadStatus::Missing;
    XmlDoc doc = readXmlFile(saveGamePath, &status);
    if (status == XmlReadStatus::Unreadable || status == XmlReadStatus::Refused) {
        // Starting a fresh save game here would forget every level unlocked so far.
        logMessage("The save game " + saveGamePath + " cannot be read; " + level + " is not recorded", 1);
        return 0;
    }
    // A new document has no entries, so the duplicate test is needed only for a file that was
    // read.
    if (status == XmlReadStatus::Missing) {
        doc = newXmlDocument("Savegame");
    } else if (recordsLevel(doc.get(), level)) {
        return 0;
    }
    xmlNode* map = addXmlChild(xmlDocGetRootElement(doc.get()), "Map");
    setXmlAttribute(map, "unlock", level);
    return writeXmlFile(doc.get(), saveGamePath) ? 1 : 0;
}

int SaveGameFile::isLevelAlreadyUnlocked(const std::string& level) {
    return isLevelAlreadyUnlocked(saveGameFile, level);
}

int SaveGameFile::isLevelAlreadyUnlocked(const std::string& saveGamePath, const std::string& level) {
    XmlDoc doc = readXmlFile(saveGamePath);
    return doc && recordsLevel(doc.get(), level) ? 1 : 0;
}

int SaveGameFile::isLevelLock(const std::string& level) {
    const auto folder = levelFolder(level);
    if (!folder) return 0;
    XmlDoc doc = readXmlFile(*folder + "/entities.xml");
    if (!doc) return 0;
    bool locked = false;
    forEachXmlElement(xmlDocGetRootElement(doc.get()), [&](xmlNode* element) {
        if (locked || !xmlNameIs(element, "levelsettings")) return;
        forEachXmlElement(element, [&](xmlNode* child) {
            // One value above 0 is enough: a 0 followed by a 1 still locks the level.
            if (!locked && xmlNameIs(child, "lockthislevel"))
                locked = platform::textToInt(xmlText(child)) > 0;
        });
    });
    return locked ? 1 : 0;
}

int SaveGameFile::isLevelUnlock(const std::string& level) {
    // A name that is no level folder inside the maps folder cannot be played.
    const auto folder = levelFolder(level);
    // This test must come before isLevelLock, which answers 0 for a missing folder and would make
    // a nonexistent level playable.
    if (!folder || !platform::isFolder(*folder)) return 0;
    // The save game is read only when the level is locked.
    return isLevelLock(level) == 0 || isLevelAlreadyUnlocked(level) == 1 ? 1 : 0;
}
