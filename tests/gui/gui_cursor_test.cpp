// The level's choice of the GUI mouse cursor reaches CEGUI: the cursor and the root window's
// default cursor take the image; an image the skin lacks leaves the cursor as it was. Whether a
// click at a point belongs to a GUI window or to the level comes from the GUI's own hit test of
// its windows as they stand (not from the cursor image).

#include "shell/gui/gui_cursor.hpp"

#include "gui_environment.hpp"

#include "platform/input/input.hpp"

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

TEST(GuiCursor, AClickBelongsToTheWindowTheGuiHitTestFindsThere) {
    // The Null renderer starts with a screen of no size, where no window has an area to hit.
    CEGUI::System& system = CEGUI::System::getSingleton();
    const CEGUI::Sizef screen = system.getRenderer()->getDisplaySize();
    system.notifyDisplaySizeChanged(CEGUI::Sizef(640.0f, 480.0f));

    // A full-screen group that lets the mouse through (as the editor's root and the panel
    // groups do), holding one panel; a second panel beside it, hidden or disabled by the cases.
    CEGUI::Window* group = addTestWindow("DefaultWindow", "hitGroup");
    ASSERT_NE(group, nullptr);
    group->setArea(CEGUI::URect(CEGUI::UDim(0, 0), CEGUI::UDim(0, 0), CEGUI::UDim(1, 0), CEGUI::UDim(1, 0)));
    group->setMousePassThroughEnabled(true);
    CEGUI::Window* panel = addTestWindow("AquaLook/FrameWindow", "hitPanel", group);
    CEGUI::Window* other = addTestWindow("AquaLook/StaticText", "hitOther");
    ASSERT_TRUE(panel && other);
    panel->setArea(CEGUI::URect(CEGUI::UDim(0, 100), CEGUI::UDim(0, 100), CEGUI::UDim(0, 200), CEGUI::UDim(0, 200)));
    other->setArea(CEGUI::URect(CEGUI::UDim(0, 300), CEGUI::UDim(0, 100), CEGUI::UDim(0, 400), CEGUI::UDim(0, 200)));

    struct Case {
        const char* name;
        bool otherVisible, otherEnabled, otherPassesMouse, panelModal;
        bool onPanel, onOther, onLevel;
    };
    const Case cases[] = {
        {"both shown", true, true, false, false, true, true, false},
        {"other hidden", false, true, false, false, true, false, false},
        {"other disabled", true, false, false, false, true, true, false},
        {"other lets the mouse through", true, true, true, false, true, false, false},
        {"panel modal", true, true, false, true, true, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        other->setVisible(c.otherVisible);
        other->setEnabled(c.otherEnabled);
        other->setMousePassThroughEnabled(c.otherPassesMouse);
        panel->setModalState(c.panelModal);
        EXPECT_EQ(GuiCursor::windowTakesMouseAt(150, 150), c.onPanel);
        EXPECT_EQ(GuiCursor::windowTakesMouseAt(350, 150), c.onOther);
        EXPECT_EQ(GuiCursor::windowTakesMouseAt(50, 300), c.onLevel);
    }

    // At the pointer: the level's image over the level, the GUI's arrow over a window.
    if (!CEGUI::ImageManager::getSingleton().isDefined("AquaLook/MouseTarget"))
        CEGUI::ImageManager::getSingleton().create("BasicImage", "AquaLook/MouseTarget");
    GuiCursor::setImage("AquaLook", "MouseTarget");
    platform::resetInput(); // the pointer at (0, 0), over the level
    panel->setModalState(false);
    EXPECT_FALSE(GuiCursor::mouseOverGui());
    EXPECT_EQ(GuiCursor::imageAtMouse(), "AquaLook/MouseTarget");
    EXPECT_EQ(GuiCursor::levelImageName(), "AquaLook/MouseTarget");
    panel->setModalState(true);
    EXPECT_TRUE(GuiCursor::mouseOverGui());
    EXPECT_EQ(GuiCursor::imageAtMouse(), "AquaLook/MouseArrow");
    panel->setModalState(false);
    clearTestWindows();
    system.notifyDisplaySizeChanged(screen);
}

} // namespace
