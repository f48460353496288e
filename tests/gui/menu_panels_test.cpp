// The menu on CEGUI's Null renderer, built from the game's layouts by TMenu::Init: panel
// switching, the sub menu borrowing the level panel, the level list from a fixture maps/
// folder, level parameters, teams, key capture, the configuration panel's round trip through
// config.xml, thumbnails and the about panel's links.

#include "gui_environment.hpp"

#include "entities/level_parameters.hpp"
#include "entities/team_table.hpp"
#include "entities/tweens/tween.hpp"
#include "menus/menu.hpp"
#include "platform/gfx/window.hpp"
#include "entities/properties/audio_property.hpp"
#include "menus/menu_hooks.hpp"
#include "menus/menu_rules.hpp"
#include "platform/gfx/pixmap.hpp"
#include "platform/web_address.hpp"
#include "shell/core/program_settings.hpp"
#include "shell/files/xml_manager.hpp"
#include "shell/gui/cegui_text.hpp"
#include "shell/gui/window_registry.hpp"
#include "shell/i18n/localisation.hpp"
#include "shell/input/input_tables.hpp"
#include "support/temp_folder.hpp"

#include <CEGUI/CEGUI.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

const std::string kLayouts = std::string(KELVORAN_SOURCE_DIR) + "/data/layouts/";

// Returns null both when the name is unknown and when the window is of another type, since the
// cast fails in either case. EXPECT is used because ASSERT needs a void function, so the test runs
// on after a failure and a caller that uses the result at once relies on the window being there.
template <class T> T* find(const std::string& name) {
    T* w = dynamic_cast<T*>(WindowRegistry::find(name));
    EXPECT_NE(w, nullptr) << name;
    return w;
}

// Fires the clicked event straight at the button's subscribers, with no mouse position, so it also
// works on a button that is hidden or covered. The ASSERT leaves only this helper, and the calling
// test continues.
void click(const std::string& name) {
    CEGUI::Window* w = WindowRegistry::find(name);
    ASSERT_NE(w, nullptr) << name;
    CEGUI::WindowEventArgs args(w);
    w->fireEvent(CEGUI::PushButton::EventClicked, args, CEGUI::PushButton::EventNamespace);
}

// An absent window gives a marker text instead of a null access, so the comparison in the test
// fails with a readable message.
std::string textOf(const std::string& name) {
    CEGUI::Window* w = WindowRegistry::find(name);
    return w ? fromCeguiString(w->getText()) : std::string("<missing>");
}

std::string imageOf(const std::string& name) {
    CEGUI::Window* w = WindowRegistry::find(name);
    return w ? fromCeguiString(w->getProperty("Image")) : std::string("<missing>");
}

// Fills pitch times height rather than width times height, so padding at the end of a row is
// covered too. The tests tell thumbnails apart by size, so the single flat value is enough.
void writePng(const std::string& path, int width, int height) {
    platform::Pixmap pixmap(width, height);
    std::fill(pixmap.pixels(), pixmap.pixels() + pixmap.pitch() * height, static_cast<std::uint8_t>(200));
    ASSERT_TRUE(pixmap.savePng(path, false));
}

// Gives each test a freshly built menu and takes it down again. The menu works on globals
// (folders, level parameters, team table, hooks), so SetUp points them at a temporary folder and
// resets them before the menu is created, and TearDown puts them back. Tests then drive the
// widgets or call TMenu directly and read the same globals to see what reached the game.
class MenuPanels : public ::testing::Test {
  protected:
    void SetUp() override {
        useGameLayoutsAndLanguage();
        // Kept because TMenu::Init puts the menu's own sheet in place as the root, and TearDown
        // has to give the context its former root back.
        testRoot = &guiRoot();
        // The team pictures of the menu's image set.
        CEGUI::ImageManager& images = CEGUI::ImageManager::getSingleton();
        for (const char* colour : {"Red", "Blue", "Green", "Purple"})
            for (const char* greyed : {"", "Greyed"}) {
                // Four colours with and without the suffix give eight names, such as
                // MenuLook/PlayerRedGreyed. The images outlive a single test, and creating a name
                // a second time would throw, hence the check.
                const CEGUI::String name = toCeguiString(std::string("MenuLook/Player") + colour + greyed);
                if (!images.isDefined(name)) images.create("BasicImage", name);
            }
        // A fixture maps/ folder and program folder.
        savedMaps = mapsDir;
        savedImagesets = imagesetsFolder;
        savedConfig = configFile;
        savedSaveGame = saveGameFile;
        // From here to the hooks everything must be in place before the menu is built, since
        // building the pages fills the level list from this folder.
        mapsDir = program.file("maps") + "/";
        imagesetsFolder = program.file("imagesets") + "/";
        configFile = program.file("config.xml");
        saveGameFile = program.file("savegame.xml");
        fs::create_directories(program.path() / "imagesets");
        // Kelvoran is the title level, which the list leaves out, so these four folders give three
        // entries.
        for (const char* name : {"Kelvoran", "Alpha", "Bravo", "Locked Multiplayer"}) {
            fs::create_directories(program.path() / "maps" / name);
            writeTextFile(program.file(std::string("maps/") + name + "/entities.xml"), "<Entities/>");
        }
        // Overwrites the empty entities file the loop has just written for this level. The lock is
        // read from the level's own entities, not from a separate settings file.
        writeTextFile(program.file("maps/Locked Multiplayer/entities.xml"),
                      "<Entities><LevelSettings><lockThisLevel>1</lockThisLevel></LevelSettings></Entities>");
        // Bravo is the only fixture level with a settings file. Its values differ from the
        // parameters in force after start-up, so a test can see that they were really loaded.
        writeTextFile(program.file("maps/Bravo/settings.xml"),
                      "<Settings><golfBallType>3</golfBallType><par>1</par><parTime>4</parTime>"
                      "<timeLimit>1</timeLimit></Settings>");
        menuLevelParameters() = LevelParameters{};
        resetTeamTable();
        started.clear();
        // Starting a level only records its name here. The hook holds a pointer to this fixture,
        // so it must not outlive the test, and TearDown clears it.
        menuHooks().fadeOutLevel = [this](const std::string& name) { started.push_back(name); };
        // The configuration file is written as the application does.
        menuHooks().saveConfiguration = [](const std::string& path) { TXMLManager::saveConfiguration(path); };
        TMenu::Create();
        TMenu::Init();
        // A failure here skips the test body but TearDown still runs, which is why TearDown checks
        // the sheet for null.
        ASSERT_NE(TMenu::sheet(), nullptr);
        // Built as the menu's first opening builds them.
        TMenu::buildPages();
    }

    void TearDown() override {
        // Fetched before the instance is deleted, because the sheet is reached through TMenu and
        // is destroyed separately below.
        CEGUI::Window* sheet = TMenu::sheet();
        delete TMenu::ExistingInstance();
        // The old root goes back first, so the context no longer shows the sheet when it is
        // destroyed together with its child windows.
        CEGUI::System::getSingleton().getDefaultGUIContext().setRootWindow(testRoot);
        if (sheet && sheet != testRoot) CEGUI::WindowManager::getSingleton().destroyWindow(sheet);
        // Fades started by a test are dropped unfinished, so none of them runs on into the next
        // test with windows that are gone.
        TTween::removeAll();
        clearTestWindows();
        // Both resets drop callbacks that capture test objects: the level hook holds the fixture,
        // and the address opener of the links test holds a local vector by reference.
        menuHooks() = MenuHooks{};
        platform::setWebAddressOpener({});
        mapsDir = savedMaps;
        imagesetsFolder = savedImagesets;
        configFile = savedConfig;
        saveGameFile = savedSaveGame;
        menuLevelParameters() = LevelParameters{};
        resetTeamTable();
    }

    // Sorted by name, so a test does not depend on the order in which the folder was read.
    std::vector<std::string> listedLevels() {
        std::vector<std::string> names;
        auto* list = find<CEGUI::Listbox>("listboxLevelSelection");
        if (!list) return names;
        for (std::size_t i = 0; i < list->getItemCount(); ++i)
            names.push_back(fromCeguiString(list->getListboxItemFromIndex(i)->getText()));
        std::sort(names.begin(), names.end());
        return names;
    }

    // Changing the selection state fires the list's selection event, and through it the menu loads
    // the level's settings as it would after a mouse click. A name that is not in the list leaves
    // the selection as it was.
    void select(const std::string& level) {
        auto* list = find<CEGUI::Listbox>("listboxLevelSelection");
        for (std::size_t i = 0; i < list->getItemCount(); ++i)
            if (fromCeguiString(list->getListboxItemFromIndex(i)->getText()) == level)
                list->setItemSelectState(i, true);
    }

    // Stands in for the program folder: maps, image sets, config.xml and savegame.xml are all
    // looked up in here during a test.
    TempFolder program;
    CEGUI::Window* testRoot = nullptr;
    std::string savedMaps, savedImagesets, savedConfig, savedSaveGame;
    // Names of the levels the menu asked to start, in order, filled by the fadeOutLevel hook.
    std::vector<std::string> started;
};

TEST_F(MenuPanels, ThePanelsAreBuiltWhenFirstNeededShowingTheStateInForce) {
    // The menu as start-up leaves it: no panel yet.
    CEGUI::Window* oldSheet = TMenu::sheet();
    // SetUp has already built the pages, so the menu is taken down in the same order as in
    // TearDown and created again without buildPages.
    delete TMenu::ExistingInstance();
    CEGUI::System::getSingleton().getDefaultGUIContext().setRootWindow(testRoot);
    CEGUI::WindowManager::getSingleton().destroyWindow(oldSheet);
    // Volume and name drawing are process-wide and not covered by TearDown, so this test saves
    // them and puts them back itself.
    const float savedVolume = T_Audio::GetMasterVolume();
    const int savedDrawPlayerName = drawPlayerName;
    T_Audio::SetMasterVolume(0.4f);
    drawPlayerName = 0;
    // French is chosen before Init, so the names and captions checked below show that the language
    // in force was used and not the English of the other tests.
    SetCurrentLocale("fr");
    TMenu::Create();
    TMenu::Init();
    EXPECT_FALSE(TMenu::arePagesBuilt());
    for (const char* panel : {"playerSelectionPanel", "configSelectionPanel", "levelSelectionPanel", "AboutPanel"})
        EXPECT_EQ(WindowRegistry::find(panel), nullptr) << panel;
    // What gameplay reads is there without them.
    EXPECT_EQ(playerName(1), GetLocaleText("editBoxNamePlayerOne", "fr"));
    EXPECT_EQ(menuLevelParameters().parTime, 7);
    EXPECT_EQ(menuLevelParameters().timeSecond, 30);
    EXPECT_FLOAT_EQ(TMenu::masterVolumeSetting(), 0.4f);
    // State changed before the panels exist: a level's settings, a name.
    LevelParameters level;
    // These values arrive while no widget exists to hold them. They must be kept and put into the
    // widgets when the pages are built, without the filling of the lists overwriting them.
    level.par = 1;
    level.parTime = 12;
    level.golfBallType = 3;
    level.timeAttack = 1;
    TMenu::showLevelParameters(level);
    setPlayerName(2, "Zoe");

    // The first opening builds the pages. From here on the same settings are read back through the
    // widgets.
    TMenu::openMenuWnd();
    EXPECT_TRUE(TMenu::arePagesBuilt());
    CEGUI::Window* playerPanel = WindowRegistry::find("playerSelectionPanel");
    ASSERT_NE(playerPanel, nullptr);
    EXPECT_EQ(textOf("editBoxNamePlayerTwo"), "Zoe");
    EXPECT_EQ(textOf("editBoxNamePlayerOne"), GetLocaleText("editBoxNamePlayerOne", "fr"));
    EXPECT_TRUE(find<CEGUI::ToggleButton>("chkParMenu")->isSelected());
    EXPECT_TRUE(find<CEGUI::ToggleButton>("radTimeAttackMenu")->isSelected());
    EXPECT_EQ(textOf("spnParMenu"), "12");
    EXPECT_EQ(find<CEGUI::Combobox>("cmboxGolfBallTypeSelection")->getSelectedItem()->getID(), 3u);
    EXPECT_EQ(menuLevelParameters().golfBallType, 3) << "filling the lists keeps the parameters in force";
    EXPECT_FLOAT_EQ(find<CEGUI::Slider>("sliderVolumeConfig")->getCurrentValue(), 0.4f);
    EXPECT_FALSE(find<CEGUI::ToggleButton>("chkDrawPlayerNameConfig")->isSelected());
    for (const char* caption : {"labelConfigSelection", "chkParMenu", "labelPlayerSelection", "btnAboutClose"})
        EXPECT_EQ(textOf(caption), GetLocaleText(caption, "fr")) << caption;

    // The panels' events work, each subscribed once; later needs build nothing again.
    find<CEGUI::ToggleButton>("chkParMenu")->setSelected(false);
    EXPECT_EQ(menuLevelParameters().par, 0);
    // The click takes player two to team 2, and the one after the repeated openings takes it to 3.
    // If the later openings had subscribed the handler again, one click would call it more than
    // once.
    click("btnUpPadPlayerTwo");
    EXPECT_EQ(teamTable(), (TeamTable{1, 2, 0, 0}));
    TMenu::switchAboutPanel();
    TMenu::openSubMenuWnd();
    TMenu::buildPages();
    // Compares window pointers, so a panel destroyed and built anew under the same name would not
    // pass for the first one.
    EXPECT_EQ(WindowRegistry::find("playerSelectionPanel"), playerPanel);
    click("btnUpPadPlayerTwo");
    EXPECT_EQ(teamTable(), (TeamTable{1, 3, 0, 0}));

    T_Audio::SetMasterVolume(savedVolume);
    drawPlayerName = savedDrawPlayerName;
    SetCurrentLocale("en");
}

// Selecting one radio button deselects the rest of its group, and the menu answers by swapping the
// visible panel. The new panel is visible at once but transparent, and updateMenuSelection stands
// for the end of the fade.
TEST_F(MenuPanels, TheRadioButtonsShowOnePanelAtATime) {
    CEGUI::Window* players = WindowRegistry::find("playerSelectionPanel");
    CEGUI::Window* config = WindowRegistry::find("configSelectionPanel");
    CEGUI::Window* levels = WindowRegistry::find("levelSelectionPanel");
    ASSERT_TRUE(players && config && levels);
    EXPECT_TRUE(players->isVisible());
    EXPECT_FALSE(config->isVisible());
    EXPECT_FALSE(levels->isVisible());

    find<CEGUI::RadioButton>("btnConfigMenu")->setSelected(true);
    EXPECT_TRUE(config->isVisible());
    EXPECT_FALSE(players->isVisible());
    EXPECT_FLOAT_EQ(config->getAlpha(), 0.0f) << "the new panel fades in from 0";
    // The caption of the chosen tab is 28 pixels high and the others 23, so the player caption has
    // to shrink when the configuration tab takes over.
    EXPECT_FLOAT_EQ(WindowRegistry::find("labelConfigMenu")->getHeight().d_offset, 28.0f);
    EXPECT_FLOAT_EQ(WindowRegistry::find("labelPlayerMenu")->getHeight().d_offset, 23.0f);

    // Called directly because the test runs no frames that would carry the fade to its end.
    TMenu::updateMenuSelection();
    EXPECT_FLOAT_EQ(config->getAlpha(), 1.0f);
    find<CEGUI::RadioButton>("btnLevelMenu")->setSelected(true);
    EXPECT_TRUE(levels->isVisible());
    EXPECT_FALSE(config->isVisible());
}

TEST_F(MenuPanels, EscapeOpensTheMenuAndTheSubMenuBorrowsTheLevelPanelUntilTheMenuOpensAgain) {
    CEGUI::Window* menuWnd = WindowRegistry::find("menuWnd");
    CEGUI::Window* levels = WindowRegistry::find("levelSelectionPanel");
    CEGUI::Window* subMenu = WindowRegistry::find("subMenuWnd");
    ASSERT_TRUE(menuWnd && levels && subMenu);
    EXPECT_FALSE(menuWnd->isVisible());
    TMenu::switchMenu();
    EXPECT_TRUE(menuWnd->isVisible());

    // The end of the menu's fade is invoked by hand. Until it runs the menu window still counts as
    // visible, and the later check that Escape leaves it closed would mean nothing.
    TMenu::GetInstance()->deactivateMenuWnd();
    TMenu::openSubMenuWnd();
    // There is only one level panel. The sub menu takes it as its child, hides the list in it and
    // moves the preview, so all three changes have to be undone when the main menu opens.
    EXPECT_EQ(levels->getParent(), subMenu);
    EXPECT_FALSE(WindowRegistry::find("listboxLevelSelection")->isVisible());
    // The four pairs are left, top, right and bottom as scale and offset. The preview keeps its
    // 160 by 120 pixels (260 - 100 and 162 - 42) and only moves, from left edge 12 in the menu to
    // 100 here.
    EXPECT_EQ(fromCeguiString(WindowRegistry::find("imgPreviewLevelSelection")->getProperty("Area")),
              "{{0,100},{0,42},{0,260},{0,162}}");
    EXPECT_TRUE(TMenu::isSubMenuVisible());

    // Escape with the sub menu open closes only the sub menu (its fade ends hidden).
    TMenu::switchMenu();
    EXPECT_FALSE(menuWnd->isVisible());
    TMenu::GetInstance()->deactivateSubMenuWnd();
    EXPECT_FALSE(TMenu::isSubMenuVisible());

    // Opening the main menu is what brings the panel back. Closing the sub menu alone has not been
    // asked to do so.
    TMenu::openMenuWnd();
    EXPECT_EQ(levels->getParent(), menuWnd);
    EXPECT_TRUE(WindowRegistry::find("listboxLevelSelection")->isVisible());
    EXPECT_EQ(fromCeguiString(WindowRegistry::find("imgPreviewLevelSelection")->getProperty("Area")),
              "{{0,12},{0,42},{0,172},{0,162}}");
}

// The title level has a folder like the others, so its absence here shows that it is left out by
// name and not for want of a file.
TEST_F(MenuPanels, TheLevelListShowsTheFixtureLevelsInTheirColoursWithoutTheTitleLevel) {
    EXPECT_EQ(listedLevels(), (std::vector<std::string>{"Alpha", "Bravo", "Locked Multiplayer"}));
    auto* list = find<CEGUI::Listbox>("listboxLevelSelection");
    for (std::size_t i = 0; i < list->getItemCount(); ++i) {
        auto* item = static_cast<CEGUI::ListboxTextItem*>(list->getListboxItemFromIndex(i));
        // One corner is enough to judge an entry, as the test takes its text to be one colour.
        const CEGUI::Colour text = item->getTextColours().d_top_left;
        if (fromCeguiString(item->getText()) == "Locked Multiplayer") {
            // The locked red, lifted just enough to read on the dark list: still a red.
            EXPECT_GT(text.getRed(), 0.6f);
            EXPECT_GT(text.getRed(), text.getGreen() + 0.2f);
            EXPECT_FLOAT_EQ(text.getGreen(), text.getBlue());
        } else {
            EXPECT_FLOAT_EQ(text.getRed(), 1.0f) << "plain entries are white on the dark list";
            EXPECT_FLOAT_EQ(text.getGreen(), 1.0f);
        }
    }
}

TEST_F(MenuPanels, StartingTakesTheSelectedOrTheFirstLevelAndNeverALockedOne) {
    // With nothing selected the first entry counts. Its place depends on the folder order, so the
    // expected number of starts is worked out from the name found there: none if it is the locked
    // level, otherwise one.
    TMenu::startSelectedLevel();
    auto* list = find<CEGUI::Listbox>("listboxLevelSelection");
    const std::string first = fromCeguiString(list->getListboxItemFromIndex(0)->getText());
    ASSERT_EQ(started.size(), first == "Locked Multiplayer" ? 0u : 1u);
    started.clear();
    select("Bravo");
    TMenu::startSelectedLevel();
    EXPECT_EQ(started, std::vector<std::string>{"Bravo"});
    started.clear();
    // Cleared first so that the locked level is the only selection, whether or not the list allows
    // several at once.
    list->clearAllSelections();
    select("Locked Multiplayer");
    TMenu::startSelectedLevel();
    EXPECT_TRUE(started.empty());
}

TEST_F(MenuPanels, SelectingALevelLoadsItsSettingsIntoTheWidgetsAndTheParameters) {
    select("Bravo");
    // A reference to the parameters in force, not a copy, so the checks read what the selection
    // has just written.
    const LevelParameters& p = menuLevelParameters();
    EXPECT_EQ(p.golfBallType, 3);
    EXPECT_EQ(p.par, 1);
    EXPECT_EQ(p.parTime, 4);
    EXPECT_EQ(p.timeLimit, 1);
    // The widgets are read back into a whole set and compared, so a field that reached the
    // parameters but not its widget is noticed, even one not named here.
    EXPECT_EQ(TMenu::widgetLevelParameters(), p);
    EXPECT_TRUE(find<CEGUI::ToggleButton>("chkParMenu")->isSelected());
    EXPECT_TRUE(find<CEGUI::RadioButton>("radTimeLimitMenu")->isSelected());
    EXPECT_FALSE(find<CEGUI::RadioButton>("radTimeUnlimitedMenu")->isSelected());
    EXPECT_EQ(textOf("cmboxGolfBallTypeSelection"), GetLocaleText("deathBall", ""));
    EXPECT_FALSE(WindowRegistry::find("labelUnlockingLevelMessage")->isVisible())
        << "a file is no user change";
}

TEST_F(MenuPanels, AParameterChangedByTheUserReachesGameplayAndShowsTheMessage) {
    // Setting the state from code fires the same event as a user's click. The menu tells the two
    // apart by whether it is itself loading a level, and so the message appears here but not after
    // a selection.
    find<CEGUI::ToggleButton>("chkNoGravityMenu")->setSelected(true);
    EXPECT_EQ(menuLevelParameters().noGravity, 1);
    EXPECT_TRUE(WindowRegistry::find("labelUnlockingLevelMessage")->isVisible());
    // The time modes share one radio group, so turning time attack on has to leave the time limit
    // at 0.
    find<CEGUI::RadioButton>("radTimeAttackMenu")->setSelected(true);
    EXPECT_EQ(menuLevelParameters().timeAttack, 1);
    EXPECT_EQ(menuLevelParameters().timeLimit, 0);
    WindowRegistry::find("spnParMenu")->setText("12");
    EXPECT_EQ(menuLevelParameters().parTime, 12);
    // Too large a value is cut to the nearest end and not refused: 150 becomes 99, rather than
    // leaving the 12 from before.
    WindowRegistry::find("spnParMenu")->setText("150");
    EXPECT_EQ(menuLevelParameters().parTime, 99) << "kept within the field's range";
}

TEST_F(MenuPanels, ComboIndicesOutOfRangeSelectNothing) {
    LevelParameters p;
    // One index lies past the end of its list and the other below zero, so both ends of the range
    // check are tried. With no item selected, the widget reads back as 0 and not as the 9 put in.
    p.golfBallType = 9;
    p.gameType = -2;
    EXPECT_NO_THROW(TMenu::showLevelParameters(p));
    EXPECT_EQ(find<CEGUI::Combobox>("cmboxGolfBallTypeSelection")->getSelectedItem(), nullptr);
    EXPECT_EQ(find<CEGUI::Combobox>("cmboxGameTypeSelection")->getSelectedItem(), nullptr);
    EXPECT_EQ(TMenu::widgetLevelParameters().golfBallType, 0);

    // Controller type and aim axes come from config.xml.
    controlType[0] = 9;
    EXPECT_NO_THROW(TMenu::setupController(0));
    EXPECT_EQ(find<CEGUI::Combobox>("cmboxControllerType")->getSelectedItem(), nullptr);
    controlType[0] = 1;
    // The vertical axis is out of range and the horizontal one is not. Each box is checked by
    // itself, so the bad value leaves its own box empty while the good one still selects item 2.
    joyAimVertical[0] = 12;
    joyAimHorizontal[0] = 2;
    EXPECT_NO_THROW(TMenu::setupController(0));
    EXPECT_EQ(find<CEGUI::Combobox>("cmboxAimVertical")->getSelectedItem(), nullptr);
    ASSERT_NE(find<CEGUI::Combobox>("cmboxAimHorizontal")->getSelectedItem(), nullptr);
    EXPECT_EQ(find<CEGUI::Combobox>("cmboxAimHorizontal")->getSelectedItem()->getID(), 2u);
    // The controller types are a global that TearDown leaves alone, so the keyboard and mouse type
    // goes back in for the tests that follow.
    controlType[0] = 5;
}

// Player one cannot be stepped below team 1, while player two can go down to 0. A player at 0 gets
// the greyed picture, so the table and the image have to change together on each click.
TEST_F(MenuPanels, TeamButtonsStepTheTableAndThePictures) {
    EXPECT_EQ(imageOf("imgPlayerOne"), "MenuLook/PlayerRed");
    EXPECT_EQ(imageOf("imgPlayerTwo"), "MenuLook/PlayerBlueGreyed");
    click("btnUpPadPlayerTwo");
    EXPECT_EQ(teamTable(), (TeamTable{1, 2, 0, 0}));
    EXPECT_EQ(imageOf("imgPlayerTwo"), "MenuLook/PlayerBlue");
    click("btnDownPadPlayerOne");
    EXPECT_EQ(teamTable(), (TeamTable{1, 2, 0, 0}));
    click("btnDownPadPlayerTwo");
    click("btnDownPadPlayerTwo");
    EXPECT_EQ(teamTable(), (TeamTable{1, 0, 0, 0}));
    EXPECT_EQ(imageOf("imgPlayerTwo"), "MenuLook/PlayerBlueGreyed");
}

TEST_F(MenuPanels, KeyboardAndMouseHidesTheThirdActionButton) {
    // The array is counted from 0, so this is the second player. setupController remembers the
    // index, arranges the window for the type and makes it modal.
    controlType[1] = 5;
    TMenu::setupController(1);
    EXPECT_EQ(TMenu::controllerPlayer(), 1);
    EXPECT_FALSE(WindowRegistry::find("btnController3")->isVisible());
    EXPECT_TRUE(WindowRegistry::find("chkSwapMouseButtons")->isVisible());
    EXPECT_TRUE(WindowRegistry::find("controllerSelectionWnd")->getModalState());
    // Arranges the open window for another type without changing the stored one. Each call must
    // show again what the former type hid, as the third button does here.
    TMenu::arrangeControllerWindow(0);
    EXPECT_TRUE(WindowRegistry::find("btnController3")->isVisible());
    EXPECT_FALSE(WindowRegistry::find("chkSwapMouseButtons")->isVisible());
    EXPECT_FALSE(WindowRegistry::find("cmboxAimVertical")->isVisible());
    TMenu::arrangeControllerWindow(2);
    EXPECT_TRUE(WindowRegistry::find("cmboxAimVertical")->isVisible());
    EXPECT_FALSE(WindowRegistry::find("btnUpTouch")->isVisible());
}

TEST_F(MenuPanels, ACapturedKeyIsStoredShownAndWrittenARefusedOneIsNot) {
    // Storing a key writes the configuration, so a complete file is put in place first and its
    // text can be searched afterwards.
    ASSERT_TRUE(createDefaultConfiguration(configFile));
    TMenu::setupController(0);
    // Taken before the attempts, so a refused key can be shown to leave the binding untouched. It
    // also goes back in at the end, since the bindings are global.
    const int before = inputUp[0][kKeyColumn];
    for (int refused : {27, 19, 222}) {
        EXPECT_FALSE(TMenu::storeCapturedKey(0, refused, "btnUpTouch"));
        EXPECT_EQ(inputUp[0][kKeyColumn], before);
        EXPECT_EQ(textOf("labelInfoController"), GetLocaleText("cancelKey", ""));
    }
    // Code 87 is accepted, and one call has to change four things: the table, the button's
    // caption, the information label and the file.
    EXPECT_TRUE(TMenu::storeCapturedKey(0, 87, "btnUpTouch"));
    EXPECT_EQ(inputUp[0][kKeyColumn], 87);
    EXPECT_EQ(textOf("btnUpTouch"), "W");
    EXPECT_EQ(textOf("labelInfoController"), GetLocaleText("keySet", ""));
    EXPECT_NE(readTextFile(configFile).find("up=\"87\""), std::string::npos) << readTextFile(configFile);
    inputUp[0][kKeyColumn] = before;
}

TEST_F(MenuPanels, TheConfigurationPanelRoundTripsThroughConfigXml) {
    ASSERT_TRUE(createDefaultConfiguration(configFile));
    // The three switches are set by hand so that the first setup must copy them from the globals
    // to the check boxes.
    waterCaustic = 0;
    drawPlayerName = 1;
    golfBallCompass = 0;
    TMenu::defaultConfigurationSetup();
    EXPECT_FALSE(find<CEGUI::ToggleButton>("chkWaterCausticConfig")->isSelected());
    EXPECT_TRUE(find<CEGUI::ToggleButton>("chkDrawPlayerNameConfig")->isSelected());

    // Each change goes from the check box to its global and from there into config.xml, with no
    // separate save step. All three are turned to the opposite of what was set above.
    find<CEGUI::ToggleButton>("chkWaterCausticConfig")->setSelected(true);
    find<CEGUI::ToggleButton>("chkDrawPlayerNameConfig")->setSelected(false);
    find<CEGUI::ToggleButton>("chkGolfBallCompassConfig")->setSelected(true);
    EXPECT_EQ(waterCaustic, 1);
    EXPECT_EQ(drawPlayerName, 0);
    const std::string saved = readTextFile(configFile);
    EXPECT_NE(saved.find("waterCaustic=\"1\""), std::string::npos) << saved;
    EXPECT_NE(saved.find("drawPlayerName=\"0\""), std::string::npos) << saved;

    // The globals go back to their old values in memory only. The new values can then reach the
    // check boxes by one way alone, through the file.
    waterCaustic = 0;
    drawPlayerName = 1;
    golfBallCompass = 0;
    TXMLManager::loadConfiguration(configFile);
    TMenu::defaultConfigurationSetup();
    EXPECT_TRUE(find<CEGUI::ToggleButton>("chkWaterCausticConfig")->isSelected());
    EXPECT_FALSE(find<CEGUI::ToggleButton>("chkDrawPlayerNameConfig")->isSelected());
    EXPECT_TRUE(find<CEGUI::ToggleButton>("chkGolfBallCompassConfig")->isSelected());
}

TEST_F(MenuPanels, TheResolutionListStartsWithAnUnlistedSizeAndTheLanguagesFollowTheFile) {
    TMenu::defaultConfigurationSetup();
    auto* sizes = find<CEGUI::Combobox>("cmboxResolutionConfig");
    // The sizes this desktop offers (all of them when the test has none) follow the size that
    // opened.
    const platform::DisplayMode desktop = platform::desktopMode();
    // Asked for with the real desktop size, so the expected count fits whatever machine runs the
    // test.
    const std::vector<std::string> offered = TMenu::offeredResolutions(desktop.width, desktop.height);
    ASSERT_FALSE(offered.empty());
    // The size in force heads the list when it is not among those offered, which gives one entry
    // more. Without graphics that size is 0 x 0.
    ASSERT_EQ(sizes->getItemCount(), offered.size() + 1) << "no graphics: 0 x 0 is not in the list";
    EXPECT_EQ(fromCeguiString(sizes->getListboxItemFromIndex(0)->getText()), "0 x 0");
    EXPECT_EQ(fromCeguiString(sizes->getListboxItemFromIndex(1)->getText()), offered.front());
    EXPECT_EQ(textOf("cmboxResolutionConfig"), "0 x 0");
    auto* languages = find<CEGUI::Combobox>("cmboxLanguageConfig");
    EXPECT_EQ(languages->getItemCount(), GetLocales().size());
    ASSERT_NE(languages->getSelectedItem(), nullptr);
    EXPECT_EQ(fromCeguiString(languages->getSelectedItem()->getText()), GetLanguageName("en", 0));
}

TEST_F(MenuPanels, DefaultPlayerNamesFollowTheLanguageAndTypedOnesStay) {
    const std::string startLocale = GetCurrentLocale();
    TMenu::defaultConfigurationSetup();
    auto* two = find<CEGUI::Editbox>("editBoxNamePlayerTwo");
    // Changing the text fires the box's event, which stores the name. A name that differs from the
    // default of the language is the player's own and must survive a change of language.
    two->setText("Zoe"); // typed by the player
    ASSERT_EQ(playerName(2), "Zoe");
    auto* languages = find<CEGUI::Combobox>("cmboxLanguageConfig");
    // The order matters: going from French to German works only if the French default is still
    // known as a default and not taken for a typed name. The last step leads back to English.
    for (const char* locale : {"fr", "de", "en"}) {
        SCOPED_TRACE(locale);
        // Setting the text alone does not count as a choice from the list, so the event that
        // follows one is fired by hand.
        languages->setText(toCeguiString(GetLanguageName(locale, 0)));
        CEGUI::WindowEventArgs args(languages);
        languages->fireEvent(CEGUI::Combobox::EventListSelectionAccepted, args, CEGUI::Combobox::EventNamespace);
        ASSERT_EQ(GetCurrentLocale(), locale);
        for (const char* box : {"editBoxNamePlayerOne", "editBoxNamePlayerThree", "editBoxNamePlayerFour"}) {
            EXPECT_EQ(textOf(box), GetLocaleText(box, locale)) << box;
            // playerIndexFromName counts from 0 and playerName from 1, hence the added one.
            EXPECT_EQ(playerName(playerIndexFromName(box) + 1), GetLocaleText(box, locale)) << box;
        }
        EXPECT_EQ(textOf("editBoxNamePlayerTwo"), "Zoe");
        EXPECT_EQ(playerName(2), "Zoe");
    }
    SetCurrentLocale(startLocale);
}

TEST_F(MenuPanels, TheResolutionListOffersOnlySizesThatOpenAsChosenOnTheDesktop) {
    using List = std::vector<std::string>;
    // A size is offered when both its sides fit, and an exact fit counts. On 1200 x 700, 1024 x
    // 768 is narrow enough but 768 is more than 700, so the list starts at 800 x 600. On 600 x 400
    // even the smallest is too large and the list is empty.
    const struct {
        int width, height;
        List offered;
    } cases[] = {
        {0, 0, List{"1280 x 960", "1024 x 768", "800 x 600", "640 x 480"}}, // desktop unknown
        {1920, 1080, List{"1280 x 960", "1024 x 768", "800 x 600", "640 x 480"}},
        {1280, 1024, List{"1280 x 960", "1024 x 768", "800 x 600", "640 x 480"}},
        {1024, 768, List{"1024 x 768", "800 x 600", "640 x 480"}},
        {1200, 700, List{"800 x 600", "640 x 480"}},
        {600, 400, List{}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(TMenu::offeredResolutions(c.width, c.height), c.offered) << c.width << " x " << c.height;
}

TEST_F(MenuPanels, AThumbnailIsReplacedWhileShownAndAMissingOneIsSkipped) {
    // The two pictures differ in width, 16 and 8, so the width of the loaded image tells which
    // file it came from.
    writePng(program.file("maps/Alpha/thumbnail.png"), 16, 12);
    writePng(program.file("imagesets/thumbnail.png"), 8, 6);
    TMenu::loadLevelSettingsFromName("Alpha", 0);
    ASSERT_EQ(imageOf("imgPreviewLevelSelection"), "thumbnail/full_image");
    EXPECT_FLOAT_EQ(CEGUI::ImageManager::getSingleton().get("thumbnail/full_image").getRenderedSize().d_width,
                    16.0f);
    // Bravo has no thumbnail of its own, so the one in the image set folder is used. It takes the
    // same image name as the picture on show, which therefore has to be let go and replaced.
    TMenu::loadLevelSettingsFromName("Bravo", 0);
    ASSERT_EQ(imageOf("imgPreviewLevelSelection"), "thumbnail/full_image");
    EXPECT_FLOAT_EQ(CEGUI::ImageManager::getSingleton().get("thumbnail/full_image").getRenderedSize().d_width,
                    8.0f);
    // A file that is not there raises nothing and leaves the preview empty, so the picture of the
    // former level does not stay behind.
    EXPECT_NO_THROW(TMenu::loadThumbnail(program.file("nothing.png")));
    EXPECT_EQ(imageOf("imgPreviewLevelSelection"), "");
}

TEST_F(MenuPanels, TheAboutLinksOpenOnlyPagesOfTheGamesSite) {
    std::vector<std::string> opened;
    // Takes the place of the system's browser and notes each address. Returning true reports the
    // page as opened.
    platform::setWebAddressOpener([&opened](const std::string& address) {
        opened.push_back(address);
        return true;
    });
    for (const char* link : {"labelAboutWebsiteLink", "labelAboutEmailLink"}) {
        CEGUI::Window* w = WindowRegistry::find(link);
        ASSERT_NE(w, nullptr);
        // The links listen for a mouse click on the window and not for a button's clicked event,
        // so the click helper does not serve here.
        CEGUI::MouseEventArgs args(w);
        w->fireEvent(CEGUI::Window::EventMouseClick, args, CEGUI::Window::EventNamespace);
    }
    click("btnAdditionalContent");
    const std::string site = TMenu::kWebSite;
    EXPECT_EQ(opened, (std::vector<std::string>{site, site + "games/kelvoran/contact/",
                                                site + "games/kelvoran/forum/"}));
    opened.clear();
    EXPECT_FALSE(TMenu::launchAddress("https://elsewhere.example/"));
    // The right beginning is not enough: this address starts with the site but contains a space,
    // and is refused before the opener is called.
    EXPECT_FALSE(TMenu::launchAddress(site + "a b"));
    EXPECT_TRUE(opened.empty());
}

TEST_F(MenuPanels, TheAboutPanelOpensAndClosesOnTheMenuTween) {
    CEGUI::Window* about = WindowRegistry::find("AboutPanel");
    ASSERT_NE(about, nullptr);
    EXPECT_FALSE(about->isVisible());
    EXPECT_EQ(textOf("labelAboutProjectName"), "Kelvoran 0.7.450");
    TMenu::switchAboutPanel();
    EXPECT_TRUE(about->isVisible());
    EXPECT_TRUE(about->getModalState());
    // The panel starts 20 pixels high and grows to 400. The call that ends the tween sets the full
    // height exactly, without any frames being run.
    EXPECT_FLOAT_EQ(about->getHeight().d_offset, 20.0f);
    TMenu::GetInstance()->activateAboutPanel();
    EXPECT_FLOAT_EQ(about->getHeight().d_offset, 400.0f);
    // The second switch only starts the closing. Hiding the panel and giving up the modal state
    // wait for the end of the tween, and without the latter the other windows would get no input.
    TMenu::switchAboutPanel();
    TMenu::GetInstance()->deactivateAboutPanel();
    EXPECT_FALSE(about->isVisible());
    EXPECT_FALSE(about->getModalState());
}

} // namespace

TEST(WebAddresses, OnlyPlainHttpAndHttpsAddressesPass) {
    struct Case {
        const char* address;
        bool ok;
    };
    // Passing takes an http or https scheme and a host that is not empty and does not begin with a
    // dash. Spaces, quotation marks and backquotes are refused, as are other schemes and text with
    // no scheme at all.
    const Case cases[] = {{"https://kelvoran.example/", true},
                          {"http://kelvoran.example/games/", true},
                          {"file:///etc/passwd", false},
                          {"javascript:alert(1)", false},
                          {"https://", false},
                          {"https://-n/", false},
                          {"https://a b", false},
                          {"https://a\"b", false},
                          {"https://a`b`", false},
                          {"--help", false},
                          {"", false}};
    for (const Case& c : cases)
        EXPECT_EQ(platform::isWebAddress(c.address), c.ok) << c.address;
}
