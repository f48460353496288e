#include "shell/gui/layout_loading.hpp"

#include "shell/gui/cegui_text.hpp"
#include "shell/gui/gui_system.hpp"
#include "shell/i18n/localisation.hpp"
#include "shell/core/log.hpp"
#include "shell/core/program_settings.hpp"
#include "shell/gui/window_registry.hpp"
#include "shell/files/xml_manager.hpp"

#include <CEGUI/Exceptions.h>
#include <CEGUI/Window.h>
#include <CEGUI/WindowManager.h>

#include <filesystem>

CEGUI::Window* loadManagerLayout(const std::string& file, const std::string& owner) {
    if (!guiRunning()) return nullptr;
    const std::string path = layoutsFolder + file;
    std::error_code ec;
    if (!std::filesystem::is_regular_file(path, ec)) {
        // Windows of parts of the game that are still to come: the game runs without them.
        logMessage(owner + ": layout " + path + " is not there, its windows are left out", 1);
        return nullptr;
    }
    // CEGUI's libxml2 parser module crashes on a file that is not well-formed (it reads the
    // file name of the parse error, which it never set): such a file is refused here first,
    // reported with the localised "assertLoading".
    if (!TXMLManager::getdoc(path)) return nullptr;
    try {
        CEGUI::Window* root =
            CEGUI::WindowManager::getSingleton().loadLayoutFromFile(toCeguiString(file), "layouts");
        if (!root) {
            // Well-formed, but no window in it (another kind of file).
            logMessage(GetLocaleText("assertLoading", "") + "\n" + path, 0);
            return nullptr;
        }
        WindowRegistry::addTree(root);
        return root;
    } catch (const CEGUI::Exception& e) {
        logMessage(fromCeguiString(e.getMessage()), 1);
        logMessage(GetLocaleText("assertLoading", "") + "\n" + path, 0);
        return nullptr;
    }
}

void attachWindow(CEGUI::Window* parent, CEGUI::Window* window) {
    if (parent && window) parent->addChild(window);
}
