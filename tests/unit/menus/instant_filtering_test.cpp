// A new texture filtering reloads the running level. In the editor the level is reloaded from a
// working copy of what is in memory, so unsaved editing survives; the level's own files are
// left as they were and the working copy goes again.

#include "menus/menu.hpp"
#include "menus/menu_hooks.hpp"
#include "unit/level/level_test_support.hpp"

#include <gtest/gtest.h>

namespace {

namespace fs = std::filesystem;

class InstantFiltering : public level_test::LevelTest {
  protected:
    void TearDown() override {
        menuHooks() = MenuHooks{};
        level_test::LevelTest::TearDown();
    }

    std::string mainFile() {
        return readTextFile((folder.path() / "maps" / "Work" / "mainground.xml").string());
    }
};

TEST_F(InstantFiltering, InTheEditorUnsavedWorkSurvivesAndTheFilesStayAsTheyWere) {
    writeLevel("Work", {4, 3, 1, 1});
    load("Work");
    const std::string onDisk = mainFile();
    // Editing in memory, not saved.
    level->mainLayer->MapData[0][0] = 2;
    levelHooks().editorActive = [] { return true; };
    std::vector<std::pair<std::string, int>> editorLoads;
    levelHooks().editorLoadLevel = [&](const std::string& name, int flag) {
        editorLoads.emplace_back(name, flag);
        TLevel::Load(name, flag);
    };

    TMenu::instantFiltering();

    EXPECT_EQ(editorLoads, (std::vector<std::pair<std::string, int>>{{"Work", 1}}));
    ASSERT_TRUE(level->mainLayer);
    EXPECT_EQ(level->mainLayer->MapData[0][0], 2) << "the edited tile is still there";
    EXPECT_EQ(level->mainLayer->MapData[0][1], 1);
    EXPECT_EQ(mainFile(), onDisk) << "the level's own file is untouched";
    for (const auto& entry : fs::directory_iterator(folder.path() / "maps" / "Work"))
        EXPECT_NE(entry.path().filename().string().front(), '_') << entry.path();
}

TEST_F(InstantFiltering, InPlayTheLevelIsLoadedAgainByName) {
    writeLevel("Work", {4, 3, 1, 1});
    load("Work");
    std::vector<std::string> loads;
    menuHooks().loadLevelNow = [&](const std::string& name) { loads.push_back(name); };
    std::vector<int> transitions;
    menuHooks().loaderTransition = [&](int full) { transitions.push_back(full); };

    TMenu::instantFiltering();

    EXPECT_EQ(loads, std::vector<std::string>{"Work"});
    EXPECT_EQ(transitions, (std::vector<int>{1, 0})) << "covered by the loading screen while it reloads";
}

} // namespace
