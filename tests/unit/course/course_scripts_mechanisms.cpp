// The levels of strips, platforms and mechanisms.
#include "course_scripts.hpp"

std::vector<CourseLevel> courseMechanismLevels() {
    return {
        // Over the spiky ditch and under the spiky roof onto the plank over the hole; then from
        // beside the plank a high pop that falls back hard enough to break it.
        {"Kelvoran Course/03 Strips and Planks",
         {wait(150), walkTo(200), shoot(160, 5), settle(3000), wait(500), walkTo(1530), wait(60), shoot(84, 6)}},
    };
}
