// The levels of creatures, ball kinds and game types.
#include "course_scripts.hpp"

std::vector<CourseLevel> courseGameLevels() {
    return {
        // The ball sits in the player's reach; a high shot clears the pond, its fish and its walkway
        // and drops into the bowl of the hole, short of the bunnies' warren.
        {"Kelvoran Course/06 Wildlife", {wait(150), shoot(135, 6)}},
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
        // Four golfers, one cup between two slopes: the third golfer, on the east tee behind the
        // fourth, lofts the cubic ball over the fourth and down the slope into the big cup.
        {"Kelvoran Course/10 Foursome", {wait(150), walkTo(1135, 3), shoot(66, 6, 3)}, 4, 3},
        // No gravity: the rugby ball banks off the ceiling over the rock onto the round target.
        {"Kelvoran Course/11 Zero Gravity", {wait(150), walkTo(185, 1), shoot(141, 6, 1)}, 1, 1},
        // A hard shot over the pond sticks the ball on the fairway; the golfer crosses the plank
        // and sends it up onto the green, where it rolls into the cup.
        {"Kelvoran Course/12 Grand Finale",
         {wait(150), walkTo(285, 1), shoot(140, 4, 1), settle(), walkTo(805, 1, 2000), shoot(126, 8, 1)},
         1,
         1},
    };
}
