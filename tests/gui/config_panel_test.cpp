/*
 * Checks how the screen choice is read from the configuration panel's windows and written into the
 * configuration file. A test puts windows with the expected names in the GUI through addPanel,
 * lets saveConfiguration read them, and searches the file's text for the complete resolution
 * element, so attribute order counts too. Windows and folder outlast a test body, so TearDown
 * removes both before the next test starts.
 */
#include "shell/gui/config_panel_screen.hpp"
#include "shell/files/xml_manager.hpp"

#include "gui_environment.hpp"

#include <CEGUI/CEGUI.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>

namespace {

class ConfigPanelTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id keeps two test programs running at the same time out of each other's
        // folder.
        folder = std::filesystem::temp_directory_path() / ("kelvoran-config-" + std::to_string(getpid()));
        std::filesystem::create_directories(folder);
        path = (folder / "config.xml").string();
    }
    void TearDown() override {
        clearTestWindows();
        std::filesystem::remove_all(folder);
    }
    std::string saved() {
        std::ifstream in(path);
        return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    void addPanel(const std::string& resolution, bool fullscreen) {
        addTestWindow("TaharezLook/Combobox", "cmboxResolutionConfig")->setText(resolution);
        auto* box = static_cast<CEGUI::ToggleButton*>(addTestWindow("TaharezLook/Checkbox", "chkFullscreenConfig"));
        box->setSelected(fullscreen);
    }
    std::filesystem::path folder;
    std::string path;
};

TEST_F(ConfigPanelTest, NoPanelNoChoice) { EXPECT_FALSE(configPanelScreenChoice()); }

TEST_F(ConfigPanelTest, ChoiceComesFromTheResolutionListAndTheCheckBox) {
    addPanel("1280 x 960", true);
    auto choice = configPanelScreenChoice();
    ASSERT_TRUE(choice);
    EXPECT_EQ(choice->resolutionText, "1280 x 960");
    EXPECT_TRUE(choice->fullscreen);
}

TEST_F(ConfigPanelTest, SavingWritesThePanelsResolutionAndFullScreen) {
    ASSERT_TRUE(createDefaultConfiguration(path));
    addPanel("1280 x 960", true);
    ASSERT_EQ(TXMLManager::saveConfiguration(path), 0);
    EXPECT_NE(saved().find(R"(<resolution width="1280" height="960" fullscreen="1" vsync="1"/>)"), std::string::npos);
}

TEST_F(ConfigPanelTest, EmptyResolutionTextWritesTheDefaultSize) {
    // The file starts with a vWidth the panel has no window for and without vsync. Saving must
    // keep vWidth at 640, add vsync as 1 and replace 800 by 600 with the default 1024 by 768.
    std::ofstream(path) << R"(<Setup><resolution width="800" height="600" fullscreen="1" vWidth="640"/></Setup>)";
    addPanel("", false);
    ASSERT_EQ(TXMLManager::saveConfiguration(path), 0);
    EXPECT_NE(saved().find(R"(<resolution width="1024" height="768" fullscreen="0" vWidth="640" vsync="1"/>)"),
              std::string::npos);
}

} // namespace
