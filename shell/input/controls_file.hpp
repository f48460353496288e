#pragma once
// The players' controls in the configuration file: one element "P1_Control" to "P4_Control"
// per player, fifteen integer attributes each, and "swapM" on the first one. The reader and the
// writer are TXMLManager::loadControl and TXMLManager::saveControl.

/// Sets every player's bindings and joystick settings, and `swapMouseButtons`, to the
/// built-in defaults (player 1 on keyboard and mouse with the arrows, players 2 to 4 on the
/// keyboard, joystick buttons 0, 2, 1 and axes R, U, Z for everyone, mouse buttons not swapped).
void applyDefaultControls();
