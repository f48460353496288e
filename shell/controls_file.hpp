#pragma once
// The players' controls in the configuration file: one element "P1_Control" to "P4_Control"
// per player, fifteen integer attributes each, and "swapM" on the first one.

#include <string>

/// Sets every player's bindings and joystick settings, and `swapMouseButtons`, to the
/// built-in defaults (player 1 on keyboard and mouse with the arrows, players 2 to 4 on the
/// keyboard).
void applyDefaultControls();

/// Fills the input tables from the controls of the file at `path`: first the built-in
/// defaults, then every attribute present, not empty and in range of each "pN_control"
/// element (names in any letter case; "swapM" only from player 1's). Out-of-range key codes,
/// controller kinds, axis codes and button numbers are refused and the default kept. A
/// missing or unreadable file leaves the defaults. Returns 1.
int loadControl(const std::string& path);

/// Writes the fifteen attributes of every player (and "swapM" on player 1's element) into the
/// file at `path`, keeping everything else in it; a player element missing from the file is
/// added. A missing or unreadable file is replaced by a new one first. The file is replaced
/// atomically. Returns 0, or -1 when it could not be written (the old file then stays).
int saveControl(const std::string& path);
