/*
 * Turns a button's window name into a change of the team table: the end of the name picks the
 * player, its start picks the direction, and the whole table is then normalised. A separate lookup
 * judges key codes. Nothing here keeps state.
 */
#include "menus/menu_rules.hpp"

#include <array>

namespace {

bool endsWith(const std::string& text, const std::string& end) {
    return text.size() >= end.size() && text.compare(text.size() - end.size(), end.size(), end) == 0;
}

} // namespace

int playerIndexFromName(const std::string& windowName) {
    static const std::array<const char*, 4> numbers{"PlayerOne", "PlayerTwo", "PlayerThree", "PlayerFour"};
    for (int i = 0; i < 4; ++i)
        if (endsWith(windowName, numbers[static_cast<std::size_t>(i)])) return i;
    return -1;
}

TeamTable stepTeam(const TeamTable& teams, const std::string& button) {
    TeamTable t = teams;
    const int player = playerIndexFromName(button);
    if (player >= 0) {
        int& team = t[static_cast<std::size_t>(player)];
        // Player 2 (index 1) at team 0 goes up to 1 + 1 = 2, while player 1 at 0 goes to 1.
        if (button.rfind("btnDownPad", 0) == 0)
            --team;
        else if (button.rfind("btnUpPad", 0) == 0)
            team = (player > 0 && team == 0) ? player + 1 : team + 1;
    }
    // Neither step checks a range: down from 0 hands -1 to this call.
    return normaliseTeamTable(t);
}

bool isRefusedCaptureKey(int code) {
    switch (code) {
    case 27:  // Escape
    case 145: // Scroll Lock
    case 144: // Num Lock
    case 20:  // Caps Lock
    case 19:  // Pause
    case 43:  // Execute
    case 222: // Quote
        return true;
    default:
        return false;
    }
}
