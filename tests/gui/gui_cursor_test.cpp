// The level's choice of the GUI mouse cursor reaches CEGUI: the cursor and the root window's
// default cursor take the image; an image the skin lacks leaves the cursor as it was.

#include "shell/gui/gui_cursor.hpp"

#include "gui_environment.hpp"

#include <CEGUI/CEGUI.h>
#include <gtest/gtest.h>

namespace {

const CEGUI::Image* cursorImage() {
    return CEGUI::System::getSingleton().getDefaultGUIContext().getMouseCursor().getImage();
}

TEST(GuiCursor, TheChosenImageBecomesTheCursorAndTheRootsDefault) {
    CEGUI::ImageManager& images = CEGUI::ImageManager::getSingleton();
    for (const char* name : {"AquaLook/MouseTarget", "ToolBarLook/MouseMove"})
        if (!images.isDefined(name)) images.create("BasicImage", name);

    GuiCursor::setImage("AquaLook", "MouseTarget");
    ASSERT_NE(cursorImage(), nullptr);
    EXPECT_EQ(cursorImage()->getName(), "AquaLook/MouseTarget");
    EXPECT_EQ(guiRoot().getMouseCursor()->getName(), "AquaLook/MouseTarget");
    EXPECT_EQ(GuiCursor::imageName(), "AquaLook/MouseTarget");

    GuiCursor::setImage("ToolBarLook", "MouseMove");
    EXPECT_EQ(cursorImage()->getName(), "ToolBarLook/MouseMove");

    GuiCursor::setImage("NoSuchSet", "NoSuchImage");
    EXPECT_EQ(cursorImage()->getName(), "ToolBarLook/MouseMove");
    EXPECT_EQ(GuiCursor::imageName(), "ToolBarLook/MouseMove");
}

} // namespace
