// The debug panel's options: each check box switches its setting, the level's flag sum of those
// settings gives the drawer its Box2D flags, and `debugDrawActive` follows every draw option and
// the details; the step fields set the step rate and iterations, held inside their ranges.
#include "editor/debug_drawer.hpp"
#include "editor/debug_options.hpp"
#include "shell/core/settings.hpp"
#include "shell/level/level.hpp"

#include <gtest/gtest.h>

#include <optional>

namespace {

// Feeds the names and values of panel controls to debug_options and follows them through TSettings
// to the drawer: TLevel::debugDrawFlags() turns the settings into game flags, and DebugDrawer maps
// those to Box2D's flags. The functions choose the setting by the control's name and answer with
// false, no value or empty text for a name they do not handle. Tests that use TSettings start from
// its defaults, 60 Hz with 10 velocity and 8 position iterations, so a wrongly changed neighbour
// can show up as well.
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
        // Fresh for each row, so the exact comparison of the flags also catches a box that
        // switches on another row's flag.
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
        // debugDrawActive() leaves pause out, so the pause row needs its own check that the
        // setting went back to 0.
        EXPECT_EQ(settings.pause, 0) << c.box;
    }
}

TEST(DebugOptions, AnUnknownWindowChangesNothing) {
    TSettings settings;
    bool details = false;
    EXPECT_FALSE(debug_options::applyCheckBox("chkGrid", true, settings, details));
    EXPECT_FALSE(debug_options::applyStepField("spnXGravity", 3.0, settings));
    EXPECT_EQ(TLevel::debugDrawFlags(settings), 0u);
    EXPECT_FLOAT_EQ(settings.hz, 60.0f);
    EXPECT_FALSE(details);
}

// The flags are moved to other bits, not just masked: game flag 8 becomes e_aabbBit, whose value
// in Box2D is 4, while 8 passed on unchanged would mean pairs. 127 sets seven game bits at once,
// of which 4 and 16 contribute nothing.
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

TEST(DebugOptions, TheStepFieldsSetTheStepRateAndTheIterationsTruncated) {
    struct Case {
        const char* field;
        double value;
        float hz;
        int velocity, position;
    };
    // 4.9 becomes 4, where rounding would give 5, while the step rate keeps its fraction. The
    // columns a row does not set hold the defaults.
    for (const Case c : {Case{"spnHz", 30.5, 30.5f, 10, 8}, Case{"spnVelocityIterations", 4.9, 60.0f, 4, 8},
                         Case{"spnPositionIterations", 3.2, 60.0f, 10, 3}}) {
        TSettings settings;
        ASSERT_TRUE(debug_options::applyStepField(c.field, c.value, settings)) << c.field;
        EXPECT_FLOAT_EQ(settings.hz, c.hz) << c.field;
        EXPECT_EQ(settings.velocityIterations, c.velocity) << c.field;
        EXPECT_EQ(settings.positionIterations, c.position) << c.field;
    }
}

} // namespace

namespace {

TEST(DebugOptions, AStepFieldTakesANumberHeldInsideItsRange) {
    struct Case {
        const char* field;
        const char* text;
        std::optional<double> value;
    };
    // Numbers outside the range move to its nearest end: 0 and -5 become 1, 1000 becomes 240 Hz,
    // 500 iterations become 100. Spaces around the number are accepted, but letters after it
    // reject the whole entry. "nan" needs a refusal of its own, since a NaN compares false with
    // both limits and could slip through an ordinary clamp. A check box's name gives no value even
    // for a valid number.
    const Case cases[] = {
        {"spnHz", "30", 30.0},
        {"spnHz", " 45.5 ", 45.5},
        {"spnHz", "0", 1.0},
        {"spnHz", "1000", 240.0},
        {"spnHz", "-5", 1.0},
        {"spnHz", "abc", std::nullopt},
        {"spnHz", "12abc", std::nullopt},
        {"spnHz", "", std::nullopt},
        {"spnHz", "nan", std::nullopt},
        {"spnVelocityIterations", "7", 7.0},
        {"spnVelocityIterations", "500", 100.0},
        {"spnPositionIterations", "0", 1.0},
        {"chkDrawShapes", "5", std::nullopt},
    };
    for (const Case& c : cases)
        EXPECT_EQ(debug_options::stepFieldValue(c.field, c.text), c.value)
            << c.field << " '" << c.text << "'";
}

TEST(DebugOptions, AStepFieldShowsTheValueInForce) {
    TSettings settings;
    EXPECT_EQ(debug_options::stepFieldText("spnHz", settings), "60");
    EXPECT_EQ(debug_options::stepFieldText("spnVelocityIterations", settings), "10");
    EXPECT_EQ(debug_options::stepFieldText("spnPositionIterations", settings), "8");
    // Whole values are shown without decimals, 60 and not 60.0; a fraction is kept.
    settings.hz = 30.5f;
    EXPECT_EQ(debug_options::stepFieldText("spnHz", settings), "30.5");
    EXPECT_EQ(debug_options::stepFieldText("chkPauseGame", settings), "");
}

} // namespace
