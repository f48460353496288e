// The course as shipped, level by level and as a whole. The levels are found in the course's
// folder (the hub and every sub-folder holding an entities file), not taken from a list, so a
// level nobody wrote a check for is still checked: each loads without an error report or an
// error line in the log, and its entities come back the same after a save through the real
// entities file and a new load. Together the levels hold at least twelve holes, every kind of
// entity the editor places, an unlock chain that leads from the first hole through the course
// and back home, a box in the hub for every hole, and a winning script for every hole.

#include "course_fixture.hpp"

#include "entities/entities_file.hpp"
#include "entities/save_game_file.hpp"
#include "shell/core/program_settings.hpp"
#include "players/level_box.hpp"
#include "players/level_settings.hpp"
#include "players/menu_hooks.hpp"
#include "shell/core/log.hpp"
#include "shell/files/xml_tools.hpp"
#include "support/temp_folder.hpp"

#include <algorithm>
#include <cctype>
#include <map>
#include <set>

namespace {

namespace fs = std::filesystem;
using course_test::CourseFixture;

/// The hub's level name.
const std::string kHub = kCourseFolder;

/// The holes of the course as found in the source's course folder, in folder-name order.
std::vector<std::string> courseHoles() { return course::holes(fs::path(KELVORAN_SOURCE_DIR) / "maps"); }

/// The hub (when it has an entities file) and every hole.
std::vector<std::string> courseLevelNames() { return course::levels(fs::path(KELVORAN_SOURCE_DIR) / "maps"); }

/// Every entity of the running level as one line: its element and each inspector row's value.
std::vector<std::string> entityLines() {
    std::vector<std::string> lines;
    for (TB2Object* entity : TB2Object::objects()) {
        std::string line = entity->nodeName;
        for (TOI* property : entity->properties())
            for (const InspectorRow& row : property->inspectorRows())
                line += " | " + row.title + " = " + row.valueText;
        lines.push_back(line);
    }
    return lines;
}

/// How many entities of each element the running level holds.
std::map<std::string, int> entityCounts() {
    std::map<std::string, int> counts;
    for (TB2Object* entity : TB2Object::objects()) ++counts[entity->nodeName];
    return counts;
}

/// How many elements of each name an entities file holds (the gravity left out).
std::map<std::string, int> elementCounts(const std::string& path) {
    std::map<std::string, int> counts;
    XmlDoc doc = readXmlFile(path);
    if (!doc) return counts;
    forEachXmlElement(xmlDocGetRootElement(doc.get()), [&counts](xmlNode* element) {
        if (!xmlNameIs(element, "Gravity")) ++counts[reinterpret_cast<const char*>(element->name)];
    });
    return counts;
}

/// The game's log written to a file while it lives; `text` ends it and reads the file.
class LogFile {
  public:
    explicit LogFile(fs::path path) : m_path(std::move(path)) { openLog(m_path.string()); }
    ~LogFile() { close(); }
    LogFile(const LogFile&) = delete;
    LogFile& operator=(const LogFile&) = delete;
    std::string text() {
        close();
        return readTextFile(m_path.string());
    }

  private:
    void close() {
        if (m_open) closeLog();
        m_open = false;
    }
    fs::path m_path;
    bool m_open = true;
};

class CourseLevelCheck : public CourseFixture, public ::testing::WithParamInterface<std::string> {};

TEST_P(CourseLevelCheck, LoadsCleanlyAndEveryEntityComesBackAfterASave) {
    const std::string& name = GetParam();
    const std::string entitiesPath = (folder.path() / "maps" / name / "entities.xml").string();
    const std::map<std::string, int> shipped = elementCounts(entitiesPath);
    ASSERT_FALSE(shipped.empty()) << name << ": no entities";

    std::string log;
    {
        LogFile logFile(folder.path() / "course.log");
        loadCourseLevel(name);
        log = logFile.text();
    }
    ASSERT_FALSE(HasFatalFailure());
    EXPECT_TRUE(errors.empty()) << name << ": " << errors.front();
    EXPECT_EQ(log.find("(Error)"), std::string::npos) << name << ":\n" << log;

    // The file as the editor edits it: in the plain game type, where every element becomes its
    // own entity (capture the rabbit would make the holes golden rabbits).
    menuLevelParameters() = LevelParameters{};
    load(name);
    ASSERT_FALSE(HasFatalFailure());
    const std::map<std::string, int> loaded = entityCounts();
    for (const auto& [element, count] : shipped)
        EXPECT_GE(loaded.count(element) ? loaded.at(element) : 0, count)
            << name << ": every " << element << " of the file is in the level";

    // Saved over the level's own file by the real writer, then loaded again by the level.
    const std::vector<std::string> before = entityLines();
    ASSERT_EQ(EntitiesFile::saveEntities(entitiesPath), 1);
    const std::string saved = readTextFile(entitiesPath);
    load(name);
    ASSERT_FALSE(HasFatalFailure());
    EXPECT_TRUE(errors.empty()) << name << " saved: " << errors.front();
    const std::vector<std::string> after = entityLines();
    ASSERT_EQ(after.size(), before.size()) << name << ": entities lost or gained in the save";
    for (std::size_t i = 0; i < before.size(); ++i) EXPECT_EQ(after[i], before[i]) << name << " entity " << i;
    const std::string again = (folder.path() / "again.xml").string();
    ASSERT_EQ(EntitiesFile::saveEntities(again), 1);
    EXPECT_EQ(readTextFile(again), saved) << name << ": a second save writes the same file";
}

std::string levelTestName(const ::testing::TestParamInfo<std::string>& info) {
    std::string name;
    for (char c : info.param)
        if (std::isalnum(static_cast<unsigned char>(c))) name += c;
    return name;
}

INSTANTIATE_TEST_SUITE_P(Course, CourseLevelCheck, ::testing::ValuesIn(courseLevelNames()), levelTestName);

using CourseWhole = CourseFixture;

TEST_F(CourseWhole, HoldsTwelveHolesAndEveryKindTheEditorPlaces) {
    const std::vector<std::string> holes = courseHoles();
    EXPECT_GE(holes.size(), 12u) << "holes of the course";
    std::set<std::string> found;
    for (const std::string& name : courseLevelNames()) {
        loadCourseLevel(name);
        ASSERT_FALSE(HasFatalFailure());
        for (const auto& [element, count] : entityCounts()) found.insert(element);
    }
    for (const char* kind :
         {"Player",         "GolfBall",        "GolfHole",         "RoundTarget",     "StartingPoint",
          "PortalGolfBall", "LevelSettings",   "LevelBox",         "Water",           "Ball",
          "Cube",           "SpikeBall",       "Domino",           "Anvil",           "Fence",
          "SpikyGround",    "DestructiblePlatform", "SuperSprite", "PointOfView",     "DialogBox",
          "ParticlesEmitter", "AudioEmitter",  "triggerButton",    "KillBlock",       "PushBlock",
          "StickyBlock",    "Treadmill",       "FallingPlatform",  "OneSidePlatform", "Jumper",
          "RoundJumper",    "SpecialField",    "MagneticField",    "Chain",           "Wind",
          "Portal",         "Teleporter",      "Bunny",            "Snail",           "Rabbit",
          "Bird",           "Fish",            "GroundEdges"})
        EXPECT_TRUE(found.count(kind)) << kind << " appears nowhere in the course";
}

TEST_F(CourseWhole, TheUnlockChainLeadsFromTheFirstHoleThroughTheCourseAndHome) {
    const std::vector<std::string> holes = courseHoles();
    ASSERT_FALSE(holes.empty());
    for (std::size_t i = 0; i < holes.size(); ++i) {
        const std::string& hole = holes[i];
        SCOPED_TRACE(hole);
        const bool last = i + 1 == holes.size();
        const std::string next = last ? kHub : holes[i + 1];
        loadCourseLevel(hole);
        ASSERT_FALSE(HasFatalFailure());
        const std::vector<TLevelSettings*> settings = TLevelSettings::levelSettingsList().items();
        ASSERT_EQ(settings.size(), 1u) << "one level settings entity";
        EXPECT_EQ(settings[0]->unlockLevel.Get(), last ? std::string() : next) << "unlocks the next hole";
        EXPECT_EQ(settings[0]->nextLevel.Get(), next) << "leads on to the next hole";
        EXPECT_EQ(settings[0]->homeLevel.Get(), kHub) << "leads home to the hub";
        EXPECT_EQ(settings[0]->lockThisLevel.Get(), i == 0 ? 0 : 1) << "every hole after the first is locked";
        const LevelParameters parameters = LevelSettingsFile::loadSettings("maps/" + hole + "/settings.xml", 1);
        EXPECT_EQ(parameters.par, 1) << "a stroke limit";
        EXPECT_EQ(parameters.timeLimit, 1) << "a time limit";
    }

    loadCourseLevel(kHub);
    ASSERT_FALSE(HasFatalFailure());
    std::set<std::string> boxed;
    for (TLevelBox* box : TLevelBox::levelBoxList().items()) {
        boxed.insert(box->levelName.Get());
        EXPECT_TRUE(std::find(holes.begin(), holes.end(), box->levelName.Get()) != holes.end())
            << "the hub's box " << box->levelName.Get() << " leads to a hole of the course";
    }
    for (const std::string& hole : holes) EXPECT_TRUE(boxed.count(hole)) << hole << " has no box in the hub";
}

// The hub as a player meets it: coming from the title level the golfer walks right into box 01
// after a short walk and nothing else opens on the way; coming back from any hole the golfer
// stands beside that hole's box without opening it again.
TEST_F(CourseWhole, TheHubOpensTheFirstHoleAfterAShortWalkAndNoBoxOnTheWayBack) {
    // The levels the boxes ask to open, and a save game of this test's own.
    std::vector<std::string> opened;
    struct Recording {
        std::string previousSaveGame = saveGameFile;
        Recording(std::vector<std::string>& opened, const fs::path& saveGame) {
            playerMenuHooks().loadParametricLevel = [&opened](const std::string& name, int) {
                opened.push_back(name);
            };
            fs::create_directories(saveGame.parent_path());
            saveGameFile = saveGame.string();
        }
        ~Recording() {
            playerMenuHooks().loadParametricLevel = nullptr;
            saveGameFile = previousSaveGame;
        }
    } recording(opened, folder.path() / "data" / "savegame.xml");

    loadCourseLevel(kHub);
    step(60);
    EXPECT_TRUE(opened.empty()) << "a box opened while the golfer stood still: " << opened.front();
    play(walkTo(1e6f, 1, 90));
    ASSERT_FALSE(opened.empty()) << "a walk right of 1.5 s reaches a box";
    const std::string first = courseHoles().empty() ? std::string() : courseHoles().front();
    for (const std::string& name : opened) EXPECT_EQ(name, first) << "the walk opens box 01 only";

    // Every hole unlocked, so that every box would open at a touch.
    for (const std::string& hole : courseHoles()) SaveGameFile::unlockLevel(saveGameFile, hole);
    for (const std::string& hole : courseHoles()) {
        SCOPED_TRACE(hole);
        ASSERT_EQ(SaveGameFile::isLevelUnlock(hole), 1);
        opened.clear();
        loadCourseLevel(hole);
        loadCourseLevel(kHub);
        step(120);
        EXPECT_TRUE(opened.empty()) << "the golfer coming back opened " << opened.front();
    }
}

TEST(CourseScripts, EveryHoleHasAScriptAndEveryScriptAHole) {
    const std::vector<std::string> holes = courseHoles();
    std::set<std::string> scripted;
    for (const CourseLevel& level : courseLevels()) {
        scripted.insert(level.name);
        EXPECT_TRUE(std::find(holes.begin(), holes.end(), level.name) != holes.end())
            << "the script of " << level.name << " has no level in the course";
    }
    for (const std::string& hole : holes) EXPECT_TRUE(scripted.count(hole)) << hole << " has no winning script";
}

} // namespace
