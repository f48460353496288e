#pragma once
// TWarningDialog: the modal warning window through which every error logged at level 0 is
// shown to the player ("warningDialog.layout").

#include "shell/core/singleton.hpp"

#include <string>

/// The warning dialog singleton; type-level state.
class TWarningDialog : public TSingleton<TWarningDialog> {
public:
    TWarningDialog() = default;
    /// Takes the dialog out of the error reports again.
    ~TWarningDialog();

    /// The instance, created on first use.
    static TWarningDialog* Create();

    /// Start-up: logs "Warning Dialog"; loads "warningDialog.layout" hidden under the GUI sheet;
    /// "CloseClicked" of the window and "Clicked" of its button end the modal state and hide it;
    /// from then on every error opens the dialog and saves the error screenshot.
    static void Init();

    /// Shows title as the window's caption, message as its text and buttonText (the localised
    /// "ok" when empty) on its button; shows, activates and makes the window modal. A later
    /// call replaces the texts of a dialog still shown. Returns 0.
    static int warning(const std::string& title, const std::string& message, const std::string& buttonText);
};
