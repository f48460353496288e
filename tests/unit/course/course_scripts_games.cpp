// The levels of creatures, ball kinds and game types.
#include "course_scripts.hpp"

std::vector<CourseLevel> courseGameLevels() {
    return {};
}
