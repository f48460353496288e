#include "editor/debugger.hpp"

#include "menus/menu.hpp"
#include "shell/gui/gui_helpers.hpp"
#include "shell/gui/layout_loading.hpp"
#include "shell/core/log.hpp"
#include "shell/gui/window_registry.hpp"

#include <CEGUI/CEGUI.h>

TDebugger* TDebugger::Create() { return GetInstance() ? GetInstance() : new TDebugger(); }

void TDebugger::Init() {
    logInitAttempt("Debugger");
    loadManagerLayout("debugger.layout", "Debugger");
    if (CEGUI::Window* panel = WindowRegistry::find("debugPanel")) {
        panel->hide();
        try {
            panel->setMouseCursor("AquaLook/MouseArrow");
        } catch (const CEGUI::Exception&) {
            logMessage("Debugger: no cursor AquaLook/MouseArrow", 1);
        }
        attachWindow(TMenu::sheet(), panel);
        subscribeWindowEvent("debugPanel", CEGUI::FrameWindow::EventCloseClicked,
                             CEGUI::Event::Subscriber(&closeEventWindow));
    }
    logInitSuccess("Debugger");
}

void TDebugger::draw() {
    if (!isPanelVisible()) return;
}

bool TDebugger::isPanelVisible() {
    CEGUI::Window* panel = WindowRegistry::find("debugPanel");
    return panel && panel->isVisible();
}

void TDebugger::switchDebugger() {
    if (CEGUI::Window* panel = WindowRegistry::find("debugPanel")) panel->setVisible(!panel->isVisible());
}
