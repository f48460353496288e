#include "shell/app/progression_connections.hpp"

#include "entities/level_parameters.hpp"
#include "entities/level_settings_file.hpp"
#include "entities/tweens/tween.hpp"
#include "menus/hud.hpp"
#include "menus/menu.hpp"
#include "menus/win_box_manager.hpp"
#include "players/menu_hooks.hpp"
#include "shell/app/loader.hpp"
#include "shell/gui/cegui_text.hpp"
#include "shell/gui/window_registry.hpp"
#include "shell/level/level.hpp"
#include "shell/level/level_hooks.hpp"

#include <CEGUI/Window.h>

bool levelLoadPending() {
    if (!TLoader::ExistingInstance()) return false;
    const TTween* fade = TLoader::screenTween();
    if (!fade || fade->invokeFuncs[2] != "loadLevel") return false;
    const int state = fade->GetStatut();
    return state == TWEEN_START_PENDING || state == TWEEN_PLAYING;
}

void connectProgression() {
    LevelHooks& level = levelHooks();
    level.showWinBox = [](int winner) { return TWinBoxManager::show(winner); };
    level.refreshTimerGUI = [] { THud::refreshTimerGUI(); };
    level.showParInterface = [](int players) { THud::showParInterface(players); };

    // A level's settings file becomes the menu's level parameters; names that leave the maps
    // folder or name no folder change nothing.
    loaderHooks().loadLevelSettings = [](const std::string& levelName) {
        const std::optional<std::string> folder = TLevel::levelFolder(levelName);
        if (!folder) return;
        LevelSettingsFile::loadSettings(*folder + "/settings.xml", 0);
        notifyMenuLevelParametersChanged();
    };

    PlayerMenuHooks& players = playerMenuHooks();
    players.refreshParGUI = [](int player, int strokes) { THud::refreshParGUI(player, strokes); };
    players.loadParametricLevel = [](const std::string& levelName, int flag) {
        if (TLoader::ExistingInstance()) TLoader::loadParametricLevel(levelName, flag);
    };
    players.loadPending = [] { return levelLoadPending(); };
    players.subMenuVisible = [] { return TMenu::isSubMenuVisible(); };
    players.closeSubMenu = [] {
        if (TMenu* menu = TMenu::GetInstance()) menu->deactivateSubMenuWnd();
    };
    // The level sub menu names the box's level and takes its parameters; the menu's own
    // selection and the opening of its window are the menu's part of this call.
    players.openLevelSubMenu = [](const std::string& levelName) {
        if (CEGUI::Window* label = WindowRegistry::find("labelLevelSelection"))
            label->setText(toCeguiString(levelName.substr(levelName.find_last_of('/') + 1)));
        if (const auto& load = loaderHooks().loadLevelSettings) load(levelName);
    };
}
