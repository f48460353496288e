/*
 * Takes the program from process start to its end. kelvoranMain prepares signals, folders, log and
 * display, then hands over to initGame, which reads language and configuration, builds the GUI and
 * the managers, connects the hooks and loads the title level. Later steps lean on globals set by
 * earlier ones, so the order of calls matters. After that the main loop runs without end, and
 * exitProgram is the way out, taking things down before it ends the process.
 */
#include "shell/app/program_start.hpp"

#include "shell/app/progression_connections.hpp"

#include "entities/entity_factory.hpp"
#include "shell/app/entity_types.hpp"

#include "entities/b2_object.hpp"
#include "entities/assets/catalogue_url.hpp"
#include "entities/assets/default_catalogues.hpp"
#include "entities/particles/emitter.hpp"
#include "entities/particles/particle_defaults.hpp"
#include "entities/properties/property_reflection.hpp"

#include "editor/debugger.hpp"
#include "editor/level_editor.hpp"
#include "menus/dialog_box_manager.hpp"
#include "menus/menu.hpp"
#include "platform/audio/audio.hpp"
#include "platform/clock.hpp"
#include "platform/embedded_files.hpp"
#include "platform/events.hpp"
#include "platform/gfx/display_loss.hpp"
#include "platform/gfx/draw2d.hpp"
#include "platform/gfx/image_font.hpp"
#include "platform/gfx/program_folder.hpp"
#include "platform/gfx/window.hpp"
#include "platform/input/input.hpp"
#include "platform/quit_signals.hpp"
#include "players/player_hooks.hpp"
#include "props/scenery_hooks.hpp"
#include "menus/dialog_box.hpp"
#include "shell/input/control_hooks.hpp"
#include "shell/gui/gui_cursor.hpp"
#include "shell/gui/gui_system.hpp"
#include "entities/tweens/tween.hpp"
#include "shell/level/level.hpp"
#include "shell/i18n/localisation.hpp"
#include "shell/core/log.hpp"
#include "platform/stream/folder_save.hpp"
#include "shell/app/loader.hpp"
#include "shell/app/main_loop.hpp"
#include "shell/app/managers.hpp"
#include "shell/app/platform_configuration_host.hpp"
#include "shell/core/program_settings.hpp"
#include "shell/core/random.hpp"
#include "shell/app/screen_mode_chain.hpp"
#include "shell/core/screenshot.hpp"
#include "shell/gui/translation.hpp"
#include "shell/core/tweener.hpp"
#include "shell/gui/window_registry.hpp"
#include "shell/files/xml_manager.hpp"
#include "shell/app/hook_report.hpp"
#include "shell/app/menu_connections.hpp"
#include "shell/app/asset_panel_connections.hpp"

#include <CEGUI/Window.h>
#include <libxml/parser.h>

#include <cstdio>
#include <cstdlib>
#include <exception>
#include <utility>

// Null when the font could not be loaded; initGame passes the pointer on either way.
std::shared_ptr<platform::ImageFont> interfaceFont;

namespace {
// The static lives inside the function, so it is built at the first call, whichever of
// setProcessEnd and exitProgram comes first. Both work on this one object through the reference.
std::function<void(int)>& processEnd() {
    static std::function<void(int)> end;
    return end;
}

// A static, because setConfigurationHost receives its address and the configuration code uses the
// host again when settings are saved.
PlatformConfigurationHost& platformHost() {
    static PlatformConfigurationHost host;
    return host;
}

// A name without a window counts as not shown, so callers need no check of their own.
bool windowShown(const char* name) {
    CEGUI::Window* window = WindowRegistry::find(name);
    return window && window->isVisible();
}

// The frame, as far as drawn, goes to a PNG file.
bool writeScreenshot(const std::string& path, int x, int y, int width, int height) {
    // A side of 0 stands for the whole graphics side, and the two are replaced separately: 0 by
    // 200 on a 1024 by 768 screen grabs 1024 by 200.
    if (width == 0) width = platform::graphicsWidth();
    if (height == 0) height = platform::graphicsHeight();
    // Tested after the replacement, so it also stops a grab when the graphics layer itself reports
    // no size.
    if (width <= 0 || height <= 0) return false;
    return platform::grabPixmap(x, y, width, height).savePng(path, false);
}
} // namespace

void connectControlHooks() {
    ControlHooks& hooks = controlHooks();
    hooks.reLoad = [] { TLevel::reLoad(); };
    hooks.saveScreenshot = [] { saveScreenshot("kelvoran", 1, 0, 0, 0, 0); };
    hooks.switchDebugger = [] { TDebugger::switchDebugger(); };
    hooks.switchEditor = [] { TLevelEditor::switchEditor(); };
    hooks.switchHelpPanel = [] { TLevelEditor::switchHelpPanel(); };
    hooks.levelEditorActive = [] { return editorActive == 1; };
    hooks.debugPanelVisible = [] { return TDebugger::isPanelVisible(); };
    hooks.menuWindowVisible = [] { return windowShown("menuWnd"); };
    // Wider than menuWindowVisible: a dialog box or an open sub menu counts as well.
    hooks.mouseWindowsOpen = [] {
        return windowShown("dialogBoxWnd") || windowShown("menuWnd") || TMenu::isSubMenuVisible();
    };
    // The name is cut at its first slash: "set/arrow" gives "set" and "arrow", and "a/b/c" gives
    // "a" and "b/c". A name without a slash gives an empty CursorImage.
    hooks.cursorImage = [] {
        const std::string name = GuiCursor::imageAtMouse();
        const auto slash = name.find('/');
        if (slash == std::string::npos) return ControlHooks::CursorImage{};
        return ControlHooks::CursorImage{name.substr(0, slash), name.substr(slash + 1)};
    };
    hooks.instantPopOut = [] { return TDialogBoxManager::instantPopOut() != 0; };
    hooks.virtualMouse = [] {
        return std::pair<float, float>(platform::virtualMouseX(), platform::virtualMouseY());
    };
}

void initGame() {
    // Opening the window (in the configuration) keeps this thread busy while other cores wait.
    TLoader::preparePictures();
    // Comes before the configuration, which takes its message for a window that cannot open from
    // these texts.
    LoadLocaleFile(languageFile);
    platform::pumpEvents();
    // Ends the process by itself when no window can be opened. It needs the host, the screen depth
    // and the refresh rate that kelvoranMain sets before calling initGame.
    TXMLManager::loadConfiguration(configFile);
    setScreenshotWriter(writeScreenshot);
    platform::setMousePointerVisible(false);
    seedRandom(platform::millisecs());

    startGui();
    platform::setImageFont(interfaceFont);

    constructManagers();
    connectControlHooks();
    initManagers();
    connectMenuHooks();
    connectAssetPanelHooks();
    connectPlayerHooks();
    connectSceneryHooks();
    connectDialogBoxHooks();
    connectProgression();
    registerEntityTypes(EntityFactory::instance());
    // Stands after the last connect call, so that the hooks set above are in place when it looks.
    reportUnconnectedHooks();

    // Uses the locale that loadConfiguration made current, and needs the GUI started above.
    translateInterface(GetCurrentLocale());

    // The built-in catalogue entries; catalogue paths resolve under the title level's folder.
    catalogueLevelName() = "Kelvoran";
    createDefaultSkins();
    createDefaultAudios();
    createDefaultParticles();

    loadTitleLevel();
}

void loadTitleLevel() {
    TMenu::loadLevelSettingsFromName(TLevel::kTitleLevel, 1);
    TLevel::Load(TLevel::kTitleLevel, 0);
}

int clearInterruptedSaves() {
    // Needs buildProgramPaths and openLog to have run, for the folder names and the log line.
    // Counts of 1, 0 and 2 give one message about 3 files; a total of 0 writes nothing.
    const int removed = platform::removeInterruptedSaves(".", false) +
                        platform::removeInterruptedSaves(dataDir, false) +
                        platform::removeInterruptedSaves(mapsDir, true);
    if (removed > 0) logMessage(std::to_string(removed) + " files of interrupted saves removed", 2);
    return removed;
}

int kelvoranMain() {
    try {
        // Goes first, so that a quit signal during the long start already meets the handler.
        platform::installQuitSignals();
        // Only a warning: the start goes on in the current folder, which "." then means in
        // clearInterruptedSaves. It goes to standard error because the log is not open yet.
        if (!platform::enterProgramFolder()) std::fprintf(stderr, "warning: cannot enter the program's folder\n");
        platform::registerBuiltinFiles();

        buildProgramPaths();
        initLocaleModule();
        openLog(logFile);
        clearInterruptedSaves();
        // Without its display the game cannot go on: it leaves a line in the log and ends at
        // once. Saves are atomic and made on this thread, so no file is left half written.
        platform::setDisplayLostAction([] { logMessage("The connection to the display is lost: the game ends", 1); });
        // Not fatal here; the decision to stop is left to loadConfiguration, which ends the
        // process when no window opens.
        if (!platform::initVideo()) logMessage("No display: the window cannot open", 1);
        platform::initInput();
        // Types whose fields and methods tweens, inspectors and state machines reach by name.
        TB2Object::registerType();
        registerPropertyTypes();
        TEmitter::registerType();

        platform::setWindowTitle(windowTitle);
        // Must be set before initGame: without a host loadConfiguration reads the file but opens
        // no window.
        setConfigurationHost(&platformHost());
        // Fills screenDepth and screenRefreshRate, which the configuration passes on when it asks
        // for a full-screen mode.
        probeScreenDepthAndRate(platformHost());
        computeWorldScale();

        platform::setAutoMidHandle(true);
        interfaceFont = platform::ImageFont::load(fontsFolder + "pf_tempesta_five.ttf", 8, true);
        if (!interfaceFont) logMessage("Interface font " + fontsFolder + "pf_tempesta_five.ttf not found", 1);

        initGame();
    } catch (const std::exception& e) {
        // Covers the start only. The ticker and the main loop lie outside the try block, so an
        // exception from them does not become the return value 1.
        std::fprintf(stderr, "%s\n", e.what());
        return 1;
    }

    ticker = (new tTweener())->Create(static_cast<float>(tickRate));
    // The loop has no condition: it is left when exitProgram ends the process.
    for (;;)
        mainLoop();
}

void exitProgram() {
    // The entities go first, while everything they reach is alive: the program-wide lists
    // they leave are statics whose destructors run in no set order after exit.
    TLevel::releaseEntities();
    // The interface sounds are program-wide: they go before the audio layer they play on.
    destroyUISounds();
    stopGui();
    // libxml2 must not be used after this call, so it waits until the entities and the GUI are
    // gone.
    xmlCleanupParser();
    closeLog();
    platform::shutdownAudio();
    // Closed after the GUI, whose renderer draws into this window.
    platform::closeGraphics();
    // An installed end may return, and exitProgram then returns to its caller with everything
    // already shut down. std::exit does not return; it runs the destructors of statics but not
    // those of locals still on the stack.
    if (processEnd())
        processEnd()(0);
    else
        std::exit(0);
}

void setProcessEnd(std::function<void(int exitCode)> end) {
    processEnd() = std::move(end);
}
