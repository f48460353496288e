#pragma once
// The save game ("savegame.xml" in the data folder): root "Savegame" with one "Map" element per
// unlocked level, whose attribute "unlock" holds the level's folder name, in unlock order; and
// the lock flag a level's entities file may set. Type functions of the XML manager.

#include <string>

/// Reader and writer of the save game, and the level lock rules.
class SaveGameFile {
  public:
    SaveGameFile() = delete;

    /// Records `level` as unlocked in the save game at `saveGamePath` and writes it (atomically).
    /// Returns 1 when a "Map" element was added and the file written; 0 for an empty name, a
    /// name that is no level folder inside the maps folder, a level already recorded, a save
    /// game that exists but cannot be read (it is left untouched, so no unlocked level is ever
    /// forgotten), or a failed write (the old file stays).
    static int unlockLevel(const std::string& saveGamePath, const std::string& level);

    /// 1 when the data folder's save game records `level` (exact, case-sensitive); 0 when it
    /// does not, is missing or cannot be read.
    static int isLevelAlreadyUnlocked(const std::string& level);
    /// The same for the save game at `saveGamePath`.
    static int isLevelAlreadyUnlocked(const std::string& saveGamePath, const std::string& level);

    /// 1 when the level's entities file has a "levelsettings" element (any case) with a
    /// "lockthislevel" child (any case) whose integer text is above 0; otherwise (also for a
    /// missing or unreadable file) 0.
    static int isLevelLock(const std::string& level);

    /// 1 when `level` may be played: a level folder inside the maps folder that is not locked
    /// or already unlocked; 0 for an empty name, a name that leaves the maps folder or a
    /// missing folder.
    static int isLevelUnlock(const std::string& level);
};
