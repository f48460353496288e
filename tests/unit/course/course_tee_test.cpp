// The course as a new player meets it: no camera zone takes the view away from a golfer standing
// on the tee, and no hole is won without a shot, however the golfer walks and jumps about the
// ball on the way to the goal and back.

#include "course_fixture.hpp"

#include "players/golf_hole.hpp"
#include "players/round_target.hpp"
#include "props/point_of_view.hpp"

namespace {

using course_test::CourseFixture;

class CourseTee : public CourseFixture, public ::testing::WithParamInterface<CourseLevel> {
  protected:
    /// Player 1 walks towards `x` pixels for at most `maxSteps`, pushing what lies in the way
    /// or, with `jumping`, jumping now and then.
    void roamTo(float x, int maxSteps, bool jumping) {
        TPlayerType* golfer = player(1);
        if (!golfer || !golfer->body) return;
        const bool right = golfer->body->GetPosition().x * 12.0f < x;
        const CourseMove::Control control = right ? CourseMove::Right : CourseMove::Left;
        press(control, 1, true);
        for (int i = 0; i < maxSteps && golfer->body && !won(); ++i) {
            const float at = golfer->body->GetPosition().x * 12.0f;
            if (right ? at >= x : at <= x) break;
            press(CourseMove::Jump, 1, jumping && i % 90 < 12);
            step();
        }
        press(CourseMove::Jump, 1, false);
        press(control, 1, false);
    }

    /// The x of the level's goal in pixels: its first hole, else its first round target.
    static bool goalX(float& x) {
        for (TGolfHole* hole : TGolfHole::golfHoleList().items())
            if (hole->body) {
                x = hole->body->GetPosition().x * 12.0f;
                return true;
            }
        for (TRoundTarget* target : TRoundTarget::roundTargetList().items())
            if (target->body) {
                x = target->body->GetPosition().x * 12.0f;
                return true;
            }
        return false;
    }
};

TEST_P(CourseTee, NoCameraZoneCoversAGolferOnTheTee) {
    const CourseLevel& level = GetParam();
    loadCourseLevel(level.name, level.players);
    step(150); // the golfers land on the tee
    int golfers = 0;
    for (TPlayerType* golfer : TPlayerType::playerList().items()) {
        if (!golfer->body) continue;
        ++golfers;
        const b2Vec2 at(golfer->body->GetPosition().x * 12.0f, -golfer->body->GetPosition().y * 12.0f);
        for (TPointOfView* zone : TPointOfView::pointOfViewList().items()) {
            const b2Vec2 centre = zone->Pos.Get();
            const b2Vec2 half = 0.5f * zone->size.Get();
            EXPECT_FALSE(std::abs(at.x - centre.x) <= half.x && std::abs(at.y - centre.y) <= half.y)
                << level.name << ": the camera zone \"" << zone->name.Get() << "\" holds golfer "
                << golfer->getNumber() << " at (" << at.x << ", " << at.y << ")";
        }
    }
    EXPECT_EQ(golfers, level.players) << level.name;
}

TEST_P(CourseTee, NoHoleIsWonWithoutAShot) {
    const CourseLevel& level = GetParam();
    loadCourseLevel(level.name, level.players);
    // The boulder is its own ball, and a golfer touching the rabbit scores by that game's rules.
    if (TLevel::getGAMEMODE() != TLevel::REGULAR_GOLF) GTEST_SKIP() << "no shot is asked for in this game type";
    float goal = 0.0f;
    ASSERT_TRUE(goalX(goal)) << level.name;
    step(150); // the balls come into play beside the golfer
    roamTo(goal + 80.0f, 2400, false);
    roamTo(goal - 80.0f, 1200, false);
    roamTo(goal + 80.0f, 1200, true);
    roamTo(goal - 80.0f, 1200, true);
    step(900);
    EXPECT_FALSE(won()) << level.name << ": won by walking, without a shot";
    EXPECT_EQ(strokes, 0);
}

INSTANTIATE_TEST_SUITE_P(Course, CourseTee, ::testing::ValuesIn(courseLevels()), courseLevelTestName);

} // namespace
