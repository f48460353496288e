/*
 * Holds the menu's teams and player names in function-local statics; team writes pass through
 * normaliseTeamTable or restore the default, so readers get a table that keeps its rules.
 */
#include "entities/team_table.hpp"

namespace {

TeamTable& table() {
    static TeamTable teams{1, 0, 0, 0};
    return teams;
}

std::array<std::string, 4>& names() {
    static std::array<std::string, 4> playerNames;
    return playerNames;
}

} // namespace

const TeamTable& teamTable() {
    return table();
}

TeamTable normaliseTeamTable(TeamTable t) {
    for (int& entry : t) {
        if (entry > 4) entry = 0;
        if (entry < 0) entry = 4;
    }
    // The wrap above can create zeros, so these rules follow it: [1, 5, 2, 3] becomes [1, 0, 2,
    // 3], then [1, 0, 0, 0].
    if (t[0] == 0) t[0] = 1;
    if (t[1] == 0) t[2] = t[3] = 0;
    if (t[2] == 0) t[3] = 0;
    return t;
}

void setTeamTable(const TeamTable& teams) {
    table() = normaliseTeamTable(teams);
}

void resetTeamTable() {
    table() = TeamTable{1, 0, 0, 0};
}

std::string playerName(int number) {
    if (number < 1 || number > 4) return {};
    return names()[static_cast<std::size_t>(number - 1)];
}

void setPlayerName(int number, const std::string& name) {
    if (number < 1 || number > 4) return;
    names()[static_cast<std::size_t>(number - 1)] = name;
}
