/*
 * Fills the hook tables of the level, the players and the menu with small functions that call the
 * HUD, the win box, the loader and the menu. Those parts thus reach each other through the tables.
 * The functions capture nothing and look up what they need when they are called, so they hold no
 * pointer that could go stale.
 */
#include "shell/app/progression_connections.hpp"

#include "entities/level_parameters.hpp"
#include "entities/level_settings_file.hpp"
#include "entities/tweens/tween.hpp"
#include "menus/hud.hpp"
#include "menus/menu.hpp"
#include "menus/menu_hooks.hpp"
#include "players/level_box.hpp"
#include "props/audio_emitter.hpp"
#include "menus/win_box_manager.hpp"
#include "players/menu_hooks.hpp"
#include "shell/app/loader.hpp"
#include "shell/gui/cegui_text.hpp"
#include "shell/gui/window_registry.hpp"
#include "shell/level/level.hpp"
#include "shell/level/level_hooks.hpp"

#include <CEGUI/Window.h>

// Only a fade whose function name in slot 2 is "loadLevel" counts, so other screen fades do not
// report a pending level. It must also be waiting to start or playing; in another state the answer
// is false.
bool levelLoadPending() {
    if (!TLoader::ExistingInstance()) return false;
    const TTween* fade = TLoader::screenTween();
    if (!fade || fade->invokeFuncs[2] != "loadLevel") return false;
    const int state = fade->GetStatut();
    return state == TWEEN_START_PENDING || state == TWEEN_PLAYING;
}

void connectProgression() {
    LevelHooks& level = levelHooks();
    // The loss is asked for before the box is shown. A box that did not open gives 0 even for a
    // loss, an opened one gives 2 for a loss, and otherwise the value of show passes through.
    level.showWinBox = [](int winner) {
        const bool lost = TWinBoxManager::isLost(winner);
        const int opened = TWinBoxManager::show(winner);
        return opened != 0 && lost ? 2 : opened;
    };
    level.refreshTimerGUI = [] { THud::refreshTimerGUI(); };
    level.showParInterface = [](int players) { THud::showParInterface(players); };

    PlayerMenuHooks& players = playerMenuHooks();
    players.refreshParGUI = [](int player, int strokes) { THud::refreshParGUI(player, strokes); };
    players.loadParametricLevel = [](const std::string& levelName, int flag) {
        // Without a loader the request is dropped silently.
        if (TLoader::ExistingInstance()) TLoader::loadParametricLevel(levelName, flag);
    };
    players.loadPending = [] { return levelLoadPending(); };
    players.subMenuVisible = [] { return TMenu::isSubMenuVisible(); };
    players.closeSubMenu = [] {
        if (TMenu* menu = TMenu::GetInstance()) menu->deactivateSubMenuWnd();
    };
    // The level sub menu names the box's level, takes its parameters and opens.
    players.openLevelSubMenu = [](const std::string& levelName) {
        TMenu::buildPages();
        // Shows the last part of the path: "maps/hole1" gives "hole1". Without a slash, npos + 1
        // wraps to 0 and the whole name is kept. A missing label does not stop the steps below.
        if (CEGUI::Window* label = WindowRegistry::find("labelLevelSelection"))
            label->setText(toCeguiString(levelName.substr(levelName.find_last_of('/') + 1)));
        // Parameters are loaded first, then announced, then the window opens, so it appears with
        // the new level's values.
        TMenu::loadLevelSettingsFromName(levelName, 1);
        notifyMenuLevelParametersChanged();
        TMenu::openSubMenuWnd();
    };

    // The sub menu's start button plays the first level box's level, with that box's sounds;
    // the box is looked up at each call, so a removed box is never reached.
    MenuHooks& menu = menuHooks();
    menu.subMenuLevel = []() -> std::optional<SubMenuLevel> {
        const std::vector<TLevelBox*> boxes = TLevelBox::levelBoxList().items();
        // No level box means no level to start, told by an empty optional.
        if (boxes.empty()) return std::nullopt;
        SubMenuLevel level;
        level.levelName = boxes.front()->levelName.Get();
        level.playValidation = [] {
            const auto now = TLevelBox::levelBoxList().items();
            if (!now.empty()) now.front()->levelValidationAudio.PlayAudioGUI(0);
        };
        level.playInvalidation = [] {
            const auto now = TLevelBox::levelBoxList().items();
            if (!now.empty()) now.front()->levelInvalidationAudio.PlayAudioGUI(0);
        };
        return level;
    };
    menu.playAllLevelMusic = [] { TAudioEmitter::playAllLevelMusic(); };
}
