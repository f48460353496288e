#pragma once
// The menu's small rules that need no window: team steps of the player panel and the keys the
// controller window refuses to bind.

#include "entities/team_table.hpp"

#include <string>

/// The team table after a click on the team button `button` ("btnUpPadPlayerOne" ..
/// "btnDownPadPlayerFour"), normalised: down takes one from the player's team; up adds one,
/// except that players 2 to 4 out of the game (0) enter at their own number. Another name
/// only normalises.
TeamTable stepTeam(const TeamTable& teams, const std::string& button);

/// Whether a captured key may not be bound: Escape, Scroll Lock, Num Lock, Caps Lock, Pause,
/// Execute and the quote key (the game's own hot keys and lock keys).
bool isRefusedCaptureKey(int code);

/// 0-3 for "...PlayerOne" .. "...PlayerFour" at the end of a window name; -1 otherwise.
int playerIndexFromName(const std::string& windowName);
