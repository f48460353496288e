// The first levels: moving and shooting, water and props.
#include "course_scripts.hpp"

std::vector<CourseLevel> courseFirstLevels() {
    return {};
}
