// New levels, saving and loading level folders from the editor: the default files, the eight
// files written all or none, names that would leave the maps folder, and the list of levels.
#include "files_fixture.hpp"

#include "entities/level_parameters.hpp"
#include "platform/stream/atomic_save.hpp"
#include "shell/tiles/map_file.hpp"

namespace {

using editor_files_test::describeXml;
using editor_files_test::EditorFiles;
using editor_files_test::kLevelFiles;
namespace fs = std::filesystem;

// Creates, saves, loads and lists level folders through TLevelEditor in a temporary program
// folder, judging the result by the files on disk and the level in memory. Several tests take a
// snapshot with levelFiles() before a call and compare names and contents after it, so a stray or
// half-written file shows up too. The last argument of saveMap and loadLevel selects the real
// files (0) or the working copies with a leading underscore (1). The list here is a new level's
// entities.xml as describeXml() gives it: two spaces per depth, attributes in file order, text in
// brackets.
const std::vector<std::string> kDefaultEntities = {
    "Entities",
    "  Gravity x=0.0 y=-96.0",
    "  SuperSprite x=64.0 y=32.0 width=0.0 height=0.0",
    "    superspriteskin [Parallax Sky Day]",
    "    group [0]",
    "    zOrdering [0]",
    "    parallax [1]",
    "    speed x=0.2 y=0.2",
    "    shiftUV x=0.0 y=-256.0",
    "  SuperSprite x=96.0 y=32.0 width=0.0 height=0.0",
    "    superspriteskin [Parallax Mountain Day]",
    "    group [0]",
    "    zOrdering [1]",
    "    parallax [1]",
    "    speed x=0.35 y=0.35",
    "    shiftUV x=0.0 y=256.0",
    "  AudioEmitter x=32.0 y=32.0",
    "    audio name=Ambiant Forest volume=0.35 music=1",
    "  AudioEmitter x=32.0 y=64.0",
    "    name [Win Jingle]",
    "    audio name=Win Jingle volume=0.75 music=1",
    "    event [1]",
    "  AudioEmitter x=32.0 y=96.0",
    "    name [Loose Jingle]",
    "    audio name=Loose Jingle volume=0.75 music=1",
    "    event [1]",
    "  Player number=1 x=85.0 y=200.0",
    "  Player number=2 x=120.0 y=200.0",
    "  Player number=3 x=155.0 y=200.0",
    "  Player number=4 x=190.0 y=200.0",
    "  GolfBall x=250.0 y=200.0",
};

TEST_F(EditorFiles, ANewLevelHasThreeEmptyLayersTheDefaultEntitiesAndNoSettings) {
    // The folder exists beforehand with two leftovers: newMap() must delete the settings file but
    // keep the skins catalogue.
    folder.write("maps/Fresh/settings.xml", "<Settings><par>1</par></Settings>");
    folder.write("maps/Fresh/skins.xml", "<Skins/>");
    // Set away from the defaults, so that the comparison with a fresh LevelParameters below shows
    // that newMap() reset them.
    menuLevelParameters().par = 1;
    menuLevelParameters().gameType = 2;

    ASSERT_TRUE(TLevelEditor::newMap("Fresh", 0, 40, 25));

    for (const char* layer : {"background.xml", "mainground.xml", "foreground.xml"}) {
        SCOPED_TRACE(layer);
        MapFileData data;
        ASSERT_EQ(MapFile::readMap("maps/Fresh/" + std::string(layer), data, {}), MapReadStatus::Read);
        EXPECT_EQ(data.tileImage, "Kelvoran.png");
        EXPECT_EQ(data.tileWidth, 32);
        EXPECT_EQ(data.tileHeight, 32);
        EXPECT_EQ(data.overlap, 0);
        EXPECT_EQ(data.tileCount, 768);
        const std::vector<std::vector<int>> sequences = {{678, 2000, 1,   679, 80,  1,    680, 110,
                                                          1,   681,  140, 1,   682, 1000, 1,   681,
                                                          140, 1,    680, 110, 1,   679,  80,  1}};
        EXPECT_EQ(data.sequences, sequences);
        EXPECT_EQ(data.width, 40);
        EXPECT_EQ(data.height, 25);
        // The outer vector holds the rows: 25 rows of 40 zeros, so a cell is addressed as
        // [row][column], as it is in MapData in the tests below.
        EXPECT_EQ(data.data, std::vector<std::vector<int>>(25, std::vector<int>(40, 0)));
        EXPECT_EQ(data.shiftX, 0);
        EXPECT_EQ(data.shiftY, 0);
        EXPECT_FLOAT_EQ(data.scrollSpeedX, 1.0f);
        EXPECT_FLOAT_EQ(data.scrollSpeedY, 1.0f);
        EXPECT_EQ(data.horizontalRepeat, 0);
        EXPECT_EQ(data.verticalRepeat, 0);
        EXPECT_EQ(data.color.red, 255);
        EXPECT_EQ(data.color.blue, 255);
        EXPECT_FLOAT_EQ(data.color.alpha, 1.0f);
        EXPECT_EQ(data.color.blend, 3);
    }
    EXPECT_EQ(describeXml("maps/Fresh/entities.xml"), kDefaultEntities);
    EXPECT_FALSE(exists("maps/Fresh/settings.xml"));
    // An existing level keeps its catalogues.
    EXPECT_EQ(TempFolder::read("maps/Fresh/skins.xml"), "<Skins/>");
    EXPECT_TRUE(menuLevelParameters() == LevelParameters{});
    EXPECT_TRUE(errors.empty()) << errors.front();
    // Not loaded: the running level stays.
    EXPECT_EQ(level->currentLevelName, TLevel::kTitleLevel);
}

TEST_F(EditorFiles, ANewLevelLoadsWhenAsked) {
    ASSERT_TRUE(TLevelEditor::newMap("Loaded", 1, 12, 8));
    EXPECT_EQ(level->currentLevelName, "Loaded");
    ASSERT_TRUE(level->mainLayer);
    EXPECT_EQ(level->mainLayer->MapW, 12);
    EXPECT_EQ(level->mainLayer->MapH, 8);
    // The -96 is the Gravity element of the default entities, so this shows that the entities were
    // loaded and not just the layers.
    EXPECT_FLOAT_EQ(level->mainLayer->GravityY, -96.0f);
}

TEST_F(EditorFiles, EmptyNamesAndSizesOfZeroWriteNothing) {
    struct Case {
        const char* name;
        int width;
        int height;
    };
    // A name of blanks counts as empty, and one bad side is enough to refuse the size.
    for (const Case& c : {Case{"", 10, 10}, Case{"   ", 10, 10}, Case{"Flat", 0, 10}, Case{"Flat", 10, -1}}) {
        EXPECT_FALSE(TLevelEditor::newMap(c.name, 0, c.width, c.height)) << c.name;
    }
    // This also catches an empty level folder left behind by a refused call.
    EXPECT_TRUE(fs::is_empty(folder.path() / "maps"));
    EXPECT_FALSE(TLevelEditor::saveMap("", 0));
    EXPECT_TRUE(fs::is_empty(folder.path() / "maps"));
    // Refused silently, unlike the names that leave the maps folder, which each report an error.
    EXPECT_TRUE(errors.empty());
}

TEST_F(EditorFiles, SavingThenReloadingGivesIdenticalFiles) {
    ASSERT_TRUE(TLevelEditor::newMap("Round", 1, 12, 8));
    // A new level's cells are 0, so these values come back after loading only if they were both
    // written and read.
    level->mainLayer->MapData[2][3] = 5;
    level->backgroundLayer->MapData[0][0] = 9;
    ASSERT_TRUE(TLevelEditor::saveMap("Round", 0));
    const auto saved = levelFiles("Round");
    for (const char* file : {"background.xml", "mainground.xml", "foreground.xml", "entities.xml"})
        EXPECT_TRUE(saved.count(file)) << file;

    TLevelEditor::loadLevel("Round", 0);
    EXPECT_EQ(level->mainLayer->MapData[2][3], 5);
    EXPECT_EQ(level->backgroundLayer->MapData[0][0], 9);
    ASSERT_TRUE(TLevelEditor::saveMap("Round", 0));
    EXPECT_EQ(levelFiles("Round"), saved);

    // Under a new name: a new folder with the same files, which becomes the current level.
    ASSERT_TRUE(TLevelEditor::saveMap("Copy", 0));
    EXPECT_EQ(levelFiles("Copy"), saved);
    EXPECT_EQ(level->currentLevelName, "Copy");
    EXPECT_TRUE(errors.empty()) << errors.front();
}

TEST_F(EditorFiles, BackslashesAndDoubledSlashesNameTheSameFolder) {
    ASSERT_TRUE(TLevelEditor::newMap("world", 1, 4, 4));
    ASSERT_TRUE(TLevelEditor::saveMap("world\\level1", 0));
    EXPECT_EQ(level->currentLevelName, "world/level1");
    const auto first = levelFiles("world/level1");
    ASSERT_TRUE(TLevelEditor::saveMap("world//level1", 0));
    EXPECT_EQ(levelFiles("world/level1"), first);
    // Where a backslash is an ordinary character in file names, an unconverted name would make a
    // folder called world\level1 directly under maps.
    EXPECT_FALSE(exists("maps/world\\level1"));
}

TEST_F(EditorFiles, NamesThatLeaveTheMapsFolderAreRefusedAndNothingIsWritten) {
    ASSERT_TRUE(TLevelEditor::newMap("Home", 1, 4, 4));
    // An empty name makes levelFiles() read the whole maps folder.
    const auto before = levelFiles("");
    const std::string outside = (folder.path() / "outside").string();
    // a/../../b would end beside maps. world/../x would stay inside as maps/x and is refused all
    // the same. Absolute paths are listed because joining one to maps with fs::path drops the maps
    // part. The padded name shows that blanks do not hide the dots.
    for (const std::string& name :
         {std::string("../Escape"), std::string(".."), std::string("a/../../b"), std::string("world/../x"),
          std::string("..\\Escape"), std::string("/Rooted"), outside, std::string("  ../Padded  ")}) {
        SCOPED_TRACE(name);
        errors.clear();
        EXPECT_FALSE(TLevelEditor::saveMap(name, 0));
        EXPECT_FALSE(TLevelEditor::newMap(name, 1, 4, 4));
        TLevelEditor::loadLevel(name, 0);
        // One error from each of the three calls.
        EXPECT_EQ(errors.size(), 3u);
        EXPECT_EQ(level->currentLevelName, "Home");
    }
    EXPECT_EQ(levelFiles(""), before);
    EXPECT_FALSE(exists("Escape"));
    EXPECT_FALSE(exists("b"));
    EXPECT_FALSE(fs::exists(outside));
    EXPECT_FALSE(fs::exists("/Rooted"));
}

// A save whose write fails keeps every file of the previous level.
TEST_F(EditorFiles, AFailedWriteKeepsThePreviousLevelAndSaysSo) {
    struct Case {
        const char* what;
        const char* squat; ///< made a folder before the save
    };
    int count = 0;
    for (const Case& c :
         {Case{"the skins catalogue", "skins.xml"}, Case{"a layer file", "mainground.xml"},
          Case{"the entities file", "entities.xml"}, Case{"the settings file", "settings.xml"}}) {
        SCOPED_TRACE(c.what);
        // Each row gets a folder of its own, Keep 1 to Keep 4, so no row inherits another's files.
        const std::string name = "Keep " + std::to_string(++count);
        ASSERT_TRUE(TLevelEditor::newMap(name, 1, 6, 4));
        ASSERT_TRUE(TLevelEditor::saveMap(name, 0));
        folder.write("maps/" + name + "/_entities.xml", "working copy");
        const fs::path squat = folder.path() / "maps" / name / c.squat;
        // A folder in the place of the file blocks the save, since a file cannot be written or
        // renamed over a folder.
        fs::remove(squat);
        fs::create_directory(squat);
        auto before = levelFiles(name);
        // A change that a successful save would write.
        level->mainLayer->MapData[1][1] = 4;
        level->foregroundLayer->MapData[0][0] = 2;
        errors.clear();

        EXPECT_FALSE(TLevelEditor::saveMap(name, 0));
        EXPECT_FALSE(errors.empty());
        // One blocked file must hold back the others as well: the changed cells would otherwise
        // show in mainground.xml or foreground.xml. levelFiles() lists regular files, so the
        // blocking folder is checked separately.
        EXPECT_EQ(levelFiles(name), before);
        EXPECT_TRUE(fs::is_directory(squat));
        // The working copy stays until a save succeeds.
        EXPECT_TRUE(exists("maps/" + name + "/_entities.xml"));

        // Once the way is free the save goes through and the working copy goes.
        fs::remove(squat);
        errors.clear();
        // The failed attempt must not have spoiled the level in memory, which is saved again as it
        // is.
        EXPECT_TRUE(TLevelEditor::saveMap(name, 0));
        EXPECT_TRUE(errors.empty());
        EXPECT_FALSE(exists("maps/" + name + "/_entities.xml"));
        for (const auto& [file, content] : levelFiles(name))
            EXPECT_FALSE(platform::isTemporarySaveName(fs::path(file).filename().string())) << file;
        // Temporary names are looked for directly under maps too, beside the level folders.
        for (const auto& entry : fs::directory_iterator(folder.path() / "maps"))
            EXPECT_FALSE(platform::isTemporarySaveName(entry.path().filename().string())) << entry.path();
    }
}

TEST_F(EditorFiles, WorkingCopiesAreWrittenBesideTheLevelAndReadBack) {
    ASSERT_TRUE(TLevelEditor::newMap("Resize", 1, 6, 4));
    ASSERT_TRUE(TLevelEditor::saveMap("Resize", 0));
    const auto saved = levelFiles("Resize");
    // The last cell of the 6 by 4 map: row 3, column 5.
    level->mainLayer->MapData[3][5] = 8;
    ASSERT_TRUE(TLevelEditor::saveMap("Resize", 1));
    auto files = levelFiles("Resize");
    for (const auto& [file, content] : saved) {
        EXPECT_EQ(files[file], content) << file;
        EXPECT_TRUE(files.count("_" + file)) << file;
    }
    TLevelEditor::loadLevel("Resize", 1);
    EXPECT_EQ(level->mainLayer->MapData[3][5], 8);
    // The real files still hold 0, because the 8 went into the working copy alone.
    TLevelEditor::loadLevel("Resize", 0);
    EXPECT_EQ(level->mainLayer->MapData[3][5], 0);
}

TEST_F(EditorFiles, TheLoadListShowsLevelsAndTheLevelsInsideThem) {
    for (const char* file :
         {"maps/world/entities.xml", "maps/world/level1/entities.xml", "maps/plain/sub/entities.xml",
          "maps/deep/entities.xml", "maps/deep/a/b/entities.xml", "maps/alone/x/entities.xml"})
        folder.write(file, level_test::entitiesText());
    fs::create_directories(folder.path() / "maps" / "world" / "level2");
    folder.write("maps/world/level3/settings.xml", "<Settings/>");
    folder.write("maps/notes.txt", "not a level");
    folder.write("maps/file/entities.xml/x", "a folder named like the file");

    // A level is a folder holding a regular file named entities.xml, and a nested one is listed if
    // its parent is a level too: world/level1 appears, but plain/sub and alone/x do not, as plain
    // and alone have no such file. level2 is empty, level3 holds settings without entities, and in
    // maps/file the name belongs to a folder. Comparing vectors checks the order as well.
    const std::vector<std::string> expected = {"deep", "world", "world/level1"};
    EXPECT_EQ(TLevelEditor::levelNames(), expected);
}

} // namespace
