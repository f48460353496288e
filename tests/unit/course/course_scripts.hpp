#pragma once
// The course's play-throughs: for every level of the course, the moves that win it, written as
// a short script that the course fixture plays on the real level (real Box2D world, the level's
// own settings file, injected controls and clock). A level counts as winnable when its script
// ends in a win within the level's stroke limit and time limit.

#include "support/course_levels.hpp"

#include <string>
#include <vector>

/// The name of the course's folder below "maps/": the hub level, its levels in sub-folders.
inline constexpr const char* kCourseFolder = course::kFolder;

/// One move of a script.
struct CourseMove {
    enum Kind {
        Wait,   ///< `steps` fixed steps go by
        Settle, ///< steps until every golf ball rests (or the level is won), at most `steps`
        Hold,   ///< player `player` holds `control` for `steps` steps, then lets go
        WalkTo, ///< player `player` walks (left or right) until its x reaches `x` pixels, at most `steps`
        Shoot,  ///< player `player` shoots `target` at `angle` degrees with power level `power` (1..8)
    };
    /// Controls of a player, as the input tables name them.
    enum Control { Up, Down, Left, Right, Shot, Jump, Look };
    /// What a shot hits: the golf ball nearest to the player, the player's own body (a rolling
    /// stone), or the rabbit nearest to the player.
    enum Target { NearestBall, Self, NearestRabbit };

    Kind kind = Wait;
    int steps = 0;
    int player = 1;
    Control control = Up;
    float x = 0.0f;
    int angle = 0; ///< 0 left, 90 up, 180 right
    int power = 8; ///< 1..8, eighths of the player's maximum power
    Target target = NearestBall;
};

inline CourseMove wait(int steps) { return {CourseMove::Wait, steps}; }
inline CourseMove settle(int steps = 900) { return {CourseMove::Settle, steps}; }
inline CourseMove hold(CourseMove::Control control, int steps, int player = 1) {
    CourseMove move{CourseMove::Hold, steps, player};
    move.control = control;
    return move;
}
inline CourseMove walkTo(float x, int player = 1, int steps = 600) {
    CourseMove move{CourseMove::WalkTo, steps, player};
    move.x = x;
    return move;
}
inline CourseMove shoot(int angle, int power, int player = 1,
                        CourseMove::Target target = CourseMove::NearestBall) {
    CourseMove move{CourseMove::Shoot, 0, player};
    move.angle = angle;
    move.power = power;
    move.target = target;
    return move;
}

/// One level of the course and the script that wins it.
struct CourseLevel {
    std::string name;              ///< level name below "maps/", e.g. "Kelvoran Course/01 First Swing"
    std::vector<CourseMove> moves; ///< the winning script
    int players = 1;               ///< players taking part (the menu's table of teams)
    int winner = 1;                ///< the player expected to win
    int finalSteps = 1200;         ///< steps allowed after the script for the win to come
};

/// Every level of the course with its script, in the order of the course.
std::vector<CourseLevel> courseLevels();

// The tables the course is made of, one per group of levels.
std::vector<CourseLevel> courseFirstLevels();
std::vector<CourseLevel> courseMechanismLevels();
std::vector<CourseLevel> courseGameLevels();

#include <gtest/gtest.h>

#include <cctype>
#include <ostream>

/// Test names and failure messages show a course level by its name.
inline void PrintTo(const CourseLevel& level, std::ostream* out) { *out << level.name; }

/// A parameterised test's name for a course level: the letters and digits of its sub-folder.
inline std::string courseLevelTestName(const ::testing::TestParamInfo<CourseLevel>& info) {
    std::string name;
    for (char c : info.param.name.substr(info.param.name.find('/') + 1))
        if (std::isalnum(static_cast<unsigned char>(c))) name += c;
    return name;
}
