/*
 * Checks that windows can be looked up by name in WindowRegistry while they exist and no longer
 * once destroyed, and that the layout loader turns bad files into a null result plus a log entry.
 * Tests of the registry alone use the base fixture, which clears the test windows afterwards.
 * Layout tests use a derived fixture that points the loader at a temporary folder through two
 * shared settings and puts both back. Log checks take a mark, act, then read only the text added
 * after the mark.
 */
#include "shell/gui/window_registry.hpp"

#include "gui_environment.hpp"
#include "shell/gui/cegui_text.hpp"
#include "shell/gui/layout_loading.hpp"
#include "shell/core/program_settings.hpp"
#include "support/temp_folder.hpp"

#include <CEGUI/CEGUI.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

namespace {

// Where the GUI tests' log ends now, and what it gained since such a mark.
std::size_t logMark() {
    std::error_code ec;
    const auto size = std::filesystem::file_size(guiTestLogFile(), ec);
    // A file size that can't be read counts as 0, so loggedSince() then returns the whole log.
    return ec ? 0 : static_cast<std::size_t>(size);
}
std::string loggedSince(std::size_t mark) {
    const std::string text = TempFolder::read(guiTestLogFile());
    // With a mark of 120 and a log of 150 characters this gives the last 30; a mark at or past the
    // end gives an empty string.
    return mark < text.size() ? text.substr(mark) : std::string();
}

class WindowRegistryTest : public ::testing::Test {
  protected:
    void TearDown() override { clearTestWindows(); }
};

// The game's layout loader pointed at a temporary layouts folder for one test.
class LayoutLoading : public WindowRegistryTest {
  protected:
    TempFolder folder;
    std::string savedLayoutsFolder;
    CEGUI::String savedGroupDirectory;

    void SetUp() override {
        savedLayoutsFolder = layoutsFolder;
        // The trailing slash matters because file names are appended directly, as the tests'
        // expected paths do.
        layoutsFolder = folder.path().string() + "/";
        savedGroupDirectory = resources().getResourceGroupDirectory("layouts");
        resources().setResourceGroupDirectory("layouts", toCeguiString(layoutsFolder));
    }
    void TearDown() override {
        layoutsFolder = savedLayoutsFolder;
        resources().setResourceGroupDirectory("layouts", savedGroupDirectory);
        // This override replaces the base TearDown, so without the call windows would outlive the
        // test and upset the exact size() checks of later ones.
        WindowRegistryTest::TearDown();
    }
    static CEGUI::DefaultResourceProvider& resources() {
        // The cast is unchecked: it holds only while the GUI environment runs CEGUI with a
        // DefaultResourceProvider.
        return *static_cast<CEGUI::DefaultResourceProvider*>(
            CEGUI::System::getSingleton().getResourceProvider());
    }
    // Loads `file`, returning its root (added below the GUI root) and what was logged meanwhile.
    CEGUI::Window* load(const std::string& file, std::string& logged) {
        const std::size_t mark = logMark();
        CEGUI::Window* root = loadManagerLayout(file, "Layout Test");
        // Read before the root is attached, so messages from addChild are not mistaken for the
        // loader's.
        logged = loggedSince(mark);
        if (root) guiRoot().addChild(root);
        return root;
    }
};

TEST_F(LayoutLoading, LayoutWindowsAreFoundByNameWithoutAutomaticChildren) {
    folder.write("test.layout", R"(<?xml version="1.0" encoding="UTF-8"?>
<GUILayout version="4">
  <Window type="DefaultWindow" name="layoutRoot">
    <Window type="TaharezLook/FrameWindow" name="layoutFrame">
      <Window type="TaharezLook/Button" name="layoutButton"/>
    </Window>
  </Window>
</GUILayout>
)");
    std::string logged;
    CEGUI::Window* root = load("test.layout", logged);
    ASSERT_NE(root, nullptr) << logged;
    EXPECT_EQ(WindowRegistry::find("layoutRoot"), root);
    // Asserted rather than expected, because the next line dereferences the result.
    ASSERT_NE(WindowRegistry::find("layoutButton"), nullptr);
    EXPECT_EQ(WindowRegistry::find("layoutButton")->getParent(), WindowRegistry::find("layoutFrame"));
    EXPECT_EQ(WindowRegistry::find("__auto_titlebar__"), nullptr);
    // Three are the named windows of the layout; a registered title bar or other automatic child
    // of the frame would raise the count.
    EXPECT_EQ(WindowRegistry::size(), 3u);
}

TEST_F(LayoutLoading, MissingLayoutIsLoggedAndGivesNoWindow) {
    std::string logged;
    EXPECT_EQ(load("noSuch.layout", logged), nullptr);
    EXPECT_NE(logged.find(layoutsFolder + "noSuch.layout"), std::string::npos) << logged;
    EXPECT_NE(logged.find("Layout Test"), std::string::npos) << logged;
    EXPECT_EQ(WindowRegistry::size(), 0u);
}

TEST_F(LayoutLoading, MalformedOrForeignFilesAreRefusedWithoutCrash) {
    struct Case {
        const char* name;
        const char* text;
    };
    const Case cases[] = {
        {"cut.layout",
         "<?xml version=\"1.0\"?>\n<GUILayout version=\"4\">\n  <Window type=\"DefaultWindow\""},
        {"empty.layout", ""},
        {"notXml.layout", "this is no layout"},
        {"foreign.layout", "<?xml version=\"1.0\"?>\n<Palette><Colour name=\"x\"/></Palette>\n"},
    };
    // Each round takes a fresh mark inside load(), so a path logged for an earlier case cannot
    // satisfy a later one.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        folder.write(c.name, c.text);
        std::string logged;
        EXPECT_EQ(load(c.name, logged), nullptr);
        EXPECT_NE(logged.find(layoutsFolder + c.name), std::string::npos) << logged;
    }
    EXPECT_EQ(WindowRegistry::size(), 0u);
}

TEST_F(WindowRegistryTest, DestroyedWindowsLeaveTheRegistry) {
    CEGUI::Window* parent = addTestWindow("DefaultWindow", "parentWindow");
    addTestWindow("DefaultWindow", "childWindow", parent);
    CEGUI::WindowManager::getSingleton().destroyWindow(parent);
    EXPECT_EQ(WindowRegistry::find("parentWindow"), nullptr);
    EXPECT_EQ(WindowRegistry::find("childWindow"), nullptr);
}

TEST_F(WindowRegistryTest, ASecondWindowOfTheSameNameIsLoggedAndLeavesTheFirstInPlace) {
    CEGUI::Window* first = addTestWindow("DefaultWindow", "twin");
    const std::size_t mark = logMark();
    // Made a child of the first, since CEGUI refuses two siblings of the same name.
    CEGUI::Window* second = addTestWindow("DefaultWindow", "twin", first);
    const std::string logged = loggedSince(mark);
    ASSERT_NE(second, nullptr);
    EXPECT_NE(logged.find("twin"), std::string::npos) << logged;
    EXPECT_EQ(WindowRegistry::find("twin"), first);
    EXPECT_EQ(WindowRegistry::size(), 1u);
    // The second one going takes nothing with it.
    CEGUI::WindowManager::getSingleton().destroyWindow(second);
    // Removal must go by the window and not just its name. The child is destroyed first because
    // destroying the parent would take it along.
    EXPECT_EQ(WindowRegistry::find("twin"), first);
    CEGUI::WindowManager::getSingleton().destroyWindow(first);
    EXPECT_EQ(WindowRegistry::find("twin"), nullptr);
}

TEST_F(WindowRegistryTest, TypedLookUpRefusesOtherWidgets) {
    addTestWindow("TaharezLook/Button", "aButton");
    EXPECT_NE(WindowRegistry::getAs<CEGUI::PushButton>("aButton"), nullptr);
    EXPECT_EQ(WindowRegistry::getAs<CEGUI::Combobox>("aButton"), nullptr);
    EXPECT_EQ(WindowRegistry::getAs<CEGUI::Combobox>("nothing"), nullptr);
}

TEST_F(WindowRegistryTest, UnknownWindowTypeIsReported) {
    ::testing::internal::CaptureStderr();
    // The search is case-sensitive, so "Thing" in the type does not match: the message has to
    // contain the window's name.
    EXPECT_EQ(WindowRegistry::createWindow("NoSuchLook/Thing", "thing"), nullptr);
    EXPECT_NE(::testing::internal::GetCapturedStderr().find("thing"), std::string::npos);
}

} // namespace
