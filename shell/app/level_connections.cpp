// The level's calls into the managers above it: the loader, the win box, the level editor and
// the debug panel. The level only knows its hook table; the application fills it.
#include "shell/app/level_connections.hpp"

#include "editor/debugger.hpp"
#include "editor/level_editor.hpp"
#include "editor/tile_map_editor.hpp"
#include "entities/tweens/tween.hpp"
#include "menus/win_box_manager.hpp"
#include "shell/app/loader.hpp"
#include "shell/level/level.hpp"
#include "shell/level/level_hooks.hpp"

void connectLevelToManagers() {
    LevelHooks& hooks = levelHooks();
    hooks.setupLoadingWindow = [](const std::string& name) {
        if (TLoader::ExistingInstance()) TLoader::setupLoadingWindow(name);
    };
    hooks.setLoadingProgressBar = [](float percent, int flip) {
        if (TLoader::ExistingInstance()) TLoader::setLoadingProgressBar(percent, flip);
    };
    hooks.closeLoadingScreen = [] {
        if (TLoader* loader = TLoader::ExistingInstance()) loader->closeLoadingScreen();
    };
    hooks.fadeIn = [] {
        if (TLoader::ExistingInstance()) TLoader::fadeIn();
    };
    hooks.fadeOutLevel = [](const std::string& name) {
        if (TLoader::ExistingInstance()) TLoader::fadeOutLevel(name);
    };
    hooks.hideWinBox = [] { TWinBoxManager::hide(); };
    hooks.winBoxVisible = [] { return TWinBoxManager::isVisible() != 0; };
    hooks.editorActive = [] { return editorActive == 1; };
    hooks.editorWindowVisible = [] { return TLevelEditor::isWindowVisible(); };
    // The level editor's scrolling and its panels after a load.
    hooks.editorScroll = [] { TLevelEditor::updateScrollPosition(0); };
    hooks.restoreEditorInterface = [] { TLevelEditor::restoreLevelEditorInterface(); };
    // A reload or the menu's level filter with the editor open loads through the editor, which
    // opens again on the loaded level; the editor's loads use the loader's full transition.
    hooks.editorLoadLevel = [](const std::string& name, int workingCopy) {
        TLevelEditor::loadLevel(name, workingCopy);
    };
    TLevelEditor::loaderTransition() = [](int full) {
        if (TLoader* loader = TLoader::ExistingInstance()) loader->transition(full);
    };
    hooks.debuggerVisible = [] { return TDebugger::isPanelVisible(); };
    // The tile-map editor's sheets follow the loaded level's tile images once its panel exists
    // (building it loads the sheets of the level in place then).
    hooks.loadImageSetEditor = [] {
        if (TTileMapEditor::ExistingInstance() && TLevelEditor::arePanelsBuilt()) TTileMapEditor::loadImageSetEditor();
    };
    // The end of a fade-in starts the level timer from its beginning, unless it is held or off.
    loaderHooks().startLevelTimer = [] {
        const TLevel* level = TLevel::ExistingInstance();
        if (!level || !level->levelTimer) return;
        const int state = level->levelTimer->GetStatut();
        if (state != TWEEN_PAUSED && state != TWEEN_STOPPED) level->levelTimer->Start();
    };
}

