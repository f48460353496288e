// The levels of strips, platforms and mechanisms.
#include "course_scripts.hpp"

std::vector<CourseLevel> courseMechanismLevels() {
    return {};
}
