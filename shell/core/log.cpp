/*
 * Sends the game's log lines to the CEGUI logger, or to standard error while there is none. The
 * wording helpers all end in `logMessage`, and lines from the platform layer join them through the
 * sink that `openLog` installs. Errors additionally go to `reportError`, which shows a dialog and
 * saves a screenshot once the hooks are set.
 */
#include "shell/core/log.hpp"

#include "platform/log.hpp"
#include "shell/core/loading_progress.hpp"
#include "shell/core/program_settings.hpp"
#include "shell/core/screenshot.hpp"

#include <CEGUI/DefaultLogger.h>
#include <CEGUI/Exceptions.h>

#include <cstdio>
#include <utility>

namespace {
ErrorReportHooks& hooks() {
    static ErrorReportHooks current;
    return current;
}

// The logger openLog made, destroyed again by closeLog.
CEGUI::DefaultLogger* ownLogger = nullptr;
// Set while an error is being reported: an error raised by the dialog or the screenshot must
// not report itself again.
bool reportingError = false;

// Lower numbers are more severe: 0 and below are errors, 3 and above the most detailed output.
CEGUI::LoggingLevel ceguiLevel(int level) {
    if (level <= 0) return CEGUI::Errors;
    if (level == 1) return CEGUI::Warnings;
    if (level == 2) return CEGUI::Informative;
    return CEGUI::Insane;
}

void writeToStandardError(const std::string& message, int level) {
    const char* prefix = level <= 0 ? "error: " : level == 1 ? "warning: " : "";
    std::fprintf(stderr, "%s%s\n", prefix, message.c_str());
}

int platformLevel(platform::LogLevel level) {
    switch (level) {
    case platform::LogLevel::Error: return 0;
    case platform::LogLevel::Warning: return 1;
    case platform::LogLevel::Info: return 2;
    }
    // Reached only by a value outside the enumerators, which is treated as information.
    return 2;
}

void reportError(const std::string& message) {
    const ErrorReportHooks& h = hooks();
    if (!h.showWarning || reportingError) {
        // No dialog yet (or one is being shown right now): the player sees it on the terminal.
        writeToStandardError(message, 0);
        return;
    }
    reportingError = true;
    h.showWarning(message);
    // The interface is drawn after the warning is raised and before the screenshot, so that the
    // picture can include the message.
    if (h.renderGui) h.renderGui();
    saveScreenshot(dataDir + "error", 0, 0, 0, 0, 0);
    reportingError = false;
}
} // namespace

void openLog(const std::string& path) {
    // An existing logger is reused and never recorded in `ownLogger`, so neither the failure path
    // below nor `closeLog` deletes it.
    if (!CEGUI::Logger::getSingletonPtr()) ownLogger = new CEGUI::DefaultLogger();
    try {
        CEGUI::Logger::getSingleton().setLogFilename(path, false);
    } catch (const CEGUI::Exception& e) {
        std::fprintf(stderr, "error: cannot open the log file %s\n", path.c_str());
        // Without a file the logger would keep every line in memory for the whole run.
        delete ownLogger;
        ownLogger = nullptr;
    }
    // From here a platform error also reaches `reportError`, just like one logged by the game.
    platform::setLogSink([](platform::LogLevel level, const std::string& text) {
        logMessage(text, platformLevel(level));
    });
}

void closeLog() {
    // The sink is removed first, so platform lines no longer come through `logMessage` when the
    // logger is destroyed.
    platform::setLogSink({});
    delete ownLogger;
    ownLogger = nullptr;
}

void setErrorReportHooks(ErrorReportHooks newHooks) { hooks() = std::move(newHooks); }

// Writes the line before reporting an error, so it is handed to the logger even if the dialog then
// blocks. Always returns 0, also for errors.
int logMessage(const std::string& message, int level) {
    if (CEGUI::Logger* logger = CEGUI::Logger::getSingletonPtr()) {
        // The cast makes CEGUI read the bytes as UTF-8; a plain char pointer would be taken as
        // single-byte characters.
        logger->logEvent(CEGUI::String(reinterpret_cast<const CEGUI::utf8*>(message.c_str())), ceguiLevel(level));
    } else if (level > 0) {
        writeToStandardError(message, level);
    }
    if (level <= 0) reportError(message);
    return 0;
}

int logInitAttempt(const std::string& name) { return logMessage("Attempting " + name + "  Initialization", 2); }

int logInitSuccess(const std::string& name) {
    logMessage("- Successfully Initialized " + name, 2);
    // Among these helpers only this one moves the loading bar: four initialised parts advance it
    // by 3 percent.
    addLoadingProgress(0.75f);
    return 0;
}

int logLoadAttempt(const std::string& name) { return logMessage("Attempting  " + name + " Loading", 2); }

int logLoadSuccess(const std::string& name) { return logMessage("- Successfully Loaded " + name, 2); }

int logSubLoadAttempt(const std::string& name) { return logMessage("> Attempting " + name + " Loading", 2); }

int logSubLoadSuccess(const std::string& name) { return logMessage("> Successfully Loaded " + name, 2); }

int logObjectCreation(const std::string& name) { return logMessage(">> Creating " + name + " Object", 2); }

int logSkinLoading(const std::string& name) { return logMessage(">> Loading " + name + " Skin", 2); }

int logAudioLoading(const std::string& name) { return logMessage(">> Loading " + name + " Audio", 2); }

int logTranslateAttempt(const std::string& locale) {
    return logMessage("Translating Interface in [" + locale + "]", 2);
}

int logTranslateSuccess(const std::string& locale) {
    return logMessage("> Successfully Translated Interface in [" + locale + "]", 2);
}

int logOperationAborted(const std::string& what) { return logMessage("<< Operation aborted : no " + what, 2); }
