#pragma once
// The menu's table of teams and its four player names: plain state that the player panel keeps
// in step with its widgets and that gameplay reads (who takes part, team skins and colours,
// the names drawn over the players).

#include <array>
#include <string>

/// Team of each player 1 to 4 (entry n - 1 for player n): 0 the player does not take part,
/// 1 red, 2 blue, 3 green, 4 purple. Starts as [1, 0, 0, 0].
using TeamTable = std::array<int, 4>;

/// The menu's current table of teams.
const TeamTable& teamTable();
/// `teams` normalised: entries above 4 become 0 and below 0 become 4; player 1 always takes
/// part (0 becomes 1); players take part only in order (a 0 for player 2 clears players 3 and 4,
/// a 0 for player 3 clears player 4).
TeamTable normaliseTeamTable(TeamTable teams);
/// Stores `teams` and normalises it: entries above 4 become 0 and below 0 become 4; player 1
/// always takes part (0 becomes 1); players take part only in order (a 0 for player 2 clears
/// players 3 and 4, a 0 for player 3 clears player 4).
void setTeamTable(const TeamTable& teams);
/// Back to [1, 0, 0, 0].
void resetTeamTable();

/// The text of the menu's name box of player `number` (1 to 4); empty for any other number.
std::string playerName(int number);
/// Sets the name box text of player `number` (1 to 4); other numbers are ignored.
void setPlayerName(int number, const std::string& name);
