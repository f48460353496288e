// The course in order: the first levels, the mechanisms, then the game types.
#include "course_scripts.hpp"

std::vector<CourseLevel> courseLevels() {
    std::vector<CourseLevel> levels;
    for (auto table : {&courseFirstLevels, &courseMechanismLevels, &courseGameLevels})
        for (CourseLevel& level : table()) levels.push_back(std::move(level));
    return levels;
}
