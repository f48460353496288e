// Level settings files: reading into the menu's parameters, writing only non-defaults, and the
// comparison of two set-ups value by value.
#include "entities/level_settings_file.hpp"
#include "file_size_limit.hpp"
#include "platform/stream/files.hpp"
#include "support/temp_folder.hpp"
#include "xml_helpers.hpp"

#include <gtest/gtest.h>

namespace {

// The tests load settings XML into parameter sets and save sets back, comparing whole sets and not
// single fields. The read helper wraps the given elements in a root, writes them to a temporary
// file and loads that file with a flag that decides whether the menu changes too. The menu's
// parameters and their listener are global, so the fixture starts from defaults and restores them
// after each test.
class LevelSettings : public ::testing::Test {
  protected:
    void SetUp() override { menuLevelParameters() = LevelParameters(); }
    void TearDown() override {
        menuLevelParameters() = LevelParameters();
        // A listener may capture a test's local by reference, so it must not stay registered once
        // the test is over.
        setMenuLevelParametersListener({});
    }

    // The default flag of 1 leaves the menu untouched. Each call overwrites the same file, which
    // is fine because the parameters are returned by value.
    LevelParameters read(const std::string& body, int flag = 1) {
        return LevelSettingsFile::loadSettings(
            folder.write("settings.xml", "<Settings>" + body + "</Settings>"), flag);
    }

    TempFolder folder;
};

TEST_F(LevelSettings, FileValuesAreReadAsTheMenuShowsThem) {
    struct Case {
        const char* title;
        std::string body;
        LevelParameters expected;
    };
    // Each expected set starts from the defaults and changes just the named fields. Comparing
    // whole sets then also catches a value that changed by mistake.
    auto with = [](auto change) {
        LevelParameters p;
        change(p);
        return p;
    };
    // Values are brought into range while reading: ball kind 9 becomes 6, game type -3 becomes 0,
    // and the switches 5 and -1 both become 1. The integer rule takes $0A as hexadecimal 10, and
    // reads " 15s" as 15 by passing over the leading space and stopping at the letter.
    const Case cases[] = {
        {"empty", "", LevelParameters()},
        {"names in any case", "<GOLFBALLTYPE>3</GOLFBALLTYPE><gametype>1</gametype><ParTime>9</ParTime>",
         with([](LevelParameters& p) { p.golfBallType = 3, p.gameType = 1, p.parTime = 9; })},
        {"a ball kind without an item", "<golfBallType>9</golfBallType>",
         with([](LevelParameters& p) { p.golfBallType = 6; })},
        {"a negative game type", "<gameType>-3</gameType>", with([](LevelParameters& p) { p.gameType = 0; })},
        {"time limit wins over time attack", "<timeAttack>1</timeAttack><timeLimit>1</timeLimit>",
         with([](LevelParameters& p) { p.timeLimit = 1; })},
        {"time attack alone", "<timeAttack>1</timeAttack>",
         with([](LevelParameters& p) { p.timeAttack = 1; })},
        {"switches are 0 or 1",
         "<noGravity>5</noGravity><creatures>0</creatures><golfBallContact>-1</golfBallContact>",
         with([](LevelParameters& p) { p.noGravity = 1, p.creatures = 0, p.golfBallContact = 1; })},
        {"integer rule and unknown elements",
         "<timeMinute>$0A</timeMinute><timeSecond> 15s</timeSecond><x>1</x>",
         with([](LevelParameters& p) { p.timeMinute = 10, p.timeSecond = 15; })},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.title);
        EXPECT_EQ(read(c.body), c.expected);
    }
}

TEST_F(LevelSettings, AMissingOrBrokenFileGivesTheDefaults) {
    EXPECT_EQ(LevelSettingsFile::loadSettings(folder.file("none.xml"), 1), LevelParameters());
    // The par element is complete, but the root is not closed, so its value must not be taken
    // over.
    folder.write("broken.xml", "<Settings><par>1</par>");
    EXPECT_EQ(LevelSettingsFile::loadSettings(folder.file("broken.xml"), 1), LevelParameters());
}

TEST_F(LevelSettings, FlagZeroAlsoSetsTheMenu) {
    int notified = 0;
    setMenuLevelParametersListener([&notified] { ++notified; });
    read("<par>1</par>", 1);
    EXPECT_EQ(menuLevelParameters(), LevelParameters());
    EXPECT_EQ(notified, 0);
    // Ball kind 12 is limited to 6 before the menu is set, so the menu and the returned set agree.
    // The listener runs once for the whole load, not once per value.
    const LevelParameters shown = read("<par>1</par><golfBallType>12</golfBallType>", 0);
    EXPECT_EQ(menuLevelParameters(), shown);
    EXPECT_EQ(menuLevelParameters().golfBallType, 6);
    EXPECT_EQ(notified, 1);
    LevelSettingsFile::loadSettings(folder.file("none.xml"), 0);
    EXPECT_EQ(menuLevelParameters(), LevelParameters()) << "a missing file resets the menu to the defaults";
}

TEST_F(LevelSettings, SetUpsAreComparedValueByValue) {
    // Joined without separators, par 1 with 23 minutes and par 12 with 3 minutes read alike.
    const LevelParameters a = read("<par>1</par><parTime>1</parTime><timeMinute>23</timeMinute>");
    const LevelParameters b = read("<par>1</par><parTime>12</parTime><timeMinute>3</timeMinute>");
    EXPECT_NE(a, b);
    // The same values in another element order give an equal set, so the order in the file carries
    // no meaning.
    EXPECT_EQ(a, read("<timeMinute>23</timeMinute><parTime>1</parTime><par>1</par>"));
}

TEST_F(LevelSettings, OnlyNonDefaultValuesAreWrittenInTheirOrder) {
    LevelParameters& menu = menuLevelParameters();
    // The fields are set in a different order from the one expected in the file, so the element
    // order comes from the writer.
    menu.timeSecond = 45;
    menu.gameType = 2;
    menu.creatures = 0;
    menu.timeAttack = 1;
    // With both time switches on, the limit wins and timeAttack is not written.
    menu.timeLimit = 1;
    const std::string path = folder.file("settings.xml");
    ASSERT_EQ(LevelSettingsFile::saveSettings(path), 1);
    XmlDoc doc = parseXml(TempFolder::read(path));
    EXPECT_EQ(xmlName(rootOf(doc)), "Settings");
    EXPECT_EQ(childNames(rootOf(doc)),
              (std::vector<std::string>{"gameType", "creatures", "timeLimit", "timeSecond"}));
    // The menu itself still has timeAttack at 1, which the file does not, so the loaded set is
    // compared with the menu's shown form instead of its raw values.
    EXPECT_EQ(LevelSettingsFile::loadSettings(path, 1), menu.asMenuShows());
}

TEST_F(LevelSettings, AllDefaultsRemoveTheFile) {
    const std::string path = folder.write("settings.xml", "<Settings><par>1</par></Settings>");
    // The menu holds defaults from SetUp, so there is nothing to write and the existing file is
    // deleted; left in place, its par of 1 would come back on the next load.
    ASSERT_EQ(LevelSettingsFile::saveSettings(path), 1);
    EXPECT_FALSE(platform::fileExists(path));
    ASSERT_EQ(LevelSettingsFile::saveSettings(path), 1) << "nothing to remove is no failure";
}

TEST_F(LevelSettings, AFailedWriteReportsItAndKeepsTheOldFile) {
    const std::string old = "<Settings><par>1</par></Settings>";
    const std::string path = folder.write("settings.xml", old);
    // The set is passed to saveSettings directly. The menu still holds the defaults, and saving
    // those would remove the file instead of attempting a write.
    LevelParameters changed;
    changed.golfBallType = 4;
    changed.gameType = 1;
    changed.bigHole = 1;
    changed.timeMinute = 7;
    {
        // Four changed values need more text than the single par element, so a limit of the old
        // file's size makes the write fail.
        FileSizeLimit limit(old.size());
        EXPECT_EQ(LevelSettingsFile::saveSettings(path, changed), 0);
    }
    EXPECT_EQ(TempFolder::read(path), old);
    // The parent folder does not exist and is not created, so the save reports failure.
    EXPECT_EQ(LevelSettingsFile::saveSettings(folder.file("missing/settings.xml"), changed), 0);
}

} // namespace
