#pragma once
// The start-up's report of hook entries that no part of the game connected.

#include <string>
#include <vector>

/// The log line for the unconnected entries of one hook table ("level", "control"), or "" when
/// every entry is connected.
std::string unconnectedHooksLine(const std::string& table, const std::vector<std::string>& names);

/// Writes one warning line to the log for each hook table with unconnected entries. The start-up
/// calls it once, when every manager has connected its entries, so a missing connection shows.
void reportUnconnectedHooks();
