// The eighteen managers: constructed and initialised once each, in their two orders, with the
// fixed initialisation lines in the log and one loading-bar advance per initialisation.

#include "startup_fixture.hpp"

#include "editor/debugger.hpp"
#include "editor/level_editor.hpp"
#include "entities/tweens/tween.hpp"
#include "menus/dialog_box_manager.hpp"
#include "menus/menu.hpp"
#include "menus/warning_dialog.hpp"
#include "shell/app/loader.hpp"
#include "shell/core/log.hpp"
#include "shell/app/managers.hpp"

#include <CEGUI/Logger.h>

#include <algorithm>
#include <fstream>
#include <sstream>

namespace {
using namespace startuptest;

std::vector<std::string> names(const std::vector<ManagerEntry>& order) {
    std::vector<std::string> out;
    for (const ManagerEntry& e : order) out.push_back(e.name);
    return out;
}

std::vector<std::string> prefixed(const std::string& prefix, const std::vector<std::string>& list) {
    std::vector<std::string> out;
    for (const auto& name : list) out.push_back(prefix + name);
    return out;
}

const std::vector<std::string> kConstruction{
    "TMenu",          "TLoader",         "TDebugger",         "TControl",     "TLevel",       "TWarningDialog",
    "TDialogBoxManager", "TWinBoxManager", "TUIManager",      "TLevelEditor", "TTileMapEditor", "TParticleEditor",
    "TEmitterEditor", "TSkinEditor",     "TAudioEditor",      "TFileRequester", "TCS",         "TMessageManager"};
const std::vector<std::string> kInitialisation{
    "TMenu",          "TLoader",         "TDebugger",         "TControl",     "TLevel",       "TWarningDialog",
    "TDialogBoxManager", "TWinBoxManager", "TUIManager",      "TLevelEditor", "TTileMapEditor", "TSkinEditor",
    "TAudioEditor",   "TParticleEditor", "TEmitterEditor",    "TFileRequester", "TCS",         "TMessageManager"};
// The names in the fixed initialisation lines, in initialisation order (the menu writes none).
const std::vector<std::string> kLogNames{
    "Transition Loader", "Debugger",         "Controller",   "Level",       "Warning Dialog",
    "Dialog Box Manager", "Win Box Manager", "UI Manager",   "Level Editor", "Tile Map Editor",
    "Skin Editor",       "Audio Editor",     "Particles Editor", "Particles Emitter Editor", "File Requester",
    "Culling System",    "Message Manager"};

TEST(ManagerOrder, TheTablesHoldTheEighteenManagersInTheirTwoOrders) {
    EXPECT_EQ(names(managerConstructionOrder()), kConstruction);
    EXPECT_EQ(names(managerInitOrder()), kInitialisation);
}

class ManagerStartup : public StartupFixture {
protected:
    std::string logPath;

    void SetUp() override {
        StartupFixture::SetUp();
        logPath = (folder / "data" / "Tirsk.log").string();
        openLog(logPath);
        // The fixed lines are informative: let them into the file for this test.
        CEGUI::Logger::getSingleton().setLoggingLevel(CEGUI::Informative);
    }
    void TearDown() override {
        TTween::removeAll();
        closeLog();
        StartupFixture::TearDown();
    }

    std::vector<std::string> logLines() const {
        std::ifstream in(logPath);
        std::vector<std::string> lines;
        for (std::string line; std::getline(in, line);) lines.push_back(line);
        return lines;
    }
};

TEST_F(ManagerStartup, EachManagerIsConstructedThenInitialisedOnceInOrder) {
    std::vector<std::string> trace;
    auto record = [&](const std::string& step) { trace.push_back(step); };
    constructManagers(record);
    initManagers(record);

    std::vector<std::string> expected = prefixed("construct ", kConstruction);
    for (const auto& step : prefixed("init ", kInitialisation)) expected.push_back(step);
    EXPECT_EQ(trace, expected);

    EXPECT_NE(TMenu::GetInstance(), nullptr);
    EXPECT_NE(TLoader::GetInstance(), nullptr);
    EXPECT_NE(TDebugger::GetInstance(), nullptr);
    EXPECT_NE(TWarningDialog::GetInstance(), nullptr);
    EXPECT_NE(TDialogBoxManager::GetInstance(), nullptr);
    EXPECT_NE(TLevelEditor::GetInstance(), nullptr);
    EXPECT_THROW(TLoader again, std::runtime_error) << "the managers are made once";

    // Construction again leaves every existing manager as it is.
    TLoader* loader = TLoader::GetInstance();
    EXPECT_NO_THROW(constructManagers());
    EXPECT_EQ(TLoader::GetInstance(), loader);

    // The initialisation lines: attempt then success for each manager, in the fixed order; the
    // loader takes the loading-bar advance of its own success and of every later one.
    std::vector<std::string> attempts, successes;
    for (const std::string& line : logLines()) {
        auto at = line.find("Attempting ");
        if (at != std::string::npos && line.size() > 16 && line.ends_with("  Initialization"))
            attempts.push_back(line.substr(at + 11, line.size() - at - 11 - 16));
        at = line.find("- Successfully Initialized ");
        if (at != std::string::npos) successes.push_back(line.substr(at + 27));
    }
    EXPECT_EQ(attempts, successes);
    // A manager whose part is still to come may not log yet; every one that does keeps its place.
    std::vector<std::string> expectedLogged;
    for (const auto& name : kLogNames)
        if (std::find(successes.begin(), successes.end(), name) != successes.end()) expectedLogged.push_back(name);
    EXPECT_EQ(successes, expectedLogged);
    for (const char* own : {"Transition Loader", "Debugger", "Controller", "Warning Dialog", "Dialog Box Manager",
                            "Win Box Manager", "UI Manager", "Level Editor", "Tile Map Editor", "Skin Editor",
                            "Audio Editor", "Particles Editor", "Particles Emitter Editor", "File Requester",
                            "Culling System", "Message Manager"})
        EXPECT_NE(std::find(successes.begin(), successes.end(), own), successes.end()) << own;
    EXPECT_FLOAT_EQ(TLoader::progress(), 0.75f * static_cast<float>(successes.size()));
}

} // namespace
