#pragma once
// TControl: the game's input module. Once per fixed step it handles the global hot keys and,
// unless the physics is paused, fills the per-player input tables (shell/input_tables.hpp)
// from keyboard, mouse and joysticks. It also turns a click on the level into the opening of a
// level box or a dialog box. Everything it triggers elsewhere goes through `controlHooks()`.

#include "shell/core/singleton.hpp"

/// The input manager singleton. Its state is the module-level data of the input tables; the
/// instance only marks that the manager exists.
class TControl : public TSingleton<TControl> {
  public:
    /// Registers the one instance. Throws std::runtime_error("Cannot create multiple instances
    /// of Singleton Type") when one already exists.
    TControl() = default;
    /// Empties the per-player tables, sets the six mouse values and `swapMouseButtons` to 0 and
    /// forgets the instance.
    ~TControl();

    /// Start-up, once: logs its start, counts the joysticks and fills the capability tables
    /// (dead zone 0.5 for everyone when one exists; "No joystick found!" otherwise), reads the
    /// players' controls from `configFile`, logs its success.
    static void Init();

    /// Once per fixed step from the main loop: the hot keys (menu, pause, debug panel, player
    /// count, menu pages, editor, about and help panels, zoom), then `retrieveInput` unless the
    /// physics is paused. F10 and F11 are left to the main loop.
    static void Update();

    /// Fills the per-step input tables of the players that have a body from keyboard, mouse
    /// and joysticks, then their double-hit states. Returns 0.
    static int retrieveInput();

    /// Updates the double-hit state of player `player`'s seven controls at time `nowMs`
    /// (the 250 ms window). Returns 0.
    static int retrieveDoubleHitKey(int player, int nowMs);

    /// When `mouseHit1` is set and the GUI cursor shows "MouseTarget": `triggerMouseSelection`
    /// (0, 0). Called by the level's camera drawing.
    static void triggerMouse();

    /// Clears the six mouse values and flushes the platform's pending mouse hits, so that the
    /// click that closed a window does not reach the game.
    static void resetMouseBtn();

    /// A click on the level at the virtual mouse position plus (dx, dy) pixels: closes an open
    /// dialog bubble (and nothing else), or opens the level box or dialog box under the mouse
    /// when it does not open on touch. Nothing while the secondary mouse button is held.
    static void triggerMouseSelection(float dx, float dy);

    /// Main loop, after the GUI is drawn: a hit of F10 reloads the level. In every state.
    static void handleReloadKey();
    /// Main loop, after the flip: a hit of F11 saves a numbered screenshot. In every state.
    static void handleScreenshotKey();
};
