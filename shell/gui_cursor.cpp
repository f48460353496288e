/*
 * Sets the GUI cursor's image by its "imageset/image" name and reports which image is in use. The
 * requested name is kept in a static string that outlives the GUI system, so it can be set and
 * read while no GUI exists.
 */
#include "shell/gui_cursor.hpp"

#include "shell/cegui_text.hpp"
#include "shell/gui_system.hpp"

#include <CEGUI/Exceptions.h>
#include <CEGUI/GUIContext.h>
#include <CEGUI/MouseCursor.h>
#include <CEGUI/System.h>
#include <CEGUI/Window.h>

namespace {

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
    // Stored before the GUI is looked for, so the name is remembered even without a GUI or when
    // the image is refused.
    lastImage() = imageset + "/" + image;
    CEGUI::GUIContext* context = guiContext();
    if (!context) return;
    const CEGUI::String name = toCeguiString(lastImage());
    // An image the skin lacks throws; the cursor then keeps its previous image.
    try {
        // This call comes first and throws on an unknown image, so the two below it are then
        // skipped and the cursor and root window stay as they were.
        context->getMouseCursor().setDefaultImage(name);
        context->getMouseCursor().setImage(name);
        if (CEGUI::Window* root = context->getRootWindow()) root->setMouseCursor(name);
    } catch (const CEGUI::Exception&) {
    }
}

std::string GuiCursor::imageName() {
    // A running GUI is asked for its own image name; the remembered one answers only without it.
    return guiRunning() ? guiCursorImageName() : lastImage();
}
