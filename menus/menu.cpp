#include "menus/menu.hpp"

#include "shell/gui/gui_system.hpp"
#include "shell/gui/layout_loading.hpp"
#include "shell/core/log.hpp"
#include "shell/gui/window_registry.hpp"

#include <CEGUI/CEGUI.h>

namespace {
CEGUI::Window* menuSheet = nullptr;
CEGUI::Window* subMenu = nullptr;

void hideInactive(CEGUI::Window* window) {
    if (!window) return;
    window->hide();
    window->deactivate();
    window->setAlpha(0.0f);
    window->setModalState(false);
}
} // namespace

TMenu::~TMenu() {
    menuSheet = nullptr;
    subMenu = nullptr;
}

TMenu* TMenu::Create() { return GetInstance() ? GetInstance() : new TMenu(); }

void TMenu::Init() {
    if (!guiRunning()) return;
    CEGUI::GUIContext& gui = CEGUI::System::getSingleton().getDefaultGUIContext();
    menuSheet = loadManagerLayout("menu.layout", "Menu");
    if (!menuSheet) {
        // An empty sheet over the whole screen that lets the mouse through to the game.
        menuSheet = WindowRegistry::createWindow("DefaultWindow", "menuSheet");
        if (!menuSheet) return;
        menuSheet->setArea(CEGUI::URect(CEGUI::UDim(0, 0), CEGUI::UDim(0, 0), CEGUI::UDim(1, 0), CEGUI::UDim(1, 0)));
        menuSheet->setMousePassThroughEnabled(true);
    }
    gui.setRootWindow(menuSheet);
    try {
        menuSheet->setMouseCursor("AquaLook/MouseTarget");
    } catch (const CEGUI::Exception&) {
        logMessage("Menu: no cursor AquaLook/MouseTarget", 1);
    }
    if (CEGUI::Window* menuWnd = WindowRegistry::find("menuWnd")) {
        menuWnd->setRiseOnClickEnabled(false);
        menuWnd->hide();
    }
    subMenu = loadManagerLayout("subMenu.layout", "Menu");
    if (subMenu) {
        subMenu->hide();
        menuSheet->addChild(subMenu);
    }
}

CEGUI::Window* TMenu::sheet() { return menuSheet; }

bool TMenu::isSubMenuVisible() { return subMenu && subMenu->isVisible(); }

float TMenu::masterVolumeSetting() {
    if (auto* slider = WindowRegistry::find("sliderVolumeConfig"))
        if (auto* typed = dynamic_cast<CEGUI::Slider*>(slider)) return typed->getCurrentValue();
    return 1.0f;
}

void TMenu::deactivateMenuWnd() {
    if (CEGUI::Window* menuWnd = WindowRegistry::find("menuWnd")) {
        menuWnd->hide();
        menuWnd->deactivate();
        menuWnd->setAlpha(0.0f);
    }
    if (CEGUI::Window* controllers = WindowRegistry::find("controllerSelectionWnd")) {
        controllers->hide();
        controllers->deactivate();
        controllers->setModalState(false);
    }
}

void TMenu::deactivateSubMenuWnd() { hideInactive(subMenu); }
