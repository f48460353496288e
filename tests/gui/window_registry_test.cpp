#include "shell/gui/window_registry.hpp"

#include "gui_environment.hpp"

#include <CEGUI/CEGUI.h>
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>

namespace {

class WindowRegistryTest : public ::testing::Test {
protected:
    void TearDown() override { clearTestWindows(); }
};

TEST_F(WindowRegistryTest, LayoutWindowsAreFoundByNameWithoutAutomaticChildren) {
    const auto folder = std::filesystem::temp_directory_path() / ("kelvoran-layout-" + std::to_string(getpid()));
    std::filesystem::create_directories(folder);
    std::ofstream(folder / "test.layout") << R"(<?xml version="1.0" encoding="UTF-8"?>
<GUILayout version="4">
  <Window type="DefaultWindow" name="layoutRoot">
    <Window type="TaharezLook/FrameWindow" name="layoutFrame">
      <Window type="TaharezLook/Button" name="layoutButton"/>
    </Window>
  </Window>
</GUILayout>
)";
    auto* resources =
        static_cast<CEGUI::DefaultResourceProvider*>(CEGUI::System::getSingleton().getResourceProvider());
    resources->setResourceGroupDirectory("registryTest", folder.string() + "/");
    CEGUI::Window* root = WindowRegistry::loadLayout("test.layout", "registryTest");
    std::filesystem::remove_all(folder);
    ASSERT_NE(root, nullptr);
    guiRoot().addChild(root);
    EXPECT_EQ(WindowRegistry::find("layoutRoot"), root);
    ASSERT_NE(WindowRegistry::find("layoutButton"), nullptr);
    EXPECT_EQ(WindowRegistry::find("layoutButton")->getParent(), WindowRegistry::find("layoutFrame"));
    EXPECT_EQ(WindowRegistry::find("__auto_titlebar__"), nullptr);
    EXPECT_EQ(WindowRegistry::size(), 3u);
}

TEST_F(WindowRegistryTest, MissingLayoutIsReportedWithoutCrash) {
    ::testing::internal::CaptureStderr();
    EXPECT_EQ(WindowRegistry::loadLayout("noSuch.layout", "schemes"), nullptr);
    EXPECT_NE(::testing::internal::GetCapturedStderr().find("noSuch.layout"), std::string::npos);
}

TEST_F(WindowRegistryTest, DestroyedWindowsLeaveTheRegistry) {
    CEGUI::Window* parent = addTestWindow("DefaultWindow", "parentWindow");
    addTestWindow("DefaultWindow", "childWindow", parent);
    CEGUI::WindowManager::getSingleton().destroyWindow(parent);
    EXPECT_EQ(WindowRegistry::find("parentWindow"), nullptr);
    EXPECT_EQ(WindowRegistry::find("childWindow"), nullptr);
}

TEST_F(WindowRegistryTest, LaterWindowOfTheSameNameReplacesTheEarlierOne) {
    CEGUI::Window* first = addTestWindow("DefaultWindow", "twin");
    CEGUI::Window* second = addTestWindow("DefaultWindow", "twin", first);
    EXPECT_EQ(WindowRegistry::find("twin"), second);
    CEGUI::WindowManager::getSingleton().destroyWindow(second);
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
    EXPECT_EQ(WindowRegistry::createWindow("NoSuchLook/Thing", "thing"), nullptr);
    EXPECT_NE(::testing::internal::GetCapturedStderr().find("thing"), std::string::npos);
}

} // namespace
