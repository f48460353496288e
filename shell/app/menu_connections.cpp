/*
 * Fills callback tables with small lambdas, so that the menus, the loader and the input module can
 * reach managers they do not call directly. A menu request goes through menuHooks to the loader,
 * the tool windows or the configuration writer, and a hot key goes through controlHooks to TMenu.
 * The lambdas capture nothing and look up instances and windows when they are called, so no
 * pointer is kept that could go stale.
 */
#include "shell/app/menu_connections.hpp"

#include "editor/debugger.hpp"
#include "editor/level_editor.hpp"
#include "menus/menu.hpp"
#include "menus/menu_hooks.hpp"
#include "shell/app/loader.hpp"
#include "shell/files/xml_manager.hpp"
#include "shell/gui/window_registry.hpp"
#include "shell/input/control_hooks.hpp"

#include <CEGUI/Window.h>

namespace {

// The window is looked up by name on each call; when none is registered under it, nothing happens.
void setActive(const char* name, bool active) {
    CEGUI::Window* window = WindowRegistry::find(name);
    if (!window) return;
    if (active)
        window->activate();
    else
        window->deactivate();
}

} // namespace

void connectMenuHooks() {
    // The table is held by reference, so the assignments below change the shared one and not a
    // copy.
    MenuHooks& menu = menuHooks();
    menu.fadeOutLevel = [](const std::string& name) {
        // ExistingInstance is tested first, so a request made while there is no loader is dropped.
        if (TLoader::ExistingInstance()) TLoader::fadeOutLevel(name);
    };
    menu.fadeOutExit = [] {
        if (TLoader::ExistingInstance()) TLoader::fadeOutExit();
    };
    menu.loadLevelNow = [](const std::string& name) {
        // Loads at once, without the fades and the loading window that fadeOutLevel sets up first.
        if (TLoader* loader = TLoader::ExistingInstance()) loader->loadLevel(name);
    };
    menu.loaderTransition = [](int full) {
        if (TLoader* loader = TLoader::ExistingInstance()) loader->transition(full);
    };
    menu.setToolWindowsActive = [](bool active) {
        setActive("debugPanel", active);
        // The editor's window comes from TLevelEditor itself, not from the registry, and may be
        // null.
        if (CEGUI::Window* editor = TLevelEditor::window()) {
            if (active)
                editor->activate();
            else
                editor->deactivate();
        }
    };
    menu.closeFileRequester = [] {
        if (CEGUI::Window* requester = WindowRegistry::find("fileRequesterPanel")) {
            // A modal CEGUI window keeps input from the others, so that state is released before
            // the window is hidden.
            requester->setModalState(false);
            requester->hide();
        }
    };
    menu.saveConfiguration = [](const std::string& path) { TXMLManager::saveConfiguration(path); };
    // A level chosen with its parameters: its settings file shows in the menu first.
    loaderHooks().loadLevelSettings = [](const std::string& name) {
        TMenu::loadLevelSettingsFromName(name, 1);
    };

    ControlHooks& keys = controlHooks();
    keys.switchMenu = [] { TMenu::switchMenu(); };
    keys.switchAboutPanel = [] { TMenu::switchAboutPanel(); };
    keys.selectMenuPage = [](const std::string& radioButton) { TMenu::selectMenuPage(radioButton); };
    keys.openMenuWnd = [] { TMenu::openMenuWnd(); };
    keys.activeMenuWnd = [] {
        if (TMenu* m = TMenu::ExistingInstance()) m->activeMenuWnd();
    };
    keys.deactivateMenuWnd = [] {
        if (TMenu* m = TMenu::ExistingInstance()) m->deactivateMenuWnd();
    };
}
