// The first levels: moving and shooting, water and props.
#include "course_scripts.hpp"

std::vector<CourseLevel> courseFirstLevels() {
    return {
        // The golfer stands beside the ball: one full swing level to the right rolls it past
        // the cup against the backstop, and it drops back in.
        {"Kelvoran Course/01 First Swing", {wait(150), shoot(180, 8)}},
        // A full swing up and right carries the ball over the pond onto the green, which
        // slopes down to the cup.
        {"Kelvoran Course/02 Water Hazard", {wait(150), shoot(135, 8)}},
    };
}
