#include "shell/gui/gui_cursor.hpp"

#include "shell/gui/cegui_text.hpp"
#include "shell/gui/gui_system.hpp"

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
    const std::string name = imageset + "/" + image;
    CEGUI::GUIContext* context = guiContext();
    if (!context) {
        lastImage() = name;
        return;
    }
    const CEGUI::String ceguiName = toCeguiString(name);
    // An image the skin lacks throws; the cursor then keeps its previous image.
    try {
        context->getMouseCursor().setDefaultImage(ceguiName);
        context->getMouseCursor().setImage(ceguiName);
        if (CEGUI::Window* root = context->getRootWindow()) root->setMouseCursor(ceguiName);
        lastImage() = name;
    } catch (const CEGUI::Exception&) {
    }
}

std::string GuiCursor::imageName() {
    return guiRunning() ? guiCursorImageName() : lastImage();
}
