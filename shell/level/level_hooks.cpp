/*
 * Holds the one table through which the level calls other parts of the game, and reports which of
 * its entries are still empty. Callbacks are written into the object that levelHooks() returns,
 * and later calls hand back that same object, so a replaced entry takes effect the next time it is
 * read. The report only tests whether an entry has a target and runs none of them.
 */
#include "shell/level/level_hooks.hpp"

// Every entry of the table is listed below; a new entry that is not fails to compile here.
static_assert(sizeof(LevelHooks) == 47 * sizeof(std::function<void()>),
              "every level hook must be listed in unconnectedLevelHooks");

// Built on first use with its entries empty, so the table can be filled during static
// initialisation of another file without depending on link order.
LevelHooks& levelHooks() {
    static LevelHooks hooks;
    return hooks;
}

// An empty result means that every entry is connected. The size check above proves only the number
// of entries: raise 47 and add the matching line here together.
std::vector<std::string> unconnectedLevelHooks() {
    const LevelHooks& h = levelHooks();
    std::vector<std::string> missing;
    // Generic because the entries have different signatures; their conversion to bool is all that
    // is used.
    const auto check = [&missing](const char* name, const auto& hook) {
        if (!hook) missing.emplace_back(name);
    };
    check("setupLoadingWindow", h.setupLoadingWindow);
    check("setLoadingProgressBar", h.setLoadingProgressBar);
    check("closeLoadingScreen", h.closeLoadingScreen);
    check("fadeIn", h.fadeIn);
    check("fadeOutLevel", h.fadeOutLevel);
    check("hideWinBox", h.hideWinBox);
    check("showWinBox", h.showWinBox);
    check("winBoxVisible", h.winBoxVisible);
    check("teamTable", h.teamTable);
    check("setTeamTable", h.setTeamTable);
    check("refreshTimerGUI", h.refreshTimerGUI);
    check("showParInterface", h.showParInterface);
    check("editorActive", h.editorActive);
    check("editorWindowVisible", h.editorWindowVisible);
    check("editorLoadLevel", h.editorLoadLevel);
    check("restoreEditorInterface", h.restoreEditorInterface);
    check("editorScroll", h.editorScroll);
    check("loadImageSetEditor", h.loadImageSetEditor);
    check("debuggerVisible", h.debuggerVisible);
    check("togglePauseBox", h.togglePauseBox);
    check("debuggerTriggerMove", h.debuggerTriggerMove);
    check("setDebugDrawFlags", h.setDebugDrawFlags);
    check("debugDrawer", h.debugDrawer);
    check("debuggerUpdate", h.debuggerUpdate);
    check("drawMouseJoint", h.drawMouseJoint);
    check("drawDebugWorld", h.drawDebugWorld);
    check("drawPoint", h.drawPoint);
    check("cullSprites", h.cullSprites);
    check("drawSpriteLayer", h.drawSpriteLayer);
    check("clearSpriteDrawList", h.clearSpriteDrawList);
    check("shiftView", h.shiftView);
    check("players", h.players);
    check("playerNumber", h.playerNumber);
    check("respawnPlayer", h.respawnPlayer);
    check("disablePlayer", h.disablePlayer);
    check("activePlayers", h.activePlayers);
    check("resetPlayerZooms", h.resetPlayerZooms);
    check("addPar", h.addPar);
    check("storeBackupScroll", h.storeBackupScroll);
    check("golfBalls", h.golfBalls);
    check("ballIsDead", h.ballIsDead);
    check("resetBall", h.resetBall);
    check("golfHoles", h.golfHoles);
    check("roundTargets", h.roundTargets);
    check("zeroGravityOnly", h.zeroGravityOnly);
    check("inView", h.inView);
    check("compassSkin", h.compassSkin);
    return missing;
}
