#pragma once
// The game's input tables: plain module-level data shared by the whole game. The controls
// reader fills the bindings, the menu's controller page edits them, TControl rewrites the
// per-step columns once per fixed step, and players, point-of-view zones, dialog boxes and
// level boxes read them. Player index 0 to 3 stands for players 1 to 4.

#include <array>

/// Number of players (rows) the input tables hold.
inline constexpr int kInputPlayers = 4;

/// Columns of every control table.
inline constexpr int kKeyColumn = 0;       ///< the bound virtual key code
inline constexpr int kHeldColumn = 1;      ///< held this step: 0 or 1 (`inputBtn2` also 2)
inline constexpr int kDoubleHitColumn = 2; ///< 0 idle, 1 released inside the window, 2 double hit
inline constexpr int kPressTimeColumn = 3; ///< ms of the last held step of the first press (0 reset)

/// One control: 4 players by the 4 columns above.
using ControlTable = std::array<std::array<int, 4>, kInputPlayers>;
/// One int per player (or per joystick port).
using PlayerInts = std::array<int, kInputPlayers>;
/// One float per player.
using PlayerFloats = std::array<float, kInputPlayers>;

/// The value of `analogAim` when the stick gives no aim this step.
inline constexpr float kNoAnalogAim = -9999.99f;

/// The seven control tables (attribute names of the configuration file in brackets).
extern ControlTable inputUp;    ///< (up) aim up; move up without gravity
extern ControlTable inputDown;  ///< (down) aim down, ghosting; its double hit passes down
extern ControlTable inputLeft;  ///< (left) walk left
extern ControlTable inputRight; ///< (right) walk right
extern ControlTable inputBtn0;  ///< (btn0) shoot; opens a touched level box or dialog box
extern ControlTable inputBtn1;  ///< (btn1) jump
extern ControlTable inputBtn2;  ///< (btn2) look around

/// The seven control tables in the order up, down, left, right, btn0, btn1, btn2.
std::array<ControlTable*, 7> controlTables();

/// Controller kind per player: 0 keyboard, 1 to 4 joystick 1 to 4 (port kind - 1), 5 keyboard
/// with mouse.
extern PlayerInts controlType;
/// Joystick button numbers (0..31) of buttons 0, 1 and 2 per player.
extern PlayerInts joyButton0;
extern PlayerInts joyButton1;
extern PlayerInts joyButton2;
/// First aim axis per player: 1 Z, 2 R, 3 U, 4 V.
extern PlayerInts joyAimVertical;
/// Second aim axis per player: 0 none, 1 Z, 2 R, 3 U, 4 V.
extern PlayerInts joyAimHorizontal;
/// Axis read as a two-sided trigger per player: 1 Z, 2 R, 3 U, 4 V.
extern PlayerInts joyTriggerAxis;
/// Not 0: the player's joystick uses the fixed layout instead of trigger and aim axes.
extern PlayerInts joyFixedStick;
/// Stick dead zone per player (0.5 for everyone when a joystick exists).
extern PlayerFloats joyDeadZone;
/// Aim angle in degrees given by the analog stick this step; `kNoAnalogAim` when none.
extern PlayerFloats analogAim;
/// 1 when a joystick signal of this step counts as the down key for ghosting and the down
/// double hit (not for movement or aiming).
extern PlayerInts inputDownExtra;

/// Capabilities of the joystick on each port 0..3 (0 or 1), filled once at start-up.
extern PlayerInts joyHasHat;
extern PlayerInts joyHasZ;
extern PlayerInts joyHasR;
extern PlayerInts joyHasU;
extern PlayerInts joyHasV;

/// Joysticks found at start-up.
extern int joystickCount;
/// Hits of the left, right and middle mouse buttons this step.
extern int mouseHit1;
extern int mouseHit2;
extern int mouseHit3;
/// The shooting mouse button is held (left, or right when swapped).
extern int mousePrimaryDown;
/// The look-around mouse button is held (right, or left when swapped).
extern int mouseSecondaryDown;
/// The middle mouse button is held.
extern int mouseMiddleDown;
/// Not 0: the mouse buttons are swapped; one value for all players.
extern int swapMouseButtons;

/// Empties every per-player table (every column and entry 0), sets the six mouse values and
/// `swapMouseButtons` to 0. The capability tables and `joystickCount` are kept.
void clearInputTables();
