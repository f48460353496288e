#pragma once
// The game's log: every diagnostic goes through logMessage into CEGUI's logger, whose file is
// "data/Tirsk.log". Levels: 0 error, 1 warning, 2 information; they map onto CEGUI's Errors,
// Warnings and Informative levels. The logger keeps CEGUI's default filter (Standard), so the
// file receives errors and warnings (and CEGUI's own Standard lines) while information lines,
// among them the fixed progress lines below, are filtered out.
// An error also reports itself to the player through the warning-dialog hook, with a
// screenshot "data/error.png"; until that hook is installed an error goes to the log and to
// standard error only.

#include <functional>
#include <string>

/// What an error (level 0) does beside logging, installed by the warning dialog once it exists.
struct ErrorReportHooks {
    /// Shows the modal warning dialog for an error message (titled with the localised
    /// "assertError" text).
    std::function<void(const std::string& message)> showWarning;
    /// Renders the GUI once into the back buffer, so that the screenshot shows the dialog.
    std::function<void()> renderGui;
};

/// Creates CEGUI's default logger writing to path (replacing the file) and routes the platform
/// layer's log lines into it. Called once at start-up before anything logs; the GUI system
/// created later keeps this logger. When the file cannot be opened, lines go to standard error.
void openLog(const std::string& path);

/// Destroys the logger made by openLog (after the GUI system is gone) and routes the platform
/// layer's lines back to standard error.
void closeLog();

/// Installs the error report hooks; empty hooks send errors to standard error again.
void setErrorReportHooks(ErrorReportHooks hooks);

/// Writes message at level (0 error, 1 warning, 2 information, 3 detail) to the log. At level
/// 0 it also opens the warning dialog titled with the localised "assertError" and saves the
/// screenshot dataDir + "error.png"; an error raised while one is being reported is only
/// logged. Without a logger every line goes to standard error. Returns 0.
int logMessage(const std::string& message, int level);

/// The fixed progress lines, each written with logMessage at level 2; every one returns 0.
/// "Attempting " + name + "  Initialization".
int logInitAttempt(const std::string& name);
/// "- Successfully Initialized " + name; then the loading bar advances by 0.75.
int logInitSuccess(const std::string& name);
/// "Attempting  " + name + " Loading".
int logLoadAttempt(const std::string& name);
/// "- Successfully Loaded " + name.
int logLoadSuccess(const std::string& name);
/// "> Attempting " + name + " Loading".
int logSubLoadAttempt(const std::string& name);
/// "> Successfully Loaded " + name.
int logSubLoadSuccess(const std::string& name);
/// ">> Creating " + name + " Object".
int logObjectCreation(const std::string& name);
/// ">> Loading " + name + " Skin".
int logSkinLoading(const std::string& name);
/// ">> Loading " + name + " Audio".
int logAudioLoading(const std::string& name);
/// "Translating Interface in [" + locale + "]".
int logTranslateAttempt(const std::string& locale);
/// "> Successfully Translated Interface in [" + locale + "]".
int logTranslateSuccess(const std::string& locale);
/// "<< Operation aborted : no " + what.
int logOperationAborted(const std::string& what);
