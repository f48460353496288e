// The levels of creatures, ball kinds and game types.
#include "course_scripts.hpp"

#include "menus/hud.hpp"
#include "players/menu_hooks.hpp"
#include "shell/level/level.hpp"

namespace {

// Capture the rabbit is won through the stroke display: the first player whose count reaches
// the par value wins. The course fixture connects no stroke display, so the game's own rule is
// connected here, for that game type only.
const bool captureWinConnected = [] {
    playerMenuHooks().refreshParGUI = [](int player, int strokes) {
        if (TLevel::getGAMEMODE() == TLevel::CAPTURE_THE_RABBIT) THud::refreshParGUI(player, strokes);
    };
    return true;
}();

} // namespace

std::vector<CourseLevel> courseGameLevels() {
    (void)captureWinConnected;
    return {
        // c3 rows
        // The ball sits in the player's reach; a high shot clears the pond, its fish and its walkway
        // and drops into the bowl of the hole, short of the bunnies' warren.
        {"Kelvoran Course/06 Wildlife", {wait(150), shoot(140, 6)}},
        // The hedgehog lands on the shelf before the burrow, uncurls and walks into the hole.
        {"Kelvoran Course/07 Odd Balls", {wait(150), shoot(120, 7), wait(2400)}},
        // The boulder rolls over the hill, jumps onto the step with its speed, comes to rest on the
        // edge of the bowl and is rolled on into the cup.
        {"Kelvoran Course/08 Rolling Stones",
         {wait(60), walkTo(600), hold(CourseMove::Jump, 10), walkTo(760), wait(240), walkTo(985), wait(300)}},
        // A ball shot into the golden rabbit in its pit scores 3, the par value: the win. A ball
        // that misses stays in the pit; the next of the three balls on the tee is shot.
        {"Kelvoran Course/09 Rabbit Hunt",
         {wait(150), shoot(135, 6), wait(600), shoot(135, 6), wait(600), shoot(135, 6)}},
        // c4 rows
    };
}
