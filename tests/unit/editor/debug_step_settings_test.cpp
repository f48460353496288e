// The debug panel's step settings on a real level: the step rate and the pause set through the
// panel's options change how far the next level step moves a body, and the draw options reach
// the panel, installed as the loaded world's debug drawer, through the level's step.
#include "unit/level/level_test_support.hpp"

#include "editor/debug_options.hpp"
#include "editor/debugger.hpp"

namespace {

using level_test::LevelTest;
using level_test::Probe;

class DebugStepSettings : public LevelTest {
  protected:
    void SetUp() override {
        LevelTest::SetUp();
        TDebugger::Init();
        writeLevel("Field", {40, 20, 1, 1});
        load("Field");
    }
    void TearDown() override {
        TDebugger::Delete();
        LevelTest::TearDown();
    }
    bool details = false;
};

TEST_F(DebugStepSettings, TheStepRateAndThePauseActOnTheWorld) {
    auto ball = Probe::make("ball", {10, -10});
    TSettings& settings = level->physicsSettings;
    struct Case {
        const char* window;
        double value;
        float movedBy; // metres in one step at 6 m/s
    };
    const Case cases[] = {
        {"spnHz", 30.0, 6.0f / 30.0f},
        {"chkPauseGame", 1.0, 0.0f},
        {"spnHz", 120.0, 0.0f}, // still paused
        {"chkPauseGame", 0.0, 6.0f / 120.0f},
        {"spnHz", 60.0, 6.0f / 60.0f},
        {"spnVelocityIterations", 3.0, 6.0f / 60.0f},
    };
    for (const Case& c : cases) {
        const bool applied = debug_options::applyStepField(c.window, c.value, settings) ||
                             debug_options::applyCheckBox(c.window, c.value != 0.0, settings, details);
        ASSERT_TRUE(applied) << c.window;
        ball->body->SetLinearVelocity({6, 0});
        const float before = ball->body->GetPosition().x;
        TLevel::Update();
        EXPECT_NEAR(ball->body->GetPosition().x - before, c.movedBy, 1e-4) << c.window << " " << c.value;
    }
    EXPECT_EQ(settings.velocityIterations, 3);
}

TEST_F(DebugStepSettings, TheDrawOptionsReachThePanelAsTheWorldsDrawerEachStep) {
    ASSERT_NE(levelHooks().debugDrawer, nullptr);
    EXPECT_EQ(levelHooks().debugDrawer(), static_cast<b2Draw*>(TDebugger::GetInstance()));
    TSettings& settings = level->physicsSettings;
    struct Case {
        const char* box;
        std::uint32_t flags;
    };
    for (const Case c : {Case{"chkDrawShapes", b2Draw::e_shapeBit}, Case{"chkDrawJoints", b2Draw::e_jointBit},
                         Case{"chkDrawAABBs", b2Draw::e_aabbBit}, Case{"chkDrawPairs", b2Draw::e_pairBit},
                         Case{"chkDrawContactPoints", 0u}}) {
        ASSERT_TRUE(debug_options::applyCheckBox(c.box, true, settings, details));
        TLevel::Update();
        EXPECT_EQ(TDebugger::GetInstance()->GetFlags(), c.flags) << c.box;
        ASSERT_TRUE(debug_options::applyCheckBox(c.box, false, settings, details));
        TLevel::Update();
        EXPECT_EQ(TDebugger::GetInstance()->GetFlags(), 0u) << c.box;
    }
}

} // namespace
