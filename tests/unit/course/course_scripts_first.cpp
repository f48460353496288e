// The first levels: moving and shooting, water and props.
#include "course_scripts.hpp"

std::vector<CourseLevel> courseFirstLevels() {
    return {
        // The golfer stands beside the ball: a half swing a little above level to the right
        // lands the ball on the tee; it rolls on down the slope and drops into the cup.
        {"Kelvoran Course/01 First Swing", {wait(150), shoot(162, 4)}},
        // A strong swing up and right carries the ball over the pond onto the green, which
        // slopes down to the cup.
        {"Kelvoran Course/02 Water Hazard", {wait(150), shoot(141, 7)}},
    };
}
