// Level settings and level boxes on a real world over a fixture maps folder: the unlock rule
// (only with the level's own parameters), the save game written and read back, the next and home
// levels, names that leave the maps folder or name no folder, the camera options, and level
// boxes opening their level once, never while a load is pending.
#include "entities/level_settings_file.hpp"
#include "entities/save_game_file.hpp"
#include "platform/stream/files.hpp"
#include "players/level_box.hpp"
#include "players/level_settings.hpp"
#include "players/menu_hooks.hpp"
#include "players_fixture.hpp"
#include "shell/core/program_settings.hpp"
#include "support/temp_folder.hpp"

#include <algorithm>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

namespace {

using players_test::PlayersTest;

// Points the global maps folder and save game path into a temporary folder, so the tests can
// invent levels by writing small XML files and read the resulting save game from disk. Level loads
// never run: a menu hook notes the name and flag in `loads`, and `pending` is the answer to
// whether a load is under way. The current level is Meadow, whose folder supplies the parameters
// that unlocking is checked against. Settings and box entities get their fields after creation, so
// values that `Init` reads take effect when it is called again.
class Progression : public PlayersTest {
  protected:
    TempFolder folder;
    // The two paths are process-wide globals; their values are kept here so that `TearDown` can
    // put them back for tests that run later.
    std::string oldMaps, oldSave;
    std::vector<std::pair<std::string, int>> loads; ///< every level load asked for
    bool pending = false;

    // The base `SetUp` has to come first, because it creates the `level` that receives
    // `currentLevelName` below. The paths are set before `mapLevel`, whose files must lie where
    // `mapsDir` points.
    void SetUp() override {
        PlayersTest::SetUp();
        oldMaps = mapsDir;
        oldSave = saveGameFile;
        // The trailing slash belongs to the value: a level name is appended to it directly, giving
        // for example "maps/" followed by "Cave".
        mapsDir = folder.file("maps") + "/";
        saveGameFile = folder.file("data/savegame.xml");
        platform::createFolder(folder.file("maps"));
        platform::createFolder(folder.file("data"));
        // Starting from empty hooks drops whatever an earlier test installed, then just the two
        // hooks that these tests share are filled in.
        playerMenuHooks() = PlayerMenuHooks{};
        playerMenuHooks().loadParametricLevel = [this](const std::string& name, int flag) {
            loads.emplace_back(name, flag);
        };
        playerMenuHooks().loadPending = [this] { return pending; };
        level->currentLevelName = "Meadow";
        mapLevel("Meadow");
    }

    // Entities and the level are destroyed while the hooks and temporary paths still stand. The
    // hooks are cleared next because they capture `this`, which does not outlive the test.
    void TearDown() override {
        PlayersTest::TearDown();
        playerMenuHooks() = PlayerMenuHooks{};
        mapsDir = oldMaps;
        saveGameFile = oldSave;
    }

    // A level folder with an entities file holding `entities`.
    void mapLevel(const std::string& name, const std::string& entities = "") {
        platform::createFolder(folder.file("maps/" + name));
        folder.write("maps/" + name + "/entities.xml", "<Entities>" + entities + "</Entities>");
    }

    // Leaves `Init` uncalled: the unlock, next and home names are read from the entity when the
    // static `TLevelSettings` functions run, so setting the fields is enough.
    std::shared_ptr<TLevelSettings> settings(const std::string& unlock, const std::string& next = "",
                                             const std::string& home = "") {
        const b2Vec2 at(100.0f, 100.0f);
        auto made = TLevelSettings::Create(nullptr, &at);
        EXPECT_TRUE(made);
        made->unlockLevel.Set(unlock);
        made->nextLevel.Set(next);
        made->homeLevel.Set(home);
        return made;
    }

    std::shared_ptr<TLevelBox> box(const std::string& levelName, b2Vec2 at = {300.0f, 100.0f}) {
        auto made = TLevelBox::Create(nullptr, &at);
        EXPECT_TRUE(made);
        made->levelName.Set(levelName);
        // `Init` works out `levelUnlock` from the level name, so it runs after the name is set. A
        // test that changes other fields afterwards calls it again.
        made->Init();
        return made;
    }

    // Asks about three fixed names in alphabetical order, so the result shows which of them are
    // recorded but not the order of unlocking. A test that uses another level name must add it
    // here.
    static std::vector<std::string> recorded() {
        std::vector<std::string> names;
        for (const char* name : {"Cave", "Meadow", "Summit"})
            if (SaveGameFile::isLevelAlreadyUnlocked(name) == 1) names.emplace_back(name);
        return names;
    }
};

TEST_F(Progression, UnlockingNeedsTheLevelsOwnParametersValueByValue) {
    struct Case {
        const char* name;
        const char* settingsFile; ///< content of Meadow's settings.xml; null: none
        LevelParameters menu;
        bool unlocks;
    };
    LevelParameters changedPar;
    changedPar.parTime = 12;
    // With 12 and 3 here against 1 and 23 in the file, both pairs read "123" when written one
    // after the other. The case therefore fails if values are joined before they are compared.
    LevelParameters par12With3Minutes;
    par12With3Minutes.parTime = 12;
    par12With3Minutes.timeMinute = 3;
    LevelParameters timeAttack;
    timeAttack.timeAttack = 1;
    const Case cases[] = {
        {"no settings file, default parameters", nullptr, LevelParameters{}, true},
        {"no settings file, par value changed", nullptr, changedPar, false},
        {"the file's values", "<Settings><parTime>12</parTime></Settings>", changedPar, true},
        {"par 1 with 23 minutes is not par 12 with 3 minutes",
         "<Settings><parTime>1</parTime><timeMinute>23</timeMinute></Settings>", par12With3Minutes, false},
        {"par 12 with 3 minutes", "<Settings><parTime>12</parTime><timeMinute>3</timeMinute></Settings>",
         par12With3Minutes, true},
        {"time mode changed", "<Settings/>", timeAttack, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Both files go before each case, since a Cave recorded by an earlier case would make
        // `unlockAllMap` return 0. Removing a file that does not exist is no error, so the first
        // pass needs no check.
        std::filesystem::remove(saveGameFile);
        std::filesystem::remove(folder.file("maps/Meadow/settings.xml"));
        if (c.settingsFile) folder.write("maps/Meadow/settings.xml", c.settingsFile);
        mapLevel("Cave");
        // Settings entities of the previous case would otherwise still name levels to unlock; the
        // step then releases the removed ones.
        TB2Object::removeAll();
        step();
        settings("Cave");
        menuLevelParameters() = c.menu;
        EXPECT_EQ(TLevelSettings::isLevelSettingsBeenChanged(), c.unlocks ? 0 : 1);
        EXPECT_EQ(TLevelSettings::unlockAllMap(), c.unlocks ? 1 : 0);
        EXPECT_EQ(recorded(), c.unlocks ? std::vector<std::string>{"Cave"} : std::vector<std::string>{});
    }
}

TEST_F(Progression, TheSaveGameIsWrittenWholeAndReadBackWithEveryUnlock) {
    mapLevel("Cave");
    mapLevel("Summit");
    settings("Cave");
    settings("Summit");
    settings("Cave"); // twice named, recorded once
    // The return value counts newly recorded levels, not settings entities: three entities with
    // two distinct names give 2, and a second call gives 0.
    EXPECT_EQ(TLevelSettings::unlockAllMap(), 2);
    EXPECT_EQ(recorded(), (std::vector<std::string>{"Cave", "Summit"}));
    EXPECT_EQ(TLevelSettings::unlockAllMap(), 0) << "already recorded";
    // Only the save game itself is in the data folder: the write went through a renamed copy.
    std::vector<std::string> files;
    for (const auto& entry : std::filesystem::directory_iterator(folder.file("data")))
        files.push_back(entry.path().filename().string());
    EXPECT_EQ(files, std::vector<std::string>{"savegame.xml"});
    const std::string text = TempFolder::read(saveGameFile);
    EXPECT_NE(text.find("<Map unlock=\"Cave\"/>"), std::string::npos) << text;
    EXPECT_LT(text.find("Cave"), text.find("Summit")) << "in unlock order";
}

TEST_F(Progression, NamesThatLeaveTheMapsFolderOrNameNoFolderUnlockAndOpenNothing) {
    // This folder really exists beside the maps folder, so the first two names lead to something
    // on disk and must be refused for where they lead, not for being absent.
    platform::createFolder(folder.file("outside"));
    for (const char* name : {"../outside", "Meadow/../../outside", "/tmp", "NoSuchLevel", ""}) {
        SCOPED_TRACE(name);
        TB2Object::removeAll();
        step();
        loads.clear();
        settings(name, name, name);
        EXPECT_EQ(TLevelSettings::unlockAllMap(), 0);
        // A call that unlocks nothing must not create the save game either, not even an empty one.
        EXPECT_FALSE(platform::fileExists(saveGameFile));
        EXPECT_EQ(TLevelSettings::isNextLevelAvailable(), 0);
        EXPECT_EQ(TLevelSettings::isHomeLevelAvailable(), 0);
        TLevelSettings::loadNextLevel();
        TLevelSettings::loadHomeLevel();
        EXPECT_TRUE(loads.empty());
        auto levelBox = box(name);
        EXPECT_EQ(levelBox->levelUnlock, 0) << "shown locked";
        EXPECT_EQ(levelBox->loadDefinedLevel(), 0);
        EXPECT_TRUE(loads.empty());
    }
}

TEST_F(Progression, NextAndHomeLevelsFollowTheirLockAndFlags) {
    mapLevel("Cave", "<LevelSettings><lockThisLevel>1</lockThisLevel></LevelSettings>");
    mapLevel("Summit");
    auto s = settings("Cave", "Cave", "Summit");
    // The flag is passed on as the second value of the load: 0 for the next level here, while the
    // home level keeps its default and loads with 1.
    s->nextLevelDefaultLevelParameters.Set(0);
    EXPECT_EQ(TLevelSettings::isNextLevelAvailable(), 0) << "Cave is locked";
    EXPECT_EQ(TLevelSettings::isHomeLevelAvailable(), 1);
    // Availability and loading are separate: `loadNextLevel` does not look at the lock, so a
    // caller that wants it respected has to ask `isNextLevelAvailable` first.
    TLevelSettings::loadNextLevel();
    TLevelSettings::loadHomeLevel();
    EXPECT_EQ(loads, (std::vector<std::pair<std::string, int>>{{"Cave", 0}, {"Summit", 1}}))
        << "a named next level loads even while locked";
    EXPECT_EQ(TLevelSettings::unlockAllMap(), 1);
    // Cave's own file still says locked; the save game entry overrides it.
    EXPECT_EQ(TLevelSettings::isNextLevelAvailable(), 1) << "recorded in the save game";
}

TEST_F(Progression, ASettingsEntitySwitchesTheCameraOptionsOffButNeverOn) {
    level->levelSplitScreen = 1;
    level->levelGolfBallCameraMode = 1;
    const b2Vec2 at(50.0f, 50.0f);
    auto off = TLevelSettings::Create(nullptr, &at);
    off->splitScreen.Set(0);
    off->Init();
    auto on = TLevelSettings::Create(nullptr, &at);
    on->golfBallCameraMode.Set(0);
    on->Init();
    // By now the other entity has switched split screen off, so this `Init` with 1 would show up
    // if a settings entity could switch an option back on.
    on->splitScreen.Set(1);
    on->Init();
    EXPECT_EQ(level->levelSplitScreen, 0);
    EXPECT_EQ(level->levelGolfBallCameraMode, 0);
    ASSERT_TRUE(off->GetShape());
    EXPECT_TRUE(off->GetShape()->IsSensor() || off->GetShape()->GetFilterData().maskBits == 0)
        << "nothing collides with it";
    EXPECT_EQ(off->GetShape()->GetFilterData().maskBits, 0);
}

TEST_F(Progression, ALevelBoxOpensItsLevelOnceAndNeverWhileALoadIsPending) {
    mapLevel("Cave");
    // The floor's top is at 160 - 10 = 150 pixels, below both the box at 130 and the golfer at
    // 120, who starts close enough to touch the box within three steps.
    ground({300.0f, 160.0f}, {400.0f, 10.0f});
    auto levelBox = box("Cave", {300.0f, 130.0f});
    levelBox->openOnTouch.Set(1);
    levelBox->loadDefaultLevelParameters.Set(1);
    levelBox->Init();
    EXPECT_EQ(levelBox->levelUnlock, 1);
    auto golfer = player(1, {300.0f, 120.0f});
    ASSERT_TRUE(golfer);
    step(3);
    ASSERT_EQ(loads.size(), 1u) << "the touch opened the level";
    EXPECT_EQ(loads.front(), std::make_pair(std::string("Cave"), 1));

    // The fade now runs: openings while it does start nothing, however the box is touched.
    pending = true;
    // Clearing the box's own trigger state leaves the pending load as the thing that has to hold
    // back further openings.
    levelBox->isTriggering = 0;
    // The button is down on even steps and up on odd ones, giving 60 separate presses rather than
    // one long hold, and it ends released.
    for (int i = 0; i < 120; ++i) {
        hold(inputBtn0, 1, i % 2 == 0);
        step();
    }
    levelBox->trigger();
    EXPECT_EQ(loads.size(), 1u);
    pending = false;
    // The `trigger` above was refused but still has to be ended, so that the next call counts as a
    // new press.
    levelBox->unTrigger();
    levelBox->trigger();
    EXPECT_EQ(loads.size(), 2u) << "a trigger button opens it again once the load is done";
}

TEST_F(Progression, ALockedBoxRefusesAndTurnsOnOnceItsLevelIsUnlocked) {
    mapLevel("Cave", "<LevelSettings><lockThisLevel>1</lockThisLevel></LevelSettings>");
    auto levelBox = box("Cave");
    EXPECT_EQ(levelBox->levelUnlock, 0);
    levelBox->loadDefaultLevelParameters.Set(1);
    // With default parameters set, this call would load the level directly instead of opening the
    // sub menu, so an empty `loads` shows that the lock refused it.
    levelBox->popupSubMenu();
    EXPECT_TRUE(loads.empty());
    settings("Cave");
    EXPECT_EQ(TLevelSettings::unlockAllMap(), 1);
    // The test does not call `Init` again: unlocking itself refreshes boxes that already exist.
    EXPECT_EQ(levelBox->levelUnlock, 1) << "updateAllLevelBoxStatus";
    EXPECT_EQ(levelBox->loadDefinedLevel(), 1);
    EXPECT_EQ(loads.size(), 1u);
}

TEST_F(Progression, ABoxWithoutDefaultParametersOpensTheMenusSubMenu) {
    mapLevel("Cave");
    std::vector<std::string> opened;
    playerMenuHooks().openLevelSubMenu = [&opened](const std::string& name) { opened.push_back(name); };
    bool visible = false;
    playerMenuHooks().subMenuVisible = [&visible] { return visible; };
    auto first = box("Cave");
    auto second = box("Cave");
    second->popupSubMenu();
    EXPECT_EQ(opened, std::vector<std::string>{"Cave"});
    EXPECT_EQ(TLevelBox::levelBoxList().items().front(), second.get()) << "moved to the front";
    visible = true;
    first->popupSubMenu();
    EXPECT_EQ(opened.size(), 1u) << "the sub menu is already open";
    visible = false;
    entityContext().levelEditorActive = true;
    first->popupSubMenu();
    EXPECT_EQ(opened.size(), 1u) << "not in the editor";
    EXPECT_TRUE(loads.empty());
}

TEST_F(Progression, PlayersComingBackFromABoxesLevelStandBesideIt) {
    auto golfer = player(1, {40.0f, 40.0f});
    auto second = player(2, {40.0f, 80.0f});
    // Must be set before the box's `Init`, which compares it with the box's level name to decide
    // whether to move the players.
    level->previousLevelName = "Cave";
    mapLevel("Cave");
    auto levelBox = box("Cave", {480.0f, 200.0f});
    levelBox->startingPoint.Set(1);
    levelBox->Init();
    // Players stand 32 pixels apart, starting from box x - 80 + 32 * number: player 1 at 480 - 48
    // = 432, player 2 at 480 - 16 = 464. A metre is 12 pixels, and y changes sign because the
    // world's y axis points up.
    EXPECT_NEAR(golfer->GetBody()->GetPosition().x * 12.0f, 480.0f - 48.0f, 0.01f);
    EXPECT_NEAR(second->GetBody()->GetPosition().x * 12.0f, 480.0f - 16.0f, 0.01f);
    EXPECT_NEAR(-golfer->GetBody()->GetPosition().y * 12.0f, 200.0f - 8.0f, 0.01f);
    EXPECT_EQ(TLevelBox::searchAllLevelBox(), levelBox.get());
}

TEST_F(Progression, AnIdleBoxSwingsUpAndDownOpenOrSidewaysLockedAndASolidOneStaysStill) {
    mapLevel("Open");
    mapLevel("Shut", "<LevelSettings><lockThisLevel>1</lockThisLevel></LevelSettings>");
    auto open = box("Open", {200.0f, 100.0f});
    auto shut = box("Shut", {400.0f, 100.0f});
    auto solid = box("Open", {600.0f, 100.0f});
    solid->density.Set(1.0f);
    solid->Init();
    ground({600.0f, 140.0f}, {100.0f, 10.0f});
    // Rest positions are taken before the first step; the swing moves `center`, which is measured
    // against them.
    const b2Vec2 openBody = open->GetBody()->GetPosition();
    const b2Vec2 shutBody = shut->GetBody()->GetPosition();
    // Starting at 0, the extremes reach 5 pixels either way only if the box really swings to both
    // sides within the 120 steps, about two seconds.
    float openLow = 0.0f, openHigh = 0.0f, shutLow = 0.0f, shutHigh = 0.0f;
    for (int i = 0; i < 120; ++i) {
        step();
        const float dy = (open->center.y - openBody.y) * 12.0f;
        const float dx = (shut->center.x - shutBody.x) * 12.0f;
        openLow = std::min(openLow, dy);
        openHigh = std::max(openHigh, dy);
        shutLow = std::min(shutLow, dx);
        shutHigh = std::max(shutHigh, dx);
        // Exact equality is intended: the open box may not drift sideways at all, nor the locked
        // one up or down.
        EXPECT_EQ(open->center.x, openBody.x);
        EXPECT_EQ(shut->center.y, shutBody.y);
    }
    EXPECT_NEAR(openLow, -5.0f, 0.6f);
    EXPECT_NEAR(openHigh, 5.0f, 0.6f);
    EXPECT_NEAR(shutLow, -5.0f, 0.6f);
    EXPECT_NEAR(shutHigh, 5.0f, 0.6f);
    EXPECT_EQ(open->GetBody()->GetPosition(), openBody) << "the body stays in place";
    EXPECT_EQ(solid->wavyTween->getCurrentValue(), 0.0f) << "a solid box does not swing";
    EXPECT_FALSE(solid->GetShape()->IsSensor());
    EXPECT_EQ(open->GetShape()->GetFilterData().maskBits, 0xFF21);
}

} // namespace
