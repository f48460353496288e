// The debug panel's options: each check box switches its setting, the level's flag sum of those
// settings gives the drawer its Box2D flags, and `debugDrawActive` follows every draw option and
// the details; the spinners set the step rate and iterations.
#include "editor/debug_drawer.hpp"
#include "editor/debug_options.hpp"
#include "shell/core/settings.hpp"
#include "shell/level/level.hpp"

#include <gtest/gtest.h>

namespace {

TEST(DebugOptions, EachCheckBoxSwitchesItsSettingAndTheDrawersFlags) {
    struct Case {
        const char* box;
        int TSettings::*field; // null: the details flag
        std::uint32_t box2dFlags;
        bool active;
    };
    const Case cases[] = {
        {"chkDrawShapes", &TSettings::drawShapes, b2Draw::e_shapeBit, true},
        {"chkDrawJoints", &TSettings::drawJoints, b2Draw::e_jointBit, true},
        {"chkDrawAABBs", &TSettings::drawAABBs, b2Draw::e_aabbBit, true},
        {"chkDrawPairs", &TSettings::drawPairs, b2Draw::e_pairBit, true},
        // Contact points are drawn by the level itself and details by the drawer's labels:
        // neither is a Box2D flag, both make the level draw faint.
        {"chkDrawContactPoints", &TSettings::drawContactPoints, 0u, true},
        {"chkDrawDetails", nullptr, 0u, true},
        {"chkPauseGame", &TSettings::pause, 0u, false},
    };
    for (const Case& c : cases) {
        TSettings settings;
        bool details = false;
        DebugDrawer drawer;
        ASSERT_TRUE(debug_options::applyCheckBox(c.box, true, settings, details)) << c.box;
        if (c.field)
            EXPECT_EQ(settings.*(c.field), 1) << c.box;
        else
            EXPECT_TRUE(details) << c.box;
        drawer.setGameFlags(TLevel::debugDrawFlags(settings));
        EXPECT_EQ(drawer.GetFlags(), c.box2dFlags) << c.box;
        EXPECT_EQ(debug_options::debugDrawActive(settings, details), c.active) << c.box;

        ASSERT_TRUE(debug_options::applyCheckBox(c.box, false, settings, details)) << c.box;
        drawer.setGameFlags(TLevel::debugDrawFlags(settings));
        EXPECT_EQ(drawer.GetFlags(), 0u) << c.box;
        EXPECT_FALSE(debug_options::debugDrawActive(settings, details)) << c.box << ": all off again";
        EXPECT_EQ(settings.pause, 0) << c.box;
    }
}

TEST(DebugOptions, AnUnknownWindowChangesNothing) {
    TSettings settings;
    bool details = false;
    EXPECT_FALSE(debug_options::applyCheckBox("chkGrid", true, settings, details));
    EXPECT_FALSE(debug_options::applySpinner("spnXGravity", 3.0, settings));
    EXPECT_EQ(TLevel::debugDrawFlags(settings), 0u);
    EXPECT_FLOAT_EQ(settings.hz, 60.0f);
    EXPECT_FALSE(details);
}

TEST(DebugOptions, TheGameFlagsWithoutABox2DCounterpartAreDropped) {
    struct Case {
        unsigned game;
        std::uint32_t box2d;
    };
    for (const Case c :
         {Case{1, b2Draw::e_shapeBit}, Case{2, b2Draw::e_jointBit}, Case{4, 0u}, Case{8, b2Draw::e_aabbBit},
          Case{16, 0u}, Case{32, b2Draw::e_pairBit}, Case{64, b2Draw::e_centerOfMassBit},
          Case{127, b2Draw::e_shapeBit | b2Draw::e_jointBit | b2Draw::e_aabbBit | b2Draw::e_pairBit |
                        b2Draw::e_centerOfMassBit}})
        EXPECT_EQ(DebugDrawer::box2dFlags(c.game), c.box2d) << c.game;
}

TEST(DebugOptions, TheSpinnersSetTheStepRateAndTheIterationsTruncated) {
    struct Case {
        const char* spinner;
        double value;
        float hz;
        int velocity, position;
    };
    for (const Case c : {Case{"spnHz", 30.5, 30.5f, 10, 8}, Case{"spnVelocityIterations", 4.9, 60.0f, 4, 8},
                         Case{"spnPositionIterations", 3.2, 60.0f, 10, 3}}) {
        TSettings settings;
        ASSERT_TRUE(debug_options::applySpinner(c.spinner, c.value, settings)) << c.spinner;
        EXPECT_FLOAT_EQ(settings.hz, c.hz) << c.spinner;
        EXPECT_EQ(settings.velocityIterations, c.velocity) << c.spinner;
        EXPECT_EQ(settings.positionIterations, c.position) << c.spinner;
    }
}

} // namespace
