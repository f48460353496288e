// Every level of the course is winnable: its script, played on the level as shipped with the
// level's own settings, ends in a win for the expected player within the level's stroke limit
// and time limit.

#include "course_fixture.hpp"

#include <cstdio>
#include <cstdlib>

namespace {

using course_test::CourseFixture;

class CourseWinnable : public CourseFixture, public ::testing::WithParamInterface<CourseLevel> {};

TEST_P(CourseWinnable, TheScriptWinsWithinParAndTime) {
    const CourseLevel& level = GetParam();
    loadCourseLevel(level.name, level.players);
    ASSERT_TRUE(errors.empty()) << errors.front();
    const LevelParameters parameters = menuLevelParameters();
    playThrough(level);
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_TRUE(won()) << level.name << ": no win after " << steps << " steps and " << strokes << " shots";
    EXPECT_EQ(winners.front(), level.winner);
    if (parameters.par == 1) {
        EXPECT_LE(strokes, parameters.parTime) << "more shots than the level's stroke limit";
    }
    if (parameters.timeLimit == 1) {
        const int limitMs = (parameters.timeMinute * 60 + parameters.timeSecond) * 1000;
        EXPECT_LE(steps * course_test::kStepMs, limitMs) << "won after the level's time limit";
    }
}

// A designer's tool, not part of the suite: for the level named by KELVORAN_SEARCH_LEVEL, plays
// its script without the last shot (or the ball's spawn delay when the level has no script yet),
// then lets the golfer of that last shot (player 1 without one) try every angle (stride KELVORAN_SEARCH_STRIDE degrees, 5 by default) at every power
// and prints the shots that win. Run with --gtest_also_run_disabled_tests.
TEST_F(CourseFixture, DISABLED_SearchWinningShots) {
    const char* wanted = std::getenv("KELVORAN_SEARCH_LEVEL");
    ASSERT_TRUE(wanted) << "set KELVORAN_SEARCH_LEVEL to a level of the course";
    const char* strideText = std::getenv("KELVORAN_SEARCH_STRIDE");
    const int stride = strideText ? std::max(1, std::atoi(strideText)) : 5;
    CourseLevel level{wanted, {wait(150)}};
    for (const CourseLevel& known : courseLevels())
        if (known.name == wanted) level = known;
    int shooter = 1;
    if (!level.moves.empty() && level.moves.back().kind == CourseMove::Shoot) {
        shooter = level.moves.back().player;
        level.moves.pop_back();
    }
    int found = 0;
    for (int angle = 0; angle < 360; angle += stride)
        for (int power = 1; power <= 8; ++power) {
            clearInputTables();
            loadCourseLevel(level.name, level.players);
            CourseLevel trial = level;
            trial.moves.push_back(shoot(angle, power, shooter));
            playThrough(trial);
            if (won()) {
                ++found;
                std::printf("win: shoot(%d, %d) after %d steps, winner %d\n", angle, power, steps, winners.front());
            }
        }
    std::printf("%d winning shots\n", found);
}

INSTANTIATE_TEST_SUITE_P(Course, CourseWinnable, ::testing::ValuesIn(courseLevels()), courseLevelTestName);
GTEST_ALLOW_UNINSTANTIATED_PARAMETERIZED_TEST(CourseWinnable);

} // namespace
