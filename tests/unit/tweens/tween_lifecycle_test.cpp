// Tween lifecycles step by step on an injected clock: a linear tween of 1000 ms writing the
// field "x", with start method "deathAnimation", per-step method "stepped" and end method
// "lifeAnimation". Each row sets the clock, optionally acts on the tween, runs one pass of
// `UpdateAll` and checks the field, the state, the calls made and the listing.
#include "unit/tweens/tween_target.hpp"

#include "entities/tweens/easing.hpp"

#include <functional>
#include <string>
#include <vector>

namespace tween_test {
namespace {

struct Row {
    int atMs;
    float x;
    int state;
    std::string calls;
    bool listed = true;
    std::function<void(TTween&)> before = nullptr; // acts on the tween before the pass
};

struct Scenario {
    const char* name;
    float begin;
    float finish;
    int type;
    double delayMs;
    std::vector<Row> rows;
    int function = EASE_LINEAR;
    float initialX = 0.0f;
};

void PrintTo(const Scenario& s, std::ostream* os) {
    *os << s.name;
}

void pause(TTween& t) {
    t.SwitchPause();
}
void stop(TTween& t) {
    t.Stop();
}
void forceEnding(TTween& t) {
    t.ForceEnding();
}

const char* const S = "deathAnimation";
const char* const P = "stepped";
const char* const PE = "stepped,lifeAnimation";

const Scenario scenarios[] = {
    {"progressive",
     0,
     10,
     TWEEN_PROGRESSIVE,
     0,
     {{0, 0, 2, S}, {250, 2.5f, 2, P}, {999, 9.99f, 2, P}, {1000, 10, 1, PE}, {1016, 10, 7, "", false}}},
    {"stay",
     0,
     10,
     TWEEN_STAY,
     0,
     {{0, 0, 2, S}, {500, 5, 2, P}, {1000, 10, 1, PE}, {1016, 10, 1, ""}, {90000, 10, 1, ""}}},
    {"loop",
     0,
     10,
     TWEEN_LOOP,
     0,
     {{0, 0, 2, S}, {600, 6, 2, P}, {1000, 10, 2, PE}, {1100, 1, 2, P}, {2000, 10, 2, PE}, {2500, 5, 2, P}}},
    {"pingpong",
     0,
     10,
     TWEEN_PINGPONG,
     0,
     {{0, 0, 2, S}, {1000, 10, 2, PE}, {1250, 7.5f, 2, P}, {2000, 0, 2, PE}, {2100, 1, 2, P}}},
    // The delay shifts the first start: the first update applies `begin`, the curve then runs
    // backwards beyond it until the delay has passed, and the run ends 1000 ms after it.
    {"progressive delayed",
     0,
     10,
     TWEEN_PROGRESSIVE,
     500,
     {{0, 0, 2, S},
      {250, -2.5f, 2, P},
      {500, -2.5f, 2, P}, // elapsed 0 gives exactly 0: not applied
      {1000, 5, 2, P},
      {1500, 10, 1, PE},
      {1516, 10, 7, "", false}}},
    // Between runs a ping-pong tween with a delay holds its end value for the delay.
    {"pingpong delayed",
     0,
     10,
     TWEEN_PINGPONG,
     500,
     {{0, 0, 2, S},
      {1000, 5, 2, P},
      {1500, 10, 6, PE},
      {1750, 10, 6, ""},
      {2000, 10, 2, ""},
      {2500, 5, 2, P},
      {3000, 0, 6, PE},
      {3499, 0, 6, ""},
      {3500, 0, 2, ""},
      {3750, 2.5f, 2, P}}},
    {"loop delayed",
     0,
     10,
     TWEEN_LOOP,
     200,
     {{0, 0, 2, S}, {1200, 10, 6, PE}, {1300, 10, 6, ""}, {1400, 10, 2, ""}, {1500, 1, 2, P}}},
    // Paused 300 ms into the run and resumed 5 s later, it goes on from 300 ms.
    {"pause and resume",
     0,
     10,
     TWEEN_PROGRESSIVE,
     0,
     {{0, 0, 2, S},
      {300, 3, 2, P},
      {300, 3, 4, "", true, pause},
      {5300, 3, 4, ""},
      {5300, 3, 2, P, true, pause},
      {5600, 6, 2, P},
      {5999, 9.99f, 2, P},
      {6000, 10, 1, PE}}},
    {"stop",
     0,
     10,
     TWEEN_PROGRESSIVE,
     0,
     {{0, 0, 2, S}, {400, 4, 2, P}, {400, 4, 3, "", true, stop}, {3000, 4, 3, ""}}},
    // Forced to its end, the end method runs at once and the last step's value stays.
    {"force ending",
     0,
     10,
     TWEEN_PROGRESSIVE,
     0,
     {{0, 0, 2, S}, {400, 4, 2, P}, {400, 4, 7, "lifeAnimation", false, forceEnding}}},
    // `begin` is applied even when it is 0; a step value of exactly 0 is not.
    {"exact zero", 0, 10, TWEEN_PROGRESSIVE, 0, {{0, 0, 2, S}, {100, 1, 2, P}}, EASE_LINEAR, 42},
    {"zero crossing",
     -10,
     10,
     TWEEN_PROGRESSIVE,
     0,
     {{0, -10, 2, S}, {250, -5, 2, P}, {500, -5, 2, P}, {750, 5, 2, P}, {1000, 10, 1, PE}}},
    // An easing function outside the table gives 0 at every step: only the ends are applied.
    {"unknown function", 3, 7, TWEEN_PROGRESSIVE, 0, {{0, 3, 2, S}, {500, 3, 2, P}, {1000, 7, 1, PE}}, 11},
};

class TweenLifecycle : public TweenTest, public testing::WithParamInterface<Scenario> {};

TEST_P(TweenLifecycle, FollowsItsRows) {
    const Scenario& scenario = GetParam();
    Target target;
    target.x = scenario.initialX;
    clock.set(0);
    std::shared_ptr<TTween> tween =
        TTween::Create(&target, {"x"}, scenario.begin, scenario.finish, 1000.0, scenario.type, EASE_IN,
                       scenario.function, 1, scenario.delayMs, {S, "stepped", "lifeAnimation"});
    EXPECT_EQ(tween->State, TWEEN_START_PENDING);
    EXPECT_EQ(target.x, scenario.initialX) << "nothing is applied before the first update";

    for (const Row& row : scenario.rows) {
        SCOPED_TRACE(testing::Message() << scenario.name << " at " << row.atMs << " ms");
        clock.set(row.atMs);
        if (row.before) row.before(*tween);
        TTween::UpdateAll();
        EXPECT_NEAR(target.x, row.x, 1e-4f);
        EXPECT_NEAR(tween->getCurrentValue(), row.x, 1e-4f);
        EXPECT_EQ(tween->GetStatut(), row.state);
        EXPECT_EQ(target.takeCalls(), row.calls);
        EXPECT_EQ(tween->isListed(), row.listed);
        EXPECT_EQ(TTween::Count(), row.listed ? 1 : 0);
    }
}

std::string scenarioName(const testing::TestParamInfo<Scenario>& info) {
    std::string name = info.param.name;
    for (char& c : name)
        if (c == ' ') c = '_';
    return name;
}

INSTANTIATE_TEST_SUITE_P(Tweens, TweenLifecycle, testing::ValuesIn(scenarios), scenarioName);

} // namespace
} // namespace tween_test
