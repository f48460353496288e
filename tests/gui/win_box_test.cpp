// The win and lose box and the HUD on CEGUI's Null renderer over a real physics world with real
// players: the layout and the windows the code names (types, events), the result table (players,
// teams, par, time mode, game mode, winner -> lost or won, headline and colour, strokes line,
// unlocking, buttons), a second show, the pictures made again while shown, the stroke pads and
// the timer texts.
#include "gui_environment.hpp"

#include "entities/level_settings_file.hpp"
#include "entities/save_game_file.hpp"
#include "entities/team_table.hpp"
#include "entities/tweens/tween.hpp"
#include "menus/hud.hpp"
#include "menus/hud_texts.hpp"
#include "menus/win_box_manager.hpp"
#include "platform/stream/files.hpp"
#include "players/level_settings.hpp"
#include "players/menu_hooks.hpp"
#include "shell/app/progression_connections.hpp"
#include "shell/core/program_settings.hpp"
#include "shell/gui/cegui_text.hpp"
#include "shell/gui/layout_loading.hpp"
#include "shell/gui/window_registry.hpp"
#include "shell/i18n/localisation.hpp"
#include "support/temp_folder.hpp"
#include "unit/players/players_fixture.hpp"

#include <CEGUI/CEGUI.h>

#include <cctype>
#include <filesystem>
#include <string>

namespace {

using players_test::PlayersTest;

const std::string kLayouts = std::string(KELVORAN_SOURCE_DIR) + "/data/layouts/";

// An unknown window is recorded as a failure and read as empty text, so the test goes on and
// reports the rest instead of crashing. propertyOf and shown below treat it the same way.
std::string textOf(const char* window) {
    const CEGUI::Window* w = WindowRegistry::find(window);
    EXPECT_NE(w, nullptr) << window;
    return w ? fromCeguiString(w->getText()) : std::string();
}

// Colours read back in capitals, as the library writes them.
std::string upper(std::string text) {
    for (char& c : text)
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return text;
}

std::string propertyOf(const char* window, const char* property) {
    const CEGUI::Window* w = WindowRegistry::find(window);
    EXPECT_NE(w, nullptr) << window;
    return w ? fromCeguiString(w->getProperty(property)) : std::string();
}

// Reads the window's own visible flag. A hidden parent does not make this false.
bool shown(const char* window) {
    const CEGUI::Window* w = WindowRegistry::find(window);
    EXPECT_NE(w, nullptr) << window;
    return w && w->isVisible();
}

// The program folder's own picture `file` copied to `path`.
void copyPicture(const std::string& file, const std::string& path) {
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    std::filesystem::copy_file(std::string(KELVORAN_GAME_DIR) + "/data/imagesets/" + file, path,
                               std::filesystem::copy_options::overwrite_existing);
}

// Runs the win box against a real level while keeping the player's files out of reach. Maps, save
// game and pictures are redirected to a temporary folder, and loading a level is replaced by a
// note in loads.
class WinBoxTest : public PlayersTest {
  protected:
    TempFolder folder;
    // Former values of three program-wide paths, put back in TearDown so that later tests do not
    // look into a folder that is gone.
    std::string oldMaps, oldSave, oldImagesets;
    std::vector<std::pair<std::string, int>> loads;

    void SetUp() override {
        PlayersTest::SetUp();
        useGameLayoutsAndLanguage();

        // The old paths are read before anything is redirected. The redirection in turn comes
        // before the pictures are copied and before the manager starts, since the manager makes
        // its pictures from the images folder.
        oldMaps = mapsDir;
        oldSave = saveGameFile;
        oldImagesets = imagesetsFolder;
        mapsDir = folder.file("maps") + "/";
        saveGameFile = folder.file("savegame.xml");
        imagesetsFolder = folder.file("imagesets") + "/";
        // Three tiny levels: Meadow is the one being played, Cave is the next one and the one to
        // unlock, Hub is the home level. The names must agree with settingsEntity, or the checks
        // on buttons and unlocking would point at levels without a folder.
        for (const char* name : {"Meadow", "Cave", "Hub"}) {
            platform::createFolder(folder.file("maps/" + std::string(name)), true);
            folder.write("maps/" + std::string(name) + "/entities.xml", "<Entities/>");
        }
        copyPicture("winBoxPanel.png", folder.file("imagesets/winBoxPanel.png"));
        copyPicture("loseBoxPanel.png", folder.file("imagesets/loseBoxPanel.png"));
        level->currentLevelName = "Meadow";

        TWinBoxManager::Create();
        TWinBoxManager::Init();
        // Built as the first end of a game builds it.
        TWinBoxManager::buildPanel();
        THud::Init();
        // Hangs the panels below the root window, so that they are part of the shown interface and
        // not loose windows.
        for (const char* window : {"winBoxWnd", "playerOnePadWnd", "playerTwoPadWnd", "playerThreePadWnd",
                                   "playerFourPadWnd", "labelTimerUI"})
            if (CEGUI::Window* w = WindowRegistry::find(window)) guiRoot().addChild(w);
        // The hooks start from an empty set. Stroke counts are then passed on to the HUD pads, so
        // that a player's strokes end up as label text the tests can read.
        playerMenuHooks() = PlayerMenuHooks{};
        playerMenuHooks().refreshParGUI = [](int n, int c) { THud::refreshParGUI(n, c); };
        // Captures this, so the hook must not outlive the fixture; TearDown clears it.
        playerMenuHooks().loadParametricLevel = [this](const std::string& name, int flag) {
            loads.emplace_back(name, flag);
        };
    }

    void TearDown() override {
        // One test deletes the manager and creates a new one, so the instance is fetched here and
        // not remembered from SetUp.
        delete TWinBoxManager::GetInstance();
        playerMenuHooks() = PlayerMenuHooks{};
        PlayersTest::TearDown();
        clearTestWindows();
        mapsDir = oldMaps;
        saveGameFile = oldSave;
        imagesetsFolder = oldImagesets;
    }

    // Adds the entity that tells the level what to unlock and where the next and home buttons
    // lead. The returned handle is dropped at the end of the function, yet the entity stays in the
    // world. Tests that leave this call out play a level without such targets.
    void settingsEntity() {
        const b2Vec2 at(20.0f, 20.0f);
        auto settings = TLevelSettings::Create(nullptr, &at);
        settings->unlockLevel.Set("Cave");
        settings->nextLevel.Set("Cave");
        settings->homeLevel.Set("Hub");
    }
};

TEST_F(WinBoxTest, TheLayoutHasEveryWindowTheCodeNamesWithItsTypeAndEvent) {
    struct Named {
        const char* name;
        const char* type;
    };
    // A type is checked along with each name because the code depends on both: a renamed or
    // retyped window in the layout would otherwise show up only when the box opens in play.
    for (const Named& w :
         {Named{"winBoxWnd", "AquaLook/StaticImage"}, Named{"labelWinBox", "AquaLook/StaticText"},
          Named{"labelInfoWinBox", "AquaLook/StaticText"}, Named{"labelTimerBox", "AquaLook/StaticText"},
          Named{"labelParBox", "AquaLook/StaticText"}, Named{"btnReplayLevelMenu", "AquaLook/Button"},
          Named{"btnMainLevelMenu", "AquaLook/Button"}, Named{"btnNextLevelMenu", "AquaLook/Button"},
          Named{"labelReplayLevelMenu", "AquaLook/StaticText"},
          Named{"labelMainLevelMenu", "AquaLook/StaticText"},
          Named{"labelNextLevelMenu", "AquaLook/StaticText"},
          Named{"playerOnePadWnd", "AquaLook/StaticImage"}, Named{"playerFourPadWnd", "AquaLook/StaticImage"},
          Named{"labelPlayerOnePar", "AquaLook/StaticText"},
          Named{"labelPlayerFourPar", "AquaLook/StaticText"}, Named{"labelTimerUI", "AquaLook/StaticText"}}) {
        const CEGUI::Window* window = WindowRegistry::find(w.name);
        ASSERT_NE(window, nullptr) << w.name;
        EXPECT_EQ(fromCeguiString(window->getType()), w.type) << w.name;
    }
    for (const char* button : {"btnReplayLevelMenu", "btnMainLevelMenu", "btnNextLevelMenu"})
        EXPECT_NE(dynamic_cast<CEGUI::PushButton*>(WindowRegistry::find(button)), nullptr) << button;
    EXPECT_TRUE(WindowRegistry::find("winBoxWnd")->isAlwaysOnTop());
    // SetUp has already built the panel, and building it must not show it.
    EXPECT_FALSE(shown("winBoxWnd"));
    EXPECT_EQ(propertyOf("winBoxWnd", "Image"), TWinBoxManager::kWinImage);
    // Each pair is a share of the parent's size plus an offset in pixels. The pad starts 88 pixels
    // from the right edge, ends 8 pixels from it and spans 8 to 36 from the top, so it is 80 by
    // 28. In a parent 800 pixels wide it reaches from 712 to 792.
    EXPECT_EQ(propertyOf("playerTwoPadWnd", "Area"), "{{1,-88},{0,8},{1,-8},{0,36}}");
    // Both sides are put in capitals, since the hex digits read back from a window may differ in
    // case from those of the colour function.
    EXPECT_EQ(upper(propertyOf("labelPlayerThreePar", "TextColours")), upper(teamTextColours(3)));
}

TEST_F(WinBoxTest, ThePanelIsBuiltWhenAGameFirstEndsInTheLanguageInForce) {
    // Undoes what SetUp has built: manager, panel and both picture sets. Only then can the test
    // tell what Create and Init make by themselves.
    delete TWinBoxManager::GetInstance();
    if (CEGUI::Window* box = WindowRegistry::find("winBoxWnd")) CEGUI::WindowManager::getSingleton().destroyWindow(box);
    for (const char* set : {"winPanelIMG", "losePanelIMG"})
        CEGUI::ImageManager::getSingleton().destroyImageCollection(set, false);
    TWinBoxManager::Create();
    TWinBoxManager::Init();
    EXPECT_EQ(WindowRegistry::find("winBoxWnd"), nullptr) << "start-up builds no panel";
    EXPECT_FALSE(CEGUI::ImageManager::getSingleton().isDefined(TWinBoxManager::kWinImage));
    EXPECT_EQ(TWinBoxManager::isVisible(), 0);
    // Hiding with no panel built has to be harmless, because the game may call it before any
    // result was ever shown.
    TWinBoxManager::hide();

    // Set before the first show on purpose: the panel takes its captions while it is being built,
    // so German labels prove that the language at that moment counts and not the one at start-up.
    SetCurrentLocale("de");
    settingsEntity();
    auto golfer = player(1, {100.0f, 100.0f});
    level->activePlayerCount = 1;
    ASSERT_EQ(TWinBoxManager::show(1), 1);
    CEGUI::Window* box = WindowRegistry::find("winBoxWnd");
    ASSERT_NE(box, nullptr);
    EXPECT_TRUE(box->isAlwaysOnTop());
    EXPECT_EQ(TWinBoxManager::isVisible(), 1);
    EXPECT_EQ(propertyOf("winBoxWnd", "Image"), TWinBoxManager::kWinImage);
    for (const char* label : {"labelReplayLevelMenu", "labelMainLevelMenu", "labelNextLevelMenu"})
        EXPECT_EQ(textOf(label), GetLocaleText(label, "de")) << label;
    TWinBoxManager::hide();
    EXPECT_EQ(TWinBoxManager::show(1), 1);
    // Comparing the pointer shows that the second show uses the same window again and does not
    // build another.
    EXPECT_EQ(WindowRegistry::find("winBoxWnd"), box) << "built once";
    SetCurrentLocale("en");
}

// Plays each row through the same path: a fresh world, players with teams and strokes, level
// parameters, then one call to show. It then compares what the box displays and what was unlocked.
// The rows cover the choice between won and lost as well as the case in which the box must not
// open at all.
TEST_F(WinBoxTest, TheResultTable) {
    struct Case {
        const char* name;
        // Indexed by player number minus 1. A 0 means that the player does not take part;
        // otherwise it is the team, where the rows use 1 for red, 2 for blue and 4 for purple.
        TeamTable teams;
        int par; ///< 0: par off, else the par value
        std::array<int, 4> strokes;
        int timeMode; ///< 0 unlimited, 1 time attack, 2 time limit
        int gameMode;
        // The number handed to show, with 0 for nobody. A given winner does not guarantee a win:
        // alone and beyond the par, player 1 still gets "Game over".
        int winner;
        // Expected both as the return value of show and as the visible state afterwards.
        int opened;
        const char* headline; ///< empty: not checked (nothing shown)
        const char* colours;
        const char* parLine;
        bool unlocked;
        bool nextShown;
    };
    // In the stroke lines the first part is the winner's count, "T" for a team of several players,
    // or "..." when nobody won. The second part is the par value. Rows with par off still end in
    // "/7" because the loop leaves parTime at its default there. With one player and par 3, three
    // strokes win and four lose, so the par itself may be used up.
    const Case cases[] = {
        {"one player within the par wins",
         {1, 0, 0, 0},
         3,
         {3, 0, 0, 0},
         0,
         0,
         1,
         1,
         "Ann wins!",
         teamTextColours(1),
         "Strokes : 3/3",
         true,
         true},
        {"one player beyond the par loses",
         {1, 0, 0, 0},
         3,
         {4, 0, 0, 0},
         0,
         0,
         1,
         1,
         "Game over",
         kGameOverColours,
         "Strokes : 4/3",
         false,
         false},
        {"par off: any count wins",
         {1, 0, 0, 0},
         0,
         {40, 0, 0, 0},
         0,
         0,
         1,
         1,
         "Ann wins!",
         teamTextColours(1),
         "Strokes : 40/7",
         true,
         true},
        {"two red players: a team win",
         {1, 1, 0, 0},
         0,
         {2, 5, 0, 0},
         0,
         0,
         2,
         1,
         "The red team wins!",
         teamTextColours(1),
         "Strokes : T/7",
         true,
         true},
        {"blue player 2 against red",
         {1, 2, 0, 0},
         0,
         {2, 5, 0, 0},
         0,
         0,
         2,
         1,
         "Bob wins!",
         teamTextColours(2),
         "Strokes : 5/7",
         true,
         true},
        {"two players out of strokes: game over",
         {1, 2, 0, 0},
         3,
         {3, 3, 0, 0},
         0,
         0,
         0,
         1,
         "Game over",
         kGameOverColours,
         "Strokes : .../3",
         false,
         false},
        {"nobody, unlimited time, par not used up: nothing",
         {1, 0, 0, 0},
         3,
         {1, 0, 0, 0},
         0,
         0,
         0,
         0,
         "",
         "",
         "",
         false,
         false},
        {"nobody in time attack: time out",
         {1, 0, 0, 0},
         0,
         {1, 0, 0, 0},
         1,
         0,
         0,
         1,
         "Game over",
         kGameOverColours,
         "Strokes : .../7",
         false,
         false},
        {"capture the rabbit never loses",
         {1, 2, 0, 0},
         3,
         {3, 3, 0, 0},
         2,
         2,
         0,
         0,
         "",
         "",
         "",
         false,
         false},
        {"capture the rabbit, a winner",
         {1, 2, 0, 0},
         3,
         {3, 1, 0, 0},
         0,
         2,
         1,
         1,
         "Ann wins!",
         teamTextColours(1),
         "Strokes : 3/3",
         true,
         true},
        {"purple player 3",
         {1, 2, 4, 0},
         0,
         {1, 1, 6, 0},
         0,
         0,
         3,
         1,
         "Cid wins!",
         teamTextColours(4),
         "Strokes : 6/7",
         true,
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Removed so that a level unlocked by an earlier row cannot make this one look unlocked.
        std::filesystem::remove(saveGameFile);
        // Clears players and settings entity of the previous row. Objects are first taken out and
        // then released, and both must happen before the new ones are created.
        TB2Object::removeAll();
        TB2Object::releaseRemoved();
        // While the box is visible, show refuses and returns 0, so a box left open by the previous
        // row would spoil this one.
        TWinBoxManager::hide();
        settingsEntity();
        // Teams are set before the players are created, so that each player starts out with the
        // right one.
        setTeamTable(c.teams);
        setPlayerName(1, "Ann");
        setPlayerName(2, "Bob");
        setPlayerName(3, "Cid");
        LevelParameters parameters;
        parameters.par = c.par > 0 ? 1 : 0;
        // Set only with par on; the default of 7 must stay for the other rows.
        if (c.par > 0) parameters.parTime = c.par;
        parameters.timeAttack = c.timeMode == 1 ? 1 : 0;
        parameters.timeLimit = c.timeMode == 2 ? 1 : 0;
        parameters.gameType = c.gameMode;
        // The level's own settings, so that unlocking depends only on the result.
        ASSERT_EQ(LevelSettingsFile::saveSettings(folder.file("maps/Meadow/settings.xml"), parameters), 1);
        menuLevelParameters() = parameters;
        TLevel::setGAMEMODE(c.gameMode);
        TLevel::resetTimer();
        int active = 0;
        for (int n = 1; n <= 4; ++n) {
            // An empty slot creates no player, so the count below matches the players that exist.
            if (c.teams[static_cast<std::size_t>(n - 1)] == 0) continue;
            ++active;
            auto golfer = player(n, {100.0f * static_cast<float>(n), 100.0f});
            ASSERT_TRUE(golfer);
        }
        // The par rules treat one player and several differently, so this number decides which of
        // them applies.
        level->activePlayerCount = active;
        // The strokes reach the pads as the game counts them (without the par rules firing).
        for (TPlayerType* p : TPlayerType::playerList().items()) {
            // Strokes are written straight into the player and the pad. Counting them through
            // addPar could end the game before show is called and so decide the row too early.
            p->golfBallHit = c.strokes[static_cast<std::size_t>(p->getNumber() - 1)];
            WindowRegistry::find(
                std::array{"labelPlayerOnePar", "labelPlayerTwoPar", "labelPlayerThreePar",
                           "labelPlayerFourPar"}[static_cast<std::size_t>(p->getNumber() - 1)])
                ->setText(toCeguiString(padText(p->golfBallHit, menuLevelParameters().parTime)));
        }
        // Any text will do, as long as it is not empty: it gives the later check that the timer
        // label has been emptied something to detect.
        WindowRegistry::find("labelTimerUI")->setText("01 : 00 : 00");

        EXPECT_EQ(TWinBoxManager::show(c.winner), c.opened);
        EXPECT_EQ(TWinBoxManager::isVisible(), c.opened);
        EXPECT_EQ(SaveGameFile::isLevelAlreadyUnlocked("Cave"), c.unlocked ? 1 : 0);
        // Rows that open nothing have no texts to compare. Up to here they have proved that the
        // box stays closed and that Cave is still locked.
        if (c.opened == 0) continue;
        EXPECT_EQ(textOf("labelWinBox"), c.headline);
        EXPECT_EQ(upper(propertyOf("labelWinBox", "TextColours")), upper(c.colours));
        EXPECT_EQ(textOf("labelParBox"), c.parLine);
        EXPECT_EQ(textOf("labelTimerUI"), "") << "the HUD timer is emptied";
        // Derived from the headline, so picture, headline and info line are held together: a lost
        // game must not appear on the winner's picture.
        const bool lost = std::string(c.headline) == "Game over";
        EXPECT_EQ(propertyOf("winBoxWnd", "Image"),
                  lost ? TWinBoxManager::kLoseImage : TWinBoxManager::kWinImage);
        EXPECT_EQ(shown("btnNextLevelMenu"), c.nextShown);
        EXPECT_TRUE(shown("btnMainLevelMenu")) << "the home level is playable";
        if (!lost) {
            EXPECT_EQ(textOf("labelInfoWinBox"), "Your result");
        }
    }
}

TEST_F(WinBoxTest, ASecondShowChangesNothingAndTheFirstResultStands) {
    settingsEntity();
    auto golfer = player(1, {100.0f, 100.0f});
    level->activePlayerCount = 1;
    setPlayerName(1, "Ann");
    THud::refreshParGUI(1, 2);
    ASSERT_EQ(TWinBoxManager::show(1), 1);
    const std::string headline = textOf("labelWinBox");
    // With the save file gone, a repeated unlocking would create it again, and that is what the
    // check on the file below would notice.
    std::filesystem::remove(saveGameFile);
    // Both calls return 0, whether they name nobody or the same winner again. A goal reported over
    // several steps therefore cannot replace the first result.
    EXPECT_EQ(TWinBoxManager::show(0), 0);
    EXPECT_EQ(TWinBoxManager::show(1), 0);
    EXPECT_EQ(textOf("labelWinBox"), headline);
    EXPECT_FALSE(platform::fileExists(saveGameFile)) << "no second unlocking";
    TWinBoxManager::hide();
    EXPECT_EQ(TWinBoxManager::isVisible(), 0);
}

TEST_F(WinBoxTest, TheButtonsLoadTheNextAndHomeLevelsOnlyWhenAvailable) {
    CEGUI::WindowEventArgs args(WindowRegistry::find("btnNextLevelMenu"));
    // Calls the handlers directly while the level has no settings entity. Without a target they
    // must do nothing, so no load is noted.
    TWinBoxManager::LoadNextLevel(args);
    TWinBoxManager::LoadHomeLevel(args);
    EXPECT_TRUE(loads.empty()) << "no settings entity";
    settingsEntity();
    // From here on the events are fired at the buttons themselves. This goes through the
    // subscriptions, so it also fails when a handler exists but is not connected.
    WindowRegistry::find("btnNextLevelMenu")->fireEvent(CEGUI::PushButton::EventClicked, args);
    WindowRegistry::find("btnMainLevelMenu")->fireEvent(CEGUI::PushButton::EventClicked, args);
    EXPECT_EQ(loads, (std::vector<std::pair<std::string, int>>{{"Cave", 1}, {"Hub", 1}}))
        << "the buttons' Clicked events are bound";
}

TEST_F(WinBoxTest, TheTimeRunningOutShowsTheFullLimitWithoutMilliseconds) {
    settingsEntity();
    auto golfer = player(1, {100.0f, 100.0f});
    level->activePlayerCount = 1;
    LevelParameters parameters;
    parameters.timeLimit = 1;
    // A limit of two seconds keeps the run short. The box later shows exactly 00 : 02 : 000, even
    // if the last step goes a little past the end.
    parameters.timeMinute = 0;
    parameters.timeSecond = 2;
    menuLevelParameters() = parameters;
    // Connects the level to the box, so that the running timer opens it and not the test.
    levelHooks().showWinBox = [](int winner) { return TWinBoxManager::show(winner); };
    TLevel::resetTimer();
    level->levelTimer->Start();
    // The upper bound lets the test fail at the ASSERT below instead of looping forever if the
    // timer never opens the box.
    for (int i = 0; i < 160 && TWinBoxManager::isVisible() == 0; ++i)
        step();
    ASSERT_EQ(TWinBoxManager::isVisible(), 1) << "the timer's end opened the box";
    // Time running out names no winner, which gives the game-over headline and "..." in place of a
    // stroke count.
    EXPECT_EQ(textOf("labelWinBox"), "Game over");
    EXPECT_EQ(textOf("labelTimerBox"), "Time : 00 : 02 : 000");
    EXPECT_EQ(textOf("labelParBox"), "Strokes : .../7");
    EXPECT_FALSE(SaveGameFile::isLevelAlreadyUnlocked("Cave"));
}

TEST_F(WinBoxTest, TimeLinesOfEachModeAreZeroPadded) {
    struct Case {
        int timeMode;
        float timerValue; ///< time attack: elapsed
        double remaining; ///< time limit: remaining of 2:30
        const char* line;
    };
    // In time attack the value is the elapsed time: 65432 ms is 1 minute, 5 seconds and 432 ms.
    // With a time limit the played time is the limit minus the remainder, so 150000 - 88950 gives
    // 61050, shown as 01 : 01 : 050. The rows with 7 and 42 ms show that milliseconds are filled
    // up to three digits.
    const Case cases[] = {
        {0, 0.0f, 0.0, "No time limit"},
        {1, 65432.0f, 0.0, "Time : 01 : 05 : 432"},
        {1, 65007.0f, 0.0, "Time : 01 : 05 : 007"},
        {1, 42.0f, 0.0, "Time : 00 : 00 : 042"},
        {2, 0.0f, 150000.0 - 61050.0, "Time : 01 : 01 : 050"},
        {2, 0.0f, 150000.0, "Time : 00 : 00 : 000"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        LevelParameters parameters;
        parameters.timeAttack = c.timeMode == 1 ? 1 : 0;
        parameters.timeLimit = c.timeMode == 2 ? 1 : 0;
        // Minutes and seconds of the limit are left alone, so the rows depend on a default limit
        // of 2:30, which is 150000 ms. Changing that default changes the expected lines.
        menuLevelParameters() = parameters;
        // Both timer fields are written in each pass, so neither keeps a value from the row
        // before.
        level->levelTimer->setCurrentValue(c.timerValue);
        level->levelTimer->remainingTime = c.remaining;
        // Fills the panel without going through show, since only the time line is of interest and
        // no game has to end.
        TWinBoxManager::setupWinPanel("4");
        EXPECT_EQ(textOf("labelTimerBox"), c.line);
    }
}

TEST_F(WinBoxTest, PicturesAreMadeAgainWhileTheBoxShowsThemAndAMissingOneIsSkipped) {
    settingsEntity();
    auto golfer = player(1, {100.0f, 100.0f});
    level->activePlayerCount = 1;
    ASSERT_EQ(TWinBoxManager::show(1), 1);
    ASSERT_EQ(propertyOf("winBoxWnd", "Image"), TWinBoxManager::kWinImage);
    // A second start-up of the manager makes both pictures again while the panel shows one.
    TWinBoxManager::Init();
    EXPECT_TRUE(CEGUI::ImageManager::getSingleton().isDefined(TWinBoxManager::kWinImage));
    TWinBoxManager::hide();
    // Without the lose picture the lose panel shows none instead of throwing.
    CEGUI::ImageManager::getSingleton().destroyImageCollection("losePanelIMG", false);
    LevelParameters parameters;
    // With a par of 1 and 5 strokes the only player loses, which leads the box to the picture that
    // was just destroyed.
    parameters.par = 1;
    parameters.parTime = 1;
    menuLevelParameters() = parameters;
    golfer->golfBallHit = 5;
    EXPECT_EQ(TWinBoxManager::show(1), 1);
    // An empty property means that the window has no image. The box still opened, so a picture
    // that is not there costs only the background.
    EXPECT_EQ(propertyOf("winBoxWnd", "Image"), "");
}

TEST_F(WinBoxTest, StrokePadsShowCountsAgainstTheParInTeamColours) {
    setTeamTable({1, 3, 0, 0});
    auto first = player(1, {100.0f, 100.0f});
    auto second = player(2, {200.0f, 100.0f});
    // The 7 is the default par value, as no parameters were set here.
    EXPECT_EQ(textOf("labelPlayerOnePar"), "0/7") << "a player's Init shows 0";
    THud::refreshParGUI(2, 4);
    EXPECT_EQ(textOf("labelPlayerTwoPar"), "4/7");
    // From 4 to 100 the text changes its form: at 100 the count stands alone, without the par
    // part.
    THud::refreshParGUI(2, 100);
    EXPECT_EQ(textOf("labelPlayerTwoPar"), "100");
    THud::refreshParGUI(5, 3); // no such pad: nothing written
    THud::showParInterface(2);
    EXPECT_TRUE(shown("playerOnePadWnd"));
    EXPECT_TRUE(shown("playerTwoPadWnd"));
    EXPECT_FALSE(shown("playerThreePadWnd"));
    // Player 2 is in team 3, so both colours must be those of team 3. Using the player's number
    // instead of the team would give the wrong ones.
    EXPECT_EQ(upper(propertyOf("playerTwoPadWnd", "ImageColours")), upper(teamPadColours(3)));
    EXPECT_EQ(upper(propertyOf("labelPlayerTwoPar", "TextColours")), upper(teamTextColours(3)));
    // A program-wide setting. While it is 0, the call hides pads that were visible a moment ago;
    // it is set back to 1 at the end for the tests that follow.
    drawParInterface = 0;
    THud::showParInterface(2);
    EXPECT_FALSE(shown("playerOnePadWnd"));
    drawParInterface = 1;
}

// Compares two questions about the same strokes. checkPlayerPar tells whether the par ends the
// game as lost: with several players once all have reached it, with a single one only beyond it
// and only when n is 1. checkMaxPlayerPar gives the number of the first player who has reached the
// par, or 0 if there is none.
TEST_F(WinBoxTest, TheParRules) {
    struct Case {
        const char* name;
        int par; ///< 0 off
        int active;
        std::array<int, 2> strokes;
        int n;
        int playerPar;
        int maxPlayer;
    };
    // With par 3 the strokes 3 and 2 give 0 and 1: one player can go on, yet player 1 has reached
    // the par. A single player with exactly 3 strokes is not lost, since the last permitted stroke
    // may still go in; 4 strokes are. With par 5 the strokes 2 and 5 give player 2 as the first at
    // the par.
    const Case cases[] = {
        {"par off", 0, 2, {9, 9}, 0, 0, 0},
        {"two players, both at the par", 3, 2, {3, 3}, 0, 1, 1},
        {"two players, one left", 3, 2, {3, 2}, 0, 0, 1},
        {"two players, n plays no part", 3, 2, {3, 3}, 2, 1, 1},
        {"one player exactly at the par", 3, 1, {3, 0}, 1, 0, 1},
        {"one player beyond the par", 3, 1, {4, 0}, 1, 1, 1},
        {"one player, n is not 1", 3, 1, {4, 0}, 0, 0, 1},
        {"second player first at the par", 5, 2, {2, 5}, 0, 0, 2},
    };
    setTeamTable({1, 2, 0, 0});
    auto first = player(1, {100.0f, 100.0f});
    auto second = player(2, {200.0f, 100.0f});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        LevelParameters parameters;
        parameters.par = c.par > 0 ? 1 : 0;
        if (c.par > 0) parameters.parTime = c.par;
        menuLevelParameters() = parameters;
        // Both player objects exist in all rows. Only this number makes a row count as a game for
        // one or for two.
        level->activePlayerCount = c.active;
        // Written directly, so that no rule fires before the two checks are called.
        first->golfBallHit = c.strokes[0];
        second->golfBallHit = c.strokes[1];
        EXPECT_EQ(THud::checkPlayerPar(c.n), c.playerPar);
        EXPECT_EQ(THud::checkMaxPlayerPar(), c.maxPlayer);
    }
}

TEST_F(WinBoxTest, APadRefreshEndsTheGameByTheParRules) {
    setTeamTable({1, 2, 0, 0});
    auto first = player(1, {100.0f, 100.0f});
    auto second = player(2, {200.0f, 100.0f});
    level->activePlayerCount = 2;
    LevelParameters parameters;
    parameters.par = 1;
    parameters.parTime = 3;
    menuLevelParameters() = parameters;
    // The base fixture collects the reported winners here. Clearing the list first makes sure that
    // only the strokes below count.
    winners.clear();
    // Player 1 has used up all strokes but player 2 has not, so the game goes on. The same call
    // for player 2 then completes the condition and reports 0, for nobody.
    TPlayerType::addPar(1, 3);
    EXPECT_TRUE(winners.empty());
    TPlayerType::addPar(2, 3);
    EXPECT_EQ(winners, std::vector<int>{0}) << "both out of strokes: game over at once";
    winners.clear();
    first->golfBallHit = 0;
    second->golfBallHit = 0;
    // In this mode reaching the par wins instead of losing. Player 2 stands at 4 of 5 after the
    // first call and at 5 after the second, and is then reported as the winner.
    TLevel::setGAMEMODE(TLevel::CAPTURE_THE_RABBIT);
    parameters.parTime = 5;
    // The assignment copies the parameters, so the changed par takes effect only after it is made
    // again.
    menuLevelParameters() = parameters;
    TPlayerType::addPar(2, 4);
    EXPECT_TRUE(winners.empty());
    TPlayerType::addPar(2, 1);
    EXPECT_EQ(winners, std::vector<int>{2}) << "the first to reach the par wins";
}

TEST_F(WinBoxTest, TimerLabelTexts) {
    struct Case {
        int timeMode;
        int state;
        float value;      ///< time attack
        double remaining; ///< time limit
        bool editor;
        const char* text; ///< null: unchanged
        bool visible;
    };
    // The last field is in hundredths and is cut off, not rounded: 65432 ms ends in 43, 99 ms in
    // 09 and 5 ms in 00. Minutes run past 59, so an hour reads 60 : 00 : 00. With no time left, or
    // in the editor, the text is still written but the label is hidden. A stopped timer leaves
    // both alone, and without a time mode the label is just hidden.
    const Case cases[] = {
        {1, TWEEN_PLAYING, 65432.0f, 0.0, false, "01 : 05 : 43", true},
        {1, TWEEN_PLAYING, 3600000.0f, 0.0, false, "60 : 00 : 00", true},
        {2, TWEEN_PLAYING, 0.0f, 50.0, false, "00 : 00 : 05", true},
        {2, TWEEN_PLAYING, 0.0f, 5.0, false, "00 : 00 : 00", true},
        {2, TWEEN_PLAYING, 0.0f, 99.0, false, "00 : 00 : 09", true},
        {2, TWEEN_PLAYING, 0.0f, 0.0, false, "00 : 00 : 00", false},
        {2, TWEEN_PLAYING, 0.0f, 9000.0, true, "00 : 09 : 00", false},
        {2, TWEEN_STOPPED, 0.0f, 4000.0, false, nullptr, true},
        {0, TWEEN_PLAYING, 0.0f, 4000.0, false, nullptr, false},
    };
    CEGUI::Window* label = WindowRegistry::find("labelTimerUI");
    ASSERT_NE(label, nullptr);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text ? c.text : "unchanged");
        // A known text and a visible label before each row, so that "unchanged" can be told from
        // "written again" and a hidden label must come from the refresh.
        label->setText("before");
        label->show();
        LevelParameters parameters;
        parameters.timeAttack = c.timeMode == 1 ? 1 : 0;
        parameters.timeLimit = c.timeMode == 2 ? 1 : 0;
        menuLevelParameters() = parameters;
        entityContext().levelEditorActive = c.editor;
        // The state is set by hand, so the timer does not have to run and the values stay exactly
        // as given in the row.
        level->levelTimer->State = c.state;
        level->levelTimer->setCurrentValue(c.value);
        level->levelTimer->remainingTime = c.remaining;
        THud::refreshTimerGUI();
        EXPECT_EQ(textOf("labelTimerUI"), c.text ? c.text : "before");
        EXPECT_EQ(label->isVisible(), c.visible);
    }
    // The editor flag belongs to a program-wide context and would hide the label in later tests.
    entityContext().levelEditorActive = false;
}

// The game's own connection of the level to the win box, and the lines the level logs.
class WinBoxResultTest : public WinBoxTest {
  protected:
    // Length of the log at the last mark. The log keeps growing over the whole run, so only what
    // follows this offset belongs to the test.
    std::size_t logStart = 0;

    void SetUp() override {
        WinBoxTest::SetUp();
        connectProgression();
        // Lets the level ask whether the result is already on screen.
        levelHooks().winBoxVisible = [] { return TWinBoxManager::isVisible() != 0; };
        settingsEntity();
        LevelParameters parameters;
        // One player with a par of 5, shared by both tests below: the fifth stroke still counts as
        // within the limit, the sixth is past it.
        parameters.par = 1;
        parameters.parTime = 5;
        menuLevelParameters() = parameters;
        level->activePlayerCount = 1;
        // Comes last, so that lines written during the set-up are not taken for results.
        markLog();
    }

    /// From now on `logged` reads what the log receives.
    void markLog() { logStart = TempFolder::read(guiTestLogFile()).size(); }
    std::string logged() const { return TempFolder::read(guiTestLogFile()).substr(logStart); }
};

// The two rows sit on either side of the limit and use the same calls: 5 strokes of 5 are a win, 6
// a game over. The log must agree with the headline, so the wording of the opposite result must
// not appear.
TEST_F(WinBoxResultTest, AHoleSunkPastTheParIsLoggedAsAGameOver) {
    const struct {
        int strokes;
        const char* headline;
        const char* logged;
        const char* notLogged;
    } cases[] = {{5, "Player 1 wins", "Level Meadow won by player 1", "game over"},
                 {6, "Game over", "Level Meadow lost: game over (player 1)", "won by"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.strokes);
        // Both the open box and the winner already logged would keep the second row from being
        // reported, so each is reset.
        TWinBoxManager::hide();
        level->loggedWinner = 0;
        markLog();
        auto golfer = player(1, {100.0f, 100.0f});
        setPlayerName(1, "Player 1");
        TPlayerType::addPar(1, c.strokes);
        TLevel::gameWin(1); // the ball in the hole, shot by player 1
        // The ball lies in the hole for more than one step, so the win is reported repeatedly. It
        // must still give one log line.
        TLevel::gameWin(1); // and at the next step again
        // Compares only the beginning, so what follows the name and verb in the headline is left
        // open.
        EXPECT_EQ(textOf("labelWinBox").rfind(c.headline, 0), 0u) << textOf("labelWinBox");
        const std::string log = logged();
        const auto at = log.find(c.logged);
        EXPECT_NE(at, std::string::npos) << log;
        // Searches behind the first hit. If there was none, the position wraps to 0 and this check
        // passes, while the one before it has already reported the failure.
        EXPECT_EQ(log.find(c.logged, at + 1), std::string::npos) << "once";
        EXPECT_EQ(log.find(c.notLogged), std::string::npos) << log;
        // The golfer is taken out of the world, so that the next row can create player 1 anew.
        golfer->Remove();
        step();
    }
}

TEST_F(WinBoxResultTest, PenaltyStrokesPastTheLimitEndTheHoleAsAGameOver) {
    auto golfer = player(1, {100.0f, 300.0f});
    auto rolling = ball({300.0f, 300.0f});
    // Putting the ball back costs one stroke, so press is also the expected count. Five are
    // allowed by the par; the sixth must open the box although no ball ever reached the hole.
    for (int press = 1; press <= 6; ++press) {
        SCOPED_TRACE(press);
        ASSERT_EQ(TLevel::respawnGolfBall(), 1) << "F1 puts the ball back";
        EXPECT_EQ(golfer->golfBallHit, press);
        // Waits for the spawn delay converted into steps, plus two to spare, so that the ball is
        // back in play before the next press.
        step(rolling->spawnDelay.Get() / players_test::STEP_MS + 2); // the ball is back
        EXPECT_EQ(TWinBoxManager::isVisible(), press > 5 ? 1 : 0) << "within the limit play goes on";
    }
    EXPECT_EQ(textOf("labelWinBox"), "Game over");
    EXPECT_FALSE(shown("btnNextLevelMenu"));
    EXPECT_FALSE(SaveGameFile::isLevelAlreadyUnlocked("Cave"));
    EXPECT_NE(logged().find("Level Meadow lost: game over (player 1)"), std::string::npos) << logged();
    // Nothing more counts once the hole has ended.
    TLevel::respawnGolfBall();
    EXPECT_EQ(golfer->golfBallHit, 6);
}

} // namespace
