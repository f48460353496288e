#include "menus/win_box_manager.hpp"

#include "menus/menu.hpp"
#include "shell/gui/layout_loading.hpp"
#include "shell/core/log.hpp"
#include "shell/gui/window_registry.hpp"

#include <CEGUI/Window.h>

TWinBoxManager* TWinBoxManager::Create() { return GetInstance() ? GetInstance() : new TWinBoxManager(); }

void TWinBoxManager::Init() {
    logInitAttempt("Win Box Manager");
    loadManagerLayout("winBoxPanel.layout", "Win Box Manager");
    if (CEGUI::Window* panel = WindowRegistry::find("winBoxWnd")) {
        attachWindow(TMenu::sheet(), panel);
        panel->setAlwaysOnTop(true);
        panel->hide();
    }
    logInitSuccess("Win Box Manager");
}

void TWinBoxManager::hide() {
    if (CEGUI::Window* panel = WindowRegistry::find("winBoxWnd")) panel->hide();
}

int TWinBoxManager::isVisible() {
    CEGUI::Window* panel = WindowRegistry::find("winBoxWnd");
    return panel && panel->isVisible() ? 1 : 0;
}
