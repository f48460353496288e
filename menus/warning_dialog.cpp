/*
 * Loads a hidden window at start-up and hooks it into error reporting, so that a reported error
 * fills and opens it. Init has to succeed in loading the layout before warning can show anything.
 * Both the close button and the OK button lead to closeEventWindow.
 */
#include "menus/warning_dialog.hpp"

#include "menus/menu.hpp"
#include "shell/gui/cegui_text.hpp"
#include "shell/gui/gui_helpers.hpp"
#include "shell/gui/gui_system.hpp"
#include "shell/gui/layout_loading.hpp"
#include "shell/i18n/localisation.hpp"
#include "shell/core/log.hpp"
#include "shell/gui/window_registry.hpp"

#include <CEGUI/CEGUI.h>

// Replaces the hooks with empty ones, so no later error report calls into the dialog.
TWarningDialog::~TWarningDialog() { setErrorReportHooks({}); }

TWarningDialog* TWarningDialog::Create() { return GetInstance() ? GetInstance() : new TWarningDialog(); }

void TWarningDialog::Init() {
    logInitAttempt("Warning Dialog");
    if (CEGUI::Window* window = loadManagerLayout("warningDialog.layout", "Warning Dialog")) {
        attachWindow(TMenu::sheet(), window);
        window->hide();
        subscribeWindowEvent("warningDialogWnd", CEGUI::FrameWindow::EventCloseClicked,
                             CEGUI::Event::Subscriber(&closeEventWindow));
        subscribeWindowEvent("okWarningDialogBtn", CEGUI::PushButton::EventClicked,
                             CEGUI::Event::Subscriber(&closeEventWindow));
        // The hooks are installed only once the window exists; if the layout fails to load, the
        // error reports keep whatever hooks they had.
        ErrorReportHooks hooks;
        hooks.showWarning = [](const std::string& message) {
            warning(GetLocaleText("assertError", ""), message, "");
        };
        hooks.renderGui = [] { renderGui(); };
        setErrorReportHooks(std::move(hooks));
    }
    logInitSuccess("Warning Dialog");
}

int TWarningDialog::warning(const std::string& title, const std::string& message, const std::string& buttonText) {
    CEGUI::Window* window = WindowRegistry::find("warningDialogWnd");
    // Covers a call before Init or after a failed load: the message is dropped.
    if (!window) return 0;
    const std::string button = buttonText.empty() ? GetLocaleText("ok", "") : buttonText;
    window->setText(toCeguiString(title));
    if (CEGUI::Window* label = WindowRegistry::find("labelWarningDialog")) label->setText(toCeguiString(message));
    if (CEGUI::Window* ok = WindowRegistry::find("okWarningDialogBtn")) ok->setText(toCeguiString(button));
    window->show();
    window->activate();
    window->setModalState(true);
    return 0;
}
