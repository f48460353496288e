// The save game and the level lock: a table of levels, lock flags and records.
#include "entities/save_game_file.hpp"
#include "file_size_limit.hpp"
#include "platform/stream/files.hpp"
#include "shell/core/program_settings.hpp"
#include "support/temp_folder.hpp"
#include "xml_helpers.hpp"

#include <gtest/gtest.h>

#include <filesystem>

namespace {

// Checks how levels are recorded in the save game and how those records combine with the lock flag
// in a level's entities file. The fixture points the global maps folder and save game path into a
// temporary folder, and tests build levels there before calling SaveGameFile. unlockLevel returns
// 1 only when it has added a record. A level is playable when it exists and is either not locked
// or recorded.
class SaveGame : public ::testing::Test {
  protected:
    void SetUp() override {
        m_oldMaps = mapsDir;
        m_oldSave = saveGameFile;
        // The closing slash matters, because level names are appended directly to this text.
        mapsDir = folder.file("maps") + "/";
        saveGameFile = folder.file("savegame.xml");
        platform::createFolder(folder.file("maps"));
    }
    void TearDown() override {
        mapsDir = m_oldMaps;
        saveGameFile = m_oldSave;
    }

    // A level folder with an entities file holding `entities` inside its root.
    void level(const std::string& name, const std::string& entities = "") {
        platform::createFolder(mapsDir + name);
        folder.write("maps/" + name + "/entities.xml", "<Entities>" + entities + "</Entities>");
    }

    std::vector<std::string> unlocked() {
        std::vector<std::string> names;
        // The names come in file order, and an element without the attribute gives an empty name,
        // so the tests can see such entries too.
        XmlDoc doc = parseXml(TempFolder::read(saveGameFile));
        forEachXmlElement(rootOf(doc),
                          [&names](xmlNode* map) { names.push_back(attributeText(map, "unlock")); });
        return names;
    }

    TempFolder folder;

  private:
    std::string m_oldMaps;
    std::string m_oldSave;
};

using Names = std::vector<std::string>;

TEST_F(SaveGame, TheFirstUnlockCreatesTheFileAndEachLevelIsRecordedOnce) {
    level("Meadow");
    level("Cave");
    EXPECT_EQ(SaveGameFile::unlockLevel(saveGameFile, "Meadow"), 1);
    EXPECT_EQ(SaveGameFile::unlockLevel(saveGameFile, "Cave"), 1);
    // Moving the file time back an hour makes any rewrite visible, even where file times are
    // coarse.
    const auto before = std::filesystem::file_time_type::clock::now() - std::chrono::hours(1);
    std::filesystem::last_write_time(saveGameFile, before);
    EXPECT_EQ(SaveGameFile::unlockLevel(saveGameFile, "Meadow"), 0);
    EXPECT_EQ(std::filesystem::last_write_time(saveGameFile), before) << "not rewritten";
    EXPECT_EQ(unlocked(), (Names{"Meadow", "Cave"}));
    EXPECT_NE(TempFolder::read(saveGameFile).find("<Savegame>"), std::string::npos);
}

TEST_F(SaveGame, OnlyExistingLevelFoldersInsideTheMapsFolderUnlock) {
    level("Meadow");
    // This folder exists next to the maps folder, so the names that lead to it are refused for
    // where they point, not because nothing is there. The last one even starts with a real level.
    platform::createFolder(folder.file("outside"));
    for (const char* name : {"", "Nowhere", "../outside", "/tmp", "Meadow/../../outside"}) {
        SCOPED_TRACE(name);
        EXPECT_EQ(SaveGameFile::unlockLevel(saveGameFile, name), 0);
    }
    EXPECT_FALSE(platform::fileExists(saveGameFile));
}

TEST_F(SaveGame, LockFlagsAndRecordsDecideWhichLevelsArePlayable) {
    struct Case {
        const char* level;
        std::string entities;
        bool recorded;
        int locked;
        int playable;
    };
    // Any nonzero number locks, including 2 and the hexadecimal $10, which is 16. In Second, a 1
    // after a 0 still locks. In Nested the settings are not directly under the root, so they are
    // ignored. Unlocked is both locked and recorded, and the record makes it playable.
    const Case cases[] = {
        {"Plain", "<TestCrate/>", false, 0, 1},
        {"Zero", "<LevelSettings><lockThisLevel>0</lockThisLevel></LevelSettings>", false, 0, 1},
        {"Locked", "<levelsettings><LOCKTHISLEVEL>1</LOCKTHISLEVEL></levelsettings>", false, 1, 0},
        {"Unlocked", "<LevelSettings><lockthislevel>2</lockthislevel></LevelSettings>", true, 1, 1},
        {"Second",
         "<LevelSettings><lockthislevel>0</lockthislevel><lockthislevel>1</lockthislevel></LevelSettings>",
         false, 1, 0},
        {"Hex", "<LevelSettings><lockthislevel>$10</lockthislevel></LevelSettings>", false, 1, 0},
        {"Nested", "<Other><LevelSettings><lockthislevel>1</lockthislevel></LevelSettings></Other>", false, 0,
         1},
    };
    for (const Case& c : cases) {
        level(c.level, c.entities);
        if (c.recorded) {
            ASSERT_EQ(SaveGameFile::unlockLevel(saveGameFile, c.level), 1);
        }
    }
    // A separate loop, so each level is queried while all the others and their records are already
    // present.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.level);
        EXPECT_EQ(SaveGameFile::isLevelLock(c.level), c.locked);
        EXPECT_EQ(SaveGameFile::isLevelAlreadyUnlocked(c.level), c.recorded ? 1 : 0);
        EXPECT_EQ(SaveGameFile::isLevelUnlock(c.level), c.playable);
    }
    EXPECT_EQ(SaveGameFile::isLevelUnlock(""), 0);
    EXPECT_EQ(SaveGameFile::isLevelUnlock("NoSuchLevel"), 0) << "a name without a level folder is not playable";
    EXPECT_EQ(SaveGameFile::isLevelUnlock("../outside"), 0);
    level("Bare");
    EXPECT_EQ(SaveGameFile::isLevelUnlock("Bare"), 1) << "nothing in its entities file locks it";
}

TEST_F(SaveGame, RecordsCompareNamesWithCase) {
    level("meadow");
    // The record for cave counts although no such level folder was made: this query looks only at
    // the records. Adding meadow keeps the existing entries, even the one without a name, and
    // appends the new one at the end.
    folder.write("savegame.xml", "<Savegame><Map unlock='Meadow'/><map/><MAP unlock='cave'/></Savegame>");
    EXPECT_EQ(SaveGameFile::isLevelAlreadyUnlocked("meadow"), 0);
    EXPECT_EQ(SaveGameFile::isLevelAlreadyUnlocked("Meadow"), 1);
    EXPECT_EQ(SaveGameFile::isLevelAlreadyUnlocked("cave"), 1) << "the element name in any case";
    EXPECT_EQ(SaveGameFile::unlockLevel(saveGameFile, "meadow"), 1);
    EXPECT_EQ(unlocked(), (Names{"Meadow", "", "cave", "meadow"}));
}

TEST_F(SaveGame, AnUnreadableSaveGameIsNeverReplaced) {
    level("Meadow");
    // The root is never closed, so the whole file counts as unreadable and even the complete Cave
    // entry is not found. Unlocking then reports 0 and leaves the bytes as they were.
    const std::string broken = "<Savegame><Map unlock='Cave'/>";
    folder.write("savegame.xml", broken);
    EXPECT_EQ(SaveGameFile::isLevelAlreadyUnlocked("Cave"), 0);
    EXPECT_EQ(SaveGameFile::unlockLevel(saveGameFile, "Meadow"), 0);
    EXPECT_EQ(TempFolder::read(saveGameFile), broken);

    level("Broken");
    folder.write("maps/Broken/entities.xml", "<Entities><LevelSettings>");
    // A level whose entities file cannot be parsed counts as not locked.
    EXPECT_EQ(SaveGameFile::isLevelLock("Broken"), 0);
}

TEST_F(SaveGame, AFailedWriteReportsItAndKeepsTheOldFile) {
    level("Meadow");
    level("A level with a rather long folder name");
    ASSERT_EQ(SaveGameFile::unlockLevel(saveGameFile, "Meadow"), 1);
    const std::string before = TempFolder::read(saveGameFile);
    {
        // The new record needs more than the 8 spare bytes, as the level name alone has 38
        // characters, so the write cannot finish. The limit ends with this block, and the same
        // call then succeeds, which shows that the failed attempt recorded nothing.
        FileSizeLimit limit(before.size() + 8);
        EXPECT_EQ(SaveGameFile::unlockLevel(saveGameFile, "A level with a rather long folder name"), 0);
    }
    EXPECT_EQ(TempFolder::read(saveGameFile), before);
    EXPECT_EQ(SaveGameFile::unlockLevel(saveGameFile, "A level with a rather long folder name"), 1);
}

} // namespace
