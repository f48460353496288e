// The levels of creatures, ball kinds and game types.
#include "course_scripts.hpp"

std::vector<CourseLevel> courseGameLevels() {
    return {
        // c3 rows

        // c4 rows
        // Four golfers, one cup between two slopes: the third golfer, on the east tee behind the
        // fourth, lofts the cubic ball over the fourth and down the slope into the big cup.
        {"Kelvoran Course/10 Foursome", {wait(150), walkTo(1135, 3), shoot(114, 7, 3)}, 4, 3},
        // No gravity: the rugby ball banks off the ceiling over the rock onto the round target.
        {"Kelvoran Course/11 Zero Gravity", {wait(150), walkTo(185, 1), shoot(126, 7, 1)}, 1, 1},
        // A hard shot over the pond sticks the ball on the fairway; the golfer crosses the plank
        // and sends it up onto the green, where it rolls into the cup.
        {"Kelvoran Course/12 Grand Finale",
         {wait(150), walkTo(285, 1), shoot(140, 4, 1), settle(), walkTo(805, 1, 2000), shoot(128, 8, 1)},
         1,
         1},
    };
}
