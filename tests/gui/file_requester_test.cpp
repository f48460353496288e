// The file requester on CEGUI's Null renderer: a request fills the filters and the list,
// folders are entered, a file's path relative to the start folder goes to the result window,
// browsing stops at the top of the maps folder and paths that would leave it are refused.
#include "gui_environment.hpp"

#include "editor/file_requester.hpp"
#include "shell/core/log.hpp"
#include "shell/core/program_settings.hpp"
#include "shell/gui/cegui_text.hpp"
#include "shell/gui/window_registry.hpp"
#include "shell/i18n/localisation.hpp"
#include "support/temp_folder.hpp"

#include <CEGUI/CEGUI.h>
#include <gtest/gtest.h>

#include <filesystem>

namespace {

namespace fs = std::filesystem;

const std::string kLayouts = std::string(KELVORAN_SOURCE_DIR) + "/data/layouts/";
// Filters are separated by semicolons, and in each one a colon parts the caption from its
// comma-separated extensions. This text gives two entries, with the extension lists
// "png,jpg,tga,bmp" and ".*"; the commas inside the first caption split nothing.
const std::string kImageFilter = "Image Files (png, jpg, tga, bmp):png,jpg,tga,bmp;All Files (.*):.*";

// Runs the requester without the level editor over a small maps tree in a temporary folder. Tests
// pick list entries and press OK, then look at the result window, the panel's state and the
// collected errors.
class FileRequesterPanel : public ::testing::Test {
  protected:
    void SetUp() override {
        useGameLayoutsAndLanguage();
        // The hook captures this fixture, so TearDown has to clear it before the fixture is
        // destroyed.
        setErrorReportHooks({[this](const std::string& message) { errors.push_back(message); }, {}});

        // Each file serves a case: loop.ogg appears only under the second filter, cut.pn appears
        // under the image filter although "pn" is just the start of "png", Level2 begins with the
        // name of Level, and Kelvoran.png lies directly in the maps folder.
        for (const char* file : {"maps/Level/crate.png", "maps/Level/cut.pn", "maps/Level/loop.ogg",
                                 "maps/Level/images/tiles.png", "maps/Level/images/deeper/leaf.tga",
                                 "maps/Level2/other.png", "maps/Kelvoran.png"}) {
            fs::create_directories((folder.path() / file).parent_path());
            folder.write(file, "x");
        }
        // The requests name their start folder relatively, such as "maps/Level", so the working
        // folder must be the one that holds maps.
        fs::current_path(folder.path());

        TFileRequester::Create();
        TFileRequester::Init();
        TFileRequester::buildPanel();
        panel = WindowRegistry::find("fileRequesterPanel");
        ASSERT_NE(panel, nullptr);
        // Without the level editor's window the requester is attached to the test root.
        guiRoot().addChild(panel);
        result = addTestWindow("AquaLook/Editbox", "testRequesterResult");
        // A marker text: a test that still finds it knows that the requester wrote nothing to the
        // result window.
        result->setText("unchanged");
    }
    // The working folder is moved back first, so that the process no longer stands in the
    // temporary folder when that member is destroyed.
    void TearDown() override {
        fs::current_path(previous);
        delete TFileRequester::ExistingInstance();
        clearTestWindows();
        setErrorReportHooks({});
    }

    // Returns the entries in the order shown: "[..]", then folders in square brackets, then files.
    // A missing list gives an empty result instead of a failure.
    std::vector<std::string> listed() const {
        std::vector<std::string> items;
        auto* list = WindowRegistry::getAs<CEGUI::Listbox>("viewRequesterListbox");
        for (std::size_t i = 0; list && i < list->getItemCount(); ++i)
            items.push_back(fromCeguiString(list->getListboxItemFromIndex(i)->getText()));
        return items;
    }
    // Selects exactly one entry by its shown text, so folders need their brackets, and then calls
    // the selection handler directly. A failed ASSERT leaves only this helper; the calling test
    // goes on.
    void select(const std::string& text) {
        auto* list = WindowRegistry::getAs<CEGUI::Listbox>("viewRequesterListbox");
        ASSERT_NE(list, nullptr);
        CEGUI::ListboxItem* item = list->findItemWithText(toCeguiString(text), nullptr);
        ASSERT_NE(item, nullptr) << text;
        list->clearAllSelections();
        list->setItemSelectState(item, true);
        CEGUI::WindowEventArgs args(list);
        TFileRequester::itemSelected(args);
    }
    // OK serves both kinds of entry: on a folder it enters that folder and the panel stays open,
    // on an accepted file it fills the result window and closes the panel.
    void choose(const std::string& text) {
        select(text);
        // The OK button, through its subscribed event.
        CEGUI::Window* ok = WindowRegistry::find("validRequesterBtn");
        CEGUI::WindowEventArgs args(ok);
        ok->fireEvent(CEGUI::PushButton::EventClicked, args);
    }
    std::string pathBox() const {
        return fromCeguiString(WindowRegistry::find("pathRequesterEditbox")->getText());
    }
    std::string shownFolder() const { return TFileRequester::GetInstance()->absoluteCurrentFolder; }

    // Initialised when the fixture is constructed, before SetUp changes the working folder, so it
    // holds the folder to return to.
    fs::path previous = fs::current_path();
    TempFolder folder;
    CEGUI::Window* panel = nullptr;
    CEGUI::Window* result = nullptr;
    std::vector<std::string> errors;
};

TEST_F(FileRequesterPanel, ARequestOpensModallyWithItsFiltersAndTheStartFolder) {
    // The start folder is given with a backslash and a trailing slash on purpose; localPath must
    // come out as plain "maps/Level".
    TFileRequester::localRequest("Choose an image", "maps\\Level/", kImageFilter, result);
    EXPECT_TRUE(panel->isVisible());
    EXPECT_TRUE(panel->getModalState());
    EXPECT_EQ(fromCeguiString(panel->getText()), "Choose an image");
    EXPECT_EQ(TFileRequester::GetInstance()->localPath, "maps/Level");
    EXPECT_EQ(TFileRequester::GetInstance()->extTypes, (std::vector<std::string>{"png,jpg,tga,bmp", ".*"}));
    auto* combo = WindowRegistry::getAs<CEGUI::Combobox>("extensionRequesterCmbox");
    ASSERT_EQ(combo->getItemCount(), 2u);
    EXPECT_EQ(fromCeguiString(combo->getSelectedItem()->getText()), "Image Files (png, jpg, tga, bmp)");
    EXPECT_EQ(listed(), (std::vector<std::string>{"[..]", "[images]", "crate.png", "cut.pn"}));

    // The second filter lists every file.
    combo->clearAllSelections();
    // The accepted event is fired by hand after the selection is set, as no mouse picks from the
    // drop-down here; its handler refills the list.
    combo->setItemSelectState(std::size_t(1), true);
    CEGUI::WindowEventArgs args(combo);
    combo->fireEvent(CEGUI::Combobox::EventListSelectionAccepted, args);
    EXPECT_EQ(listed(), (std::vector<std::string>{"[..]", "[images]", "crate.png", "cut.pn", "loop.ogg"}));
}

TEST_F(FileRequesterPanel, AFileInAChildFolderGoesToTheResultWindowRelativeToTheStart) {
    TFileRequester::localRequest("Choose", "maps/Level", kImageFilter, result);
    choose("[images]");
    EXPECT_EQ(listed(), (std::vector<std::string>{"[..]", "[deeper]", "tiles.png"}));
    EXPECT_TRUE(panel->isVisible());
    choose("[deeper]");
    select("leaf.tga");
    // The path is counted from the start folder maps/Level, not from the folder now shown, so both
    // entered folders appear in it.
    EXPECT_EQ(pathBox(), "images/deeper/leaf.tga");
    // A folder leaves the path box as it was.
    select("[..]");
    EXPECT_EQ(pathBox(), "images/deeper/leaf.tga");
    choose("leaf.tga");
    EXPECT_EQ(fromCeguiString(result->getText()), "images/deeper/leaf.tga");
    EXPECT_FALSE(panel->isVisible());
    EXPECT_FALSE(panel->getModalState());
    EXPECT_TRUE(errors.empty());
}

TEST_F(FileRequesterPanel, AFileOfTheStartFolderIsItsNameAlone) {
    TFileRequester::localRequest("Choose", "maps/Level", kImageFilter, result);
    choose("crate.png");
    EXPECT_EQ(fromCeguiString(result->getText()), "crate.png");
    EXPECT_FALSE(panel->isVisible());
}

TEST_F(FileRequesterPanel, PathsThatLeaveTheStartFolderUpwardsAreRefused) {
    TFileRequester::localRequest("Choose", "maps/Level/images", kImageFilter, result);
    // Two steps up from maps/Level/images lead to maps, which is above the start folder but still
    // inside the area open to browsing.
    choose("[..]");
    choose("[..]");
    EXPECT_EQ(shownFolder(), fs::path(folder.path() / "maps").lexically_normal().generic_string());
    select("Kelvoran.png");
    // Selecting the file only shows its upward path; the refusal comes with OK, which reports one
    // error and leaves the panel open.
    EXPECT_EQ(pathBox(), "../../Kelvoran.png");
    choose("Kelvoran.png");
    EXPECT_EQ(errors.size(), 1u);
    EXPECT_EQ(fromCeguiString(result->getText()), "unchanged");
    EXPECT_TRUE(panel->isVisible());

    // A sibling sharing the start folder's name as a prefix is a sibling, not a child.
    choose("[Level2]");
    select("other.png");
    // From maps/Level/images the path goes up twice to maps and then down into Level2.
    EXPECT_EQ(pathBox(), "../../Level2/other.png");
}

TEST_F(FileRequesterPanel, DotDotAtTheTopOfTheMapsFolderStaysThere) {
    TFileRequester::localRequest("Choose", "maps", kImageFilter, result);
    const std::string top = shownFolder();
    // The entry is offered even at the top, where choosing it changes neither the folder nor the
    // result; a file can still be chosen afterwards.
    EXPECT_EQ(listed().front(), "[..]");
    choose("[..]");
    EXPECT_EQ(shownFolder(), top);
    EXPECT_TRUE(panel->isVisible());
    EXPECT_EQ(fromCeguiString(result->getText()), "unchanged");
    choose("Kelvoran.png");
    EXPECT_EQ(fromCeguiString(result->getText()), "Kelvoran.png");
}

TEST_F(FileRequesterPanel, ATypedPathOutsideTheMapsFolderIsRefused) {
    TFileRequester::localRequest("Choose", "maps/Level", kImageFilter, result);
    // A valid file is selected first, so the refusal below shows that OK goes by the text in the
    // path box and not by the list entry.
    select("crate.png");
    // Counted from maps/Level, two steps up reach the folder that holds maps, so the path ends in
    // a data folder beside it.
    WindowRegistry::find("pathRequesterEditbox")->setText("../../data/config.xml");
    CEGUI::Window* ok = WindowRegistry::find("validRequesterBtn");
    CEGUI::WindowEventArgs args(ok);
    ok->fireEvent(CEGUI::PushButton::EventClicked, args);
    EXPECT_EQ(errors.size(), 1u);
    EXPECT_EQ(fromCeguiString(result->getText()), "unchanged");
}

// The requester is opened anew for each way out. Both must also end the modal state, since a modal
// window keeps the mouse from all others.
TEST_F(FileRequesterPanel, CancelAndCloseHideTheRequester) {
    for (const char* name : {"cancelRequesterBtn", "fileRequesterPanel"}) {
        TFileRequester::localRequest("Choose", "maps/Level", kImageFilter, result);
        ASSERT_TRUE(panel->isVisible());
        CEGUI::Window* window = WindowRegistry::find(name);
        CEGUI::WindowEventArgs args(window);
        window->fireEvent(std::string(name) == "fileRequesterPanel" ? CEGUI::FrameWindow::EventCloseClicked
                                                                    : CEGUI::PushButton::EventClicked,
                          args);
        EXPECT_FALSE(panel->isVisible()) << name;
        EXPECT_FALSE(panel->getModalState()) << name;
        EXPECT_EQ(fromCeguiString(result->getText()), "unchanged");
    }
}

TEST_F(FileRequesterPanel, AMissingStartFolderKeepsThePreviousList) {
    TFileRequester::localRequest("Choose", "maps/Level", kImageFilter, result);
    const auto before = listed();
    // No such folder was made in SetUp. The request must leave the entries of maps/Level in place
    // rather than empty the list.
    TFileRequester::localRequest("Choose", "maps/Nowhere", kImageFilter, result);
    EXPECT_EQ(listed(), before);
}

// An unclipped child may draw beyond its frame, which gives the filter's drop-down room. While the
// frame is rolled up, clipping keeps the filter from showing below the title bar.
TEST_F(FileRequesterPanel, TheFilterIsClippedOnlyWhileRolledUp) {
    auto* frame = static_cast<CEGUI::FrameWindow*>(panel);
    CEGUI::Window* combo = WindowRegistry::find("extensionRequesterCmbox");
    // CEGUI ignores toggleRollup on a frame whose roll-up is disabled, so it is enabled first.
    frame->setRollupEnabled(true);
    frame->toggleRollup();
    EXPECT_TRUE(combo->isClippedByParent());
    frame->toggleRollup();
    EXPECT_FALSE(combo->isClippedByParent());
}

} // namespace
