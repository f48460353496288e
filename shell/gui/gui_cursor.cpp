/*
 * Sets the GUI library's mouse cursor and decides whether a point belongs to a GUI window or to
 * the level. The level's image is kept on the root window, so it can be read back there whatever
 * window lies under the pointer. The name in lastImage stands in while no CEGUI system exists.
 * imageAtMouse joins the two halves: the hit test comes first, then either the arrow or the
 * level's image is given.
 */
#include "shell/gui/gui_cursor.hpp"

#include "platform/input/input.hpp"
#include "shell/gui/cegui_text.hpp"
#include "shell/gui/gui_system.hpp"

#include <CEGUI/Exceptions.h>
#include <CEGUI/GUIContext.h>
#include <CEGUI/Image.h>
#include <CEGUI/MouseCursor.h>
#include <CEGUI/System.h>
#include <CEGUI/Window.h>

namespace {

// A function-local static is built on first use, so it is ready however early a caller comes.
std::string& lastImage() {
    static std::string name;
    return name;
}

CEGUI::GUIContext* guiContext() {
    CEGUI::System* system = CEGUI::System::getSingletonPtr();
    return system ? &system->getDefaultGUIContext() : nullptr;
}

} // namespace

void GuiCursor::setImage(const std::string& imageset, const std::string& image) {
    const std::string name = imageset + "/" + image;
    CEGUI::GUIContext* context = guiContext();
    if (!context) {
        lastImage() = name;
        return;
    }
    const CEGUI::String ceguiName = toCeguiString(name);
    // An image the skin lacks throws; the cursor then keeps its previous image.
    try {
        // The default serves windows without a cursor of their own, the next call changes the
        // image shown now, and the root window gets it as its own.
        context->getMouseCursor().setDefaultImage(ceguiName);
        context->getMouseCursor().setImage(ceguiName);
        if (CEGUI::Window* root = context->getRootWindow()) root->setMouseCursor(ceguiName);
        // Reached only when no call above threw, so a refused name is not remembered.
        lastImage() = name;
    } catch (const CEGUI::Exception&) {
    }
}

std::string GuiCursor::imageName() {
    return guiRunning() ? guiCursorImageName() : lastImage();
}

std::string GuiCursor::levelImageName() {
    CEGUI::GUIContext* context = guiContext();
    if (!context) return lastImage();
    const CEGUI::Window* root = context->getRootWindow();
    // Without a root window the context's default image answers, which setImage sets to the same
    // name.
    const CEGUI::Image* image = root ? root->getMouseCursor() : context->getMouseCursor().getDefaultImage();
    return image ? fromCeguiString(image->getName()) : std::string();
}

bool GuiCursor::windowTakesMouseAt(float x, float y) {
    CEGUI::GUIContext* context = guiContext();
    if (!context) return false;
    const CEGUI::Window* root = context->getRootWindow();
    if (!root || !root->isEffectiveVisible()) return false;
    // The GUI sends every click to a modal window or to the window holding the capture,
    // wherever the pointer is.
    if (context->getModalWindow() && context->getModalWindow()->isEffectiveVisible()) return true;
    // A capture by the root is the level's own, so it does not count here and the hit test below
    // decides.
    const CEGUI::Window* captured = context->getInputCaptureWindow();
    if (captured && captured != root) return true;
    // Disabled windows count: they cover the level as much as enabled ones.
    return root->getTargetChildAtPosition(CEGUI::Vector2f(x, y), true) != nullptr;
}

bool GuiCursor::mouseOverGui() {
    return windowTakesMouseAt(static_cast<float>(platform::mouseX()), static_cast<float>(platform::mouseY()));
}

std::string GuiCursor::imageAtMouse() {
    return mouseOverGui() ? std::string("AquaLook/MouseArrow") : levelImageName();
}
