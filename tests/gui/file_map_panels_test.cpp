// The level editor's new-level and file panels on CEGUI's Null renderer over a real level: what
// opening each form shows, confirming by the form the panel was opened for (not by the button's
// caption), blank and refused names keeping the panel open, and the load list's preselection.
#include "gui_environment.hpp"

#include "shell/core/program_settings.hpp"
#include "shell/gui/cegui_text.hpp"
#include "shell/gui/layout_loading.hpp"
#include "shell/gui/translation.hpp"
#include "shell/gui/window_registry.hpp"
#include "shell/i18n/localisation.hpp"
#include "unit/editor/files_fixture.hpp"

#include <CEGUI/CEGUI.h>

namespace {

namespace fs = std::filesystem;
using editor_files_test::EditorFiles;

const std::string kLayouts = std::string(KELVORAN_SOURCE_DIR) + "/data/layouts/";

// A missing name is recorded with EXPECT_NE because the ASSERT macros return without a value and
// so cannot be used in a function that returns a window.
CEGUI::Window* window(const char* name) {
    CEGUI::Window* w = WindowRegistry::find(name);
    EXPECT_NE(w, nullptr) << name;
    return w;
}

std::string textOf(const char* name) {
    return fromCeguiString(window(name)->getText());
}

// Fires the clicked event on the button itself, so the subscribed handlers have run by the time
// this returns. No mouse position, hit test or editor tick takes part.
void click(const char* name) {
    CEGUI::Window* button = window(name);
    CEGUI::WindowEventArgs args(button);
    button->fireEvent(CEGUI::PushButton::EventClicked, args);
}

class FileMapPanels : public EditorFiles {
  protected:
    // Every test starts with the panels built and one level, "Start", which the tests later expect
    // in the name box and in the level list. The layouts and language come before Init and
    // buildPanels, which make windows from them.
    void SetUp() override {
        EditorFiles::SetUp();
        useGameLayoutsAndLanguage();
        // The panels as the editor builds them (a level load opens the editor, which builds
        // its windows once).
        TLevelEditor::Create();
        TLevelEditor::Init();
        TLevelEditor::buildPanels();
        ASSERT_NE(WindowRegistry::find("fileMapPanel"), nullptr);
        ASSERT_TRUE(TLevelEditor::newMap("Start", 1, 8, 6));
        // Tests count the reported errors exactly, so anything reported during the setup is
        // dropped here.
        errors.clear();
    }
    // Googletest runs this even when an ASSERT in SetUp has failed, hence the null check on the
    // root window. The root is destroyed while the editor instance that is asked for it still
    // exists, and the base fixture is taken down last.
    void TearDown() override {
        if (CEGUI::Window* root = TLevelEditor::window()) CEGUI::WindowManager::getSingleton().destroyWindow(root);
        delete TLevelEditor::ExistingInstance();
        interfaceTranslationHooks() = InterfaceTranslationHooks{};
        clearTestWindows();
        EditorFiles::TearDown();
    }
    CEGUI::WindowEventArgs args() { return CEGUI::WindowEventArgs(&guiRoot()); }
};

// The captions are compared with the localised texts rather than literals, so the test holds for
// whichever language is loaded.
TEST_F(FileMapPanels, TheSaveFormShowsTheNameBoxWithTheCurrentLevel) {
    TLevelEditor::openSaveMapPanel(args());
    CEGUI::Window* panel = window("fileMapPanel");
    EXPECT_TRUE(panel->isVisible());
    EXPECT_TRUE(panel->getModalState());
    EXPECT_EQ(textOf("fileMapPanel"), GetLocaleText("saveCMap", ""));
    EXPECT_EQ(textOf("btnConfirmMap"), GetLocaleText("save", ""));
    EXPECT_EQ(textOf("labelMapName"), GetLocaleText("labelNewMapName", ""));
    EXPECT_EQ(textOf("editboxMapName"), "Start");
    EXPECT_TRUE(window("editboxMapName")->isVisible());
    EXPECT_FALSE(window("cmboxLoadMap")->isVisible());
    // Centred on the virtual screen.
    EXPECT_FLOAT_EQ(panel->getPosition().d_x.d_offset, virtualWidth / 2 - panel->getPixelSize().d_width / 2);
    // Half the screen less half the panel: on a screen 768 high, a panel 300 high would stand at
    // 384 - 150 = 234.
    EXPECT_FLOAT_EQ(panel->getPosition().d_y.d_offset,
                    virtualHeight / 2 - panel->getPixelSize().d_height / 2);
}

TEST_F(FileMapPanels, SavingFollowsTheFormNotTheButtonCaption) {
    TLevelEditor::openSaveMapPanel(args());
    // The spaces around the name must be trimmed: the folder and the current level name below are
    // both "Saved".
    window("editboxMapName")->setText("  Saved  ");
    // Whatever the caption says (another language, a changed text), the form decides.
    window("btnConfirmMap")->setText(toCeguiString(GetLocaleText("load", "")));
    click("btnConfirmMap");
    EXPECT_TRUE(exists("maps/Saved/entities.xml"));
    // Saving under another name also makes that name the current level, in place of "Start".
    EXPECT_EQ(level->currentLevelName, "Saved");
    EXPECT_FALSE(window("fileMapPanel")->isVisible());
    EXPECT_FALSE(window("fileMapPanel")->getModalState());
}

// The names cover a blank one, one that climbs out of the maps folder and one that starts at the
// root. The panel stays open after each, so the next name is typed into the same form.
TEST_F(FileMapPanels, ABlankOrRefusedNameKeepsThePanelOpenAndWritesNothing) {
    TLevelEditor::openSaveMapPanel(args());
    for (const char* name : {"   ", "../Outside", "/Rooted"}) {
        window("editboxMapName")->setText(name);
        click("btnConfirmMap");
        EXPECT_TRUE(window("fileMapPanel")->isVisible()) << name;
    }
    // Three names give only two reports, so not every rejection is reported.
    EXPECT_EQ(errors.size(), 2u);
    // This is where "maps/../Outside" would resolve to, next to the maps folder.
    EXPECT_FALSE(fs::exists(folder.path() / "Outside"));
    EXPECT_EQ(TLevelEditor::levelNames(), std::vector<std::string>{"Start"});
}

TEST_F(FileMapPanels, TheLoadFormListsTheLevelsAndLoadsTheChosenOne) {
    // The folder of "world/level1" lies inside that of "world", and the list must still offer both
    // as levels of their own.
    ASSERT_TRUE(TLevelEditor::newMap("world", 0, 5, 5));
    ASSERT_TRUE(TLevelEditor::newMap("world/level1", 0, 7, 3));
    ASSERT_TRUE(TLevelEditor::saveMap("world/level1", 0));
    TLevelEditor::openLoadMapPanel(args());
    EXPECT_EQ(textOf("fileMapPanel"), GetLocaleText("loadLevelPanel", ""));
    EXPECT_EQ(textOf("btnConfirmMap"), GetLocaleText("load", ""));
    EXPECT_FALSE(window("editboxMapName")->isVisible());
    auto* combo = WindowRegistry::getAs<CEGUI::Combobox>("cmboxLoadMap");
    ASSERT_NE(combo, nullptr);
    EXPECT_TRUE(combo->isVisible());
    EXPECT_EQ(textOf("cmboxLoadMap"), "world/level1");
    ASSERT_EQ(combo->getItemCount(), 3u);
    EXPECT_EQ(fromCeguiString(combo->getListboxItemFromIndex(0)->getText()), "Start");
    EXPECT_EQ(fromCeguiString(combo->getListboxItemFromIndex(2)->getText()), "world/level1");
    ASSERT_NE(combo->getSelectedItem(), nullptr);
    EXPECT_EQ(fromCeguiString(combo->getSelectedItem()->getText()), "world/level1");

    combo->setText("world");
    // The save caption on the button does not turn a load into a save.
    window("btnConfirmMap")->setText(toCeguiString(GetLocaleText("save", "")));
    click("btnConfirmMap");
    EXPECT_EQ(level->currentLevelName, "world");
    // No other level has a side of 5: "Start" was made with 8 and 6, "world/level1" with 7 and 3.
    // The width therefore proves that the chosen level's map was loaded and not just its name
    // taken over.
    EXPECT_EQ(level->mainLayer->MapW, 5);
    EXPECT_FALSE(window("fileMapPanel")->isVisible());
}

// One opened panel goes through an empty name, a zero width and then valid values. Each refusal
// must leave it open and usable for the next try.
TEST_F(FileMapPanels, TheNewLevelPanelCreatesAndLoadsALevel) {
    TLevelEditor::openNewMapPanel(args());
    EXPECT_TRUE(window("newMapPanel")->isVisible());
    EXPECT_TRUE(window("newMapPanel")->getModalState());
    EXPECT_EQ(textOf("editboxNewMapName"), GetLocaleText("myMap", ""));

    window("editboxNewMapName")->setText("");
    click("btnConfirmNewMap");
    EXPECT_TRUE(window("newMapPanel")->isVisible());

    window("editboxNewMapName")->setText(" Meadow ");
    EXPECT_EQ(textOf("spnNewMapTileWidth"), "40");
    EXPECT_EQ(textOf("spnNewMapTileHeight"), "25");
    window("spnNewMapTileWidth")->setText("0");
    click("btnConfirmNewMap");
    EXPECT_TRUE(window("newMapPanel")->isVisible());
    // The fraction is cut off, not rounded: 30.7 gives a map 30 tiles wide, not 31.
    window("spnNewMapTileWidth")->setText("30.7");
    window("spnNewMapTileHeight")->setText("20");
    click("btnConfirmNewMap");
    EXPECT_FALSE(window("newMapPanel")->isVisible());
    EXPECT_FALSE(window("newMapPanel")->getModalState());
    EXPECT_EQ(level->currentLevelName, "Meadow");
    EXPECT_EQ(level->mainLayer->MapW, 30);
    EXPECT_EQ(level->mainLayer->MapH, 20);
}

TEST_F(FileMapPanels, CancelAndCloseHideThePanels) {
    TLevelEditor::openNewMapPanel(args());
    click("btnCancelNewMap");
    EXPECT_FALSE(window("newMapPanel")->isVisible());
    TLevelEditor::openSaveMapPanel(args());
    click("btnCancelMap");
    EXPECT_FALSE(window("fileMapPanel")->isVisible());
    EXPECT_FALSE(window("fileMapPanel")->getModalState());
    // The save form had "Start" filled in and the new-level form a default name, yet cancelling
    // them adds no level.
    EXPECT_EQ(TLevelEditor::levelNames(), std::vector<std::string>{"Start"});
}

} // namespace
