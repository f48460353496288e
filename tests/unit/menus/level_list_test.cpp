// The menu's level list from a fixture maps/ folder: what is listed, its colours, the locked
// levels and the running level.

#include "menus/level_list.hpp"

#include "support/temp_folder.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <map>

namespace {

namespace fs = std::filesystem;

// Expected colours are repeated here as plain numbers instead of being taken from the menu code,
// so a change to the menu's colours shows up as a failing test.
const ListColour kPlainText{0, 0, 0, 1};
const ListColour kCampaign{0, 0.6f, 0, 1};
const ListColour kMultiplayer{0.85f, 0.3f, 0, 1};
const ListColour kTest{0.6f, 0, 0.6f, 1};
const ListColour kLocked{0.6f, 0, 0, 1};

// Makes the least that counts as a level: a folder of that name with an entities.xml inside.
void level(const TempFolder& maps, const std::string& name) {
    fs::create_directories(maps.path() / name);
    writeTextFile(maps.file(name + "/entities.xml"), "<Entities/>");
}

// Passed to listLevels as the rule for what may be played. It returns true for a playable level,
// so the result ends up in the entry's playable field.
bool notLocked(const std::string& name) {
    return name.find("Locked") == std::string::npos;
}

class LevelList : public ::testing::Test {
  protected:
    // Several names match more than one colour rule on purpose: "Locked Multiplayer" is both
    // locked and multiplayer, and "Locked Campaign" is both locked and a campaign.
    void SetUp() override {
        for (const char* name : {"Kelvoran", "Plain", "Campaign", "Multiplayer Arena", "Level Editor",
                                 "AI Test", "Labotory", "Locked Multiplayer", "Locked Campaign"})
            level(maps, name);
        // A folder inside the level folder is what makes it a campaign; the name alone does not.
        fs::create_directories(maps.path() / "Campaign" / "Hole 1");
        fs::create_directories(maps.path() / "Locked Campaign" / "Hole 1");
        // Not levels: a folder without an entities file, a file, a file named like a level.
        fs::create_directories(maps.path() / "Tiles only");
        writeTextFile(maps.file("readme.txt"), "x");
        writeTextFile(maps.file("entities.xml"), "<Entities/>");
    }

    // Lists the fixture folder and keys the entries by name. The map sorts them, so expected names
    // are written in alphabetical order whatever order the folder was read in.
    std::map<std::string, LevelListEntry> listed(const std::string& current) {
        std::map<std::string, LevelListEntry> byName;
        for (const LevelListEntry& e : listLevels(maps.path().string(), current, notLocked))
            byName[e.name] = e;
        return byName;
    }

    TempFolder maps;
};

TEST_F(LevelList, OnlyLevelFoldersAreListedAndNeverTheTitleLevel) {
    const auto levels = listed("");
    std::vector<std::string> names;
    for (const auto& [name, entry] : levels)
        names.push_back(name);
    // Nine level folders were made and eight are expected: "Kelvoran" is left out although it has
    // its entities file like the others.
    EXPECT_EQ(names,
              (std::vector<std::string>{"AI Test", "Campaign", "Labotory", "Level Editor", "Locked Campaign",
                                        "Locked Multiplayer", "Multiplayer Arena", "Plain"}));
}

TEST_F(LevelList, ColoursFollowTheRulesTheLastOneWinning) {
    struct Case {
        const char* name;
        bool coloured;
        ListColour text;
        ListColour selection;
        bool playable;
    };
    // Where rules overlap the locked colour wins, so both locked levels are red rather than orange
    // or green, and they are the only ones that cannot be played.
    const Case cases[] = {
        {"Plain", false, kPlainText, kPlainText, true},
        {"Campaign", true, kCampaign, {0.5f, 1, 0.5f, 1}, true},
        {"Multiplayer Arena", true, kMultiplayer, {1, 0.75f, 0.5f, 1}, true},
        {"Level Editor", true, kTest, {1, 0.5f, 1, 1}, true},
        {"AI Test", true, kTest, {1, 0.5f, 1, 1}, true},
        {"Labotory", true, kTest, {1, 0.5f, 1, 1}, true},
        {"Locked Multiplayer", true, kLocked, {1, 0.5f, 0.5f, 1}, false},
        {"Locked Campaign", true, kLocked, {1, 0.5f, 0.5f, 1}, false},
    };
    const auto levels = listed("");
    for (const Case& c : cases) {
        // Stops the test with the missing name before levels.at would throw.
        ASSERT_TRUE(levels.count(c.name)) << c.name;
        const LevelListEntry& e = levels.at(c.name);
        EXPECT_EQ(e.coloured, c.coloured) << c.name;
        // An entry without a colour of its own says nothing about text and selection, so the
        // values given for "Plain" are not compared.
        if (c.coloured) {
            EXPECT_EQ(e.text, c.text) << c.name;
            EXPECT_EQ(e.selection, c.selection) << c.name;
        }
        EXPECT_EQ(e.playable, c.playable) << c.name;
        // The list was asked for with an empty current name, so no entry may be marked as running.
        EXPECT_FALSE(e.selected) << c.name;
    }
}

TEST_F(LevelList, TheRunningLevelIsSelected) {
    const auto levels = listed("Multiplayer Arena");
    for (const auto& [name, entry] : levels)
        EXPECT_EQ(entry.selected, name == "Multiplayer Arena") << name;
}

TEST_F(LevelList, CampaignsAreFoldersHoldingFolders) {
    EXPECT_EQ(isCampaignFolder(maps.path().string(), "Campaign"), 1);
    // "Plain" holds only a file, and a file inside a level does not make it a campaign.
    EXPECT_EQ(isCampaignFolder(maps.path().string(), "Plain"), 0);
    EXPECT_EQ(isCampaignFolder(maps.path().string(), "readme.txt"), 0);
    EXPECT_EQ(isCampaignFolder(maps.path().string(), "Missing"), 0);
    // An empty name would lead to the maps folder itself, which does hold folders, so it has to be
    // turned down separately.
    EXPECT_EQ(isCampaignFolder(maps.path().string(), ""), 0);
}

TEST(LevelListMissing, AMissingMapsFolderListsNothing) {
    // Iterating over a folder that does not exist throws by default in std::filesystem, so this
    // checks that the list comes back empty instead. With no levels there is nothing to ask the
    // lock rule about, and it is given as null.
    EXPECT_TRUE(listLevels("/nonexistent/kelvoran/maps", "", nullptr).empty());
}

} // namespace
