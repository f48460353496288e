#pragma once
// What the level asks of the parts of the game built around it: the loading screen, the menus
// and HUD, the level editor and the physics debug panel, the scenery sprites, and the player,
// ball, hole and target kinds. Each part connects its own entries when it starts (the level
// itself connects the loader, the win box's visibility, the editor's flags and the debug panel's
// visibility); an entry left empty does nothing (an action) or answers false, 0, nothing or an
// empty list (a query), so the level runs on its own and in tests.

#include <array>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include <box2d/b2_math.h>

class TB2Object;
class b2Draw;
class b2World;

namespace platform {
class Image;
}

/// The table of hooks the level calls. Fill the entries of your part in `levelHooks()`.
struct LevelHooks {
    /// A compass indicator: the image and frame of an object's compass skin.
    struct CompassSkin {
        platform::Image* image = nullptr; ///< null: the object shows no indicator
        int frame = 0;                    ///< the skin's current animation frame
    };

    // Loading screen and fades.
    std::function<void(const std::string& name)> setupLoadingWindow; ///< TLoader.setupLoadingWindow
    /// TLoader.setLoadingProgressBar (percent, flip): the bar drawn and, with flip 1, shown.
    std::function<void(float percent, int flip)> setLoadingProgressBar;
    std::function<void()> closeLoadingScreen;                  ///< TLoader.closeLoadingScreen
    std::function<void()> fadeIn;                              ///< TLoader.fadeIn (1123 ms)
    std::function<void(const std::string& name)> fadeOutLevel; ///< TLoader.fadeOutLevel

    // Menus and HUD.
    std::function<void()> hideWinBox; ///< TWinBoxManager.hide, at every load
    /// TWinBoxManager.show (winner 1-4, 0 nobody): non-zero when this call opened the box, 2
    /// when it opened as a lost game (game over), 1 as a win.
    std::function<int(int winner)> showWinBox;
    std::function<bool()> winBoxVisible; ///< TWinBoxManager.isVisible
    /// The menu's table of teams (`teamTable`): team of players 1 to 4, 0 = not playing.
    std::function<std::array<int, 4>()> teamTable;
    /// TMenu.setTeamTable: sets and normalises the table of teams.
    std::function<void(const std::array<int, 4>& teams)> setTeamTable;
    std::function<void()> refreshTimerGUI;             ///< TUIManager.refreshTimerGUI, every step
    std::function<void(int players)> showParInterface; ///< TUIManager.showParInterface (1-4)

    // Level editor and tile-map editor.
    std::function<bool()> editorActive;        ///< the level editor's active flag is 1
    std::function<bool()> editorWindowVisible; ///< the level editor's window is visible
    /// TLevelEditor.loadLevel (name, flag): the reload path while the editor is active.
    std::function<void(const std::string& name, int flag)> editorLoadLevel;
    std::function<void()> restoreEditorInterface; ///< TLevelEditor.restoreLevelEditorInterface
    std::function<void()> editorScroll;           ///< TLevelEditor.updateScrollPosition (0)
    std::function<void()> loadImageSetEditor; ///< TTileMapEditor.loadImageSetEditor, at every load

    // Physics debug panel.
    std::function<bool()> debuggerVisible; ///< the debug panel's window is visible
    /// Toggles the panel's check box "chkPauseGame" and returns its new state (1 checked).
    std::function<int()> togglePauseBox;
    /// TDebugger.triggerMove (x, y): mouse dragging of bodies, with the main layer's scroll.
    std::function<void(int x, int y)> debuggerTriggerMove;
    /// The debug drawer's flag sum (shapes 1, joints 2, core shapes 4, AABBs 8, OBBs 16, pairs
    /// 32, centres of mass 64), each step.
    std::function<void(unsigned flags)> setDebugDrawFlags;
    /// The physics debug drawer installed on each new world (the debug panel); null: none.
    std::function<b2Draw*()> debugDrawer;
    /// TDebugger.Update (target, x, y, width, height), per camera.
    std::function<void(TB2Object* target, int x, int y, int width, int height)> debuggerUpdate;
    std::function<void()> drawMouseJoint; ///< TDebugger.drawMouseJoint, per camera
    /// The physics library's debug drawing of the main world through the debug panel.
    std::function<void(b2World& world)> drawDebugWorld;
    /// TDebugger.DrawPoint (world position in metres, size, colour 0..255).
    std::function<void(const b2Vec2& position, float size, int red, int green, int blue)> drawPoint;

    // Scenery sprites (groups 0-4).
    std::function<void()> cullSprites; ///< TSuperSprite.cullingBatchAll
    std::function<void(int group)> drawSpriteLayer;
    std::function<void()> clearSpriteDrawList;
    /// TPointOfView.shiftView (entity, view x, view y in metres): may move the view point.
    std::function<void(TB2Object& entity, float& viewX, float& viewY)> shiftView;

    // Players: the player list in order, and what the level does with a player.
    std::function<std::vector<TB2Object*>()> players;
    std::function<int(TB2Object& player)> playerNumber;   ///< 1-4
    std::function<void(TB2Object& player)> respawnPlayer; ///< the player's `Reset`
    std::function<void(TB2Object& player)> disablePlayer; ///< the player's `disable`
    std::function<int()> activePlayers;                   ///< TPlayerType.activePlayer
    std::function<void()> resetPlayerZooms;               ///< TPlayerType.setEachPlayerDefaultZoomFactor
    std::function<void(int player, int strokes)> addPar;  ///< TPlayerType.addPenalty (respawn key)
    /// Stores the main layer's scroll of the player's last camera (backupScrollX, backupScrollY).
    std::function<void(TB2Object& player, int scrollX, int scrollY)> storeBackupScroll;

    // Balls, holes and round targets.
    std::function<std::vector<TB2Object*>()> golfBalls; ///< the ball list in order
    std::function<bool(TB2Object& ball)> ballIsDead;    ///< the ball is in its death state
    std::function<void(TB2Object& ball)> resetBall;     ///< the ball's `Reset` (back to its start)
    std::function<std::vector<TB2Object*>()> golfHoles;
    std::function<std::vector<TB2Object*>()> roundTargets;
    /// A target's `zeroGravityOnly` is 1.
    std::function<bool(TB2Object& target)> zeroGravityOnly;
    /// The object's culling query: true while it lies in the view of the camera being drawn.
    std::function<bool(TB2Object& object)> inView;
    /// The object's compass skin and its current frame.
    std::function<CompassSkin(TB2Object& object)> compassSkin;
};

/// The program's one hook table, read by the level on every call.
LevelHooks& levelHooks();

/// Calls `hook` with `args` when it is set.
template <class Hook, class... Args> void callHook(const Hook& hook, Args&&... args) {
    if (hook) hook(std::forward<Args>(args)...);
}

/// Names of the entries of the level hook table that nobody has connected, in table order.
std::vector<std::string> unconnectedLevelHooks();
