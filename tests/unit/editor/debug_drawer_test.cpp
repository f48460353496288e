// The physics debug renderer over the recording driver: world points land at 12 x zoom pixels per
// metre with y up, solid shapes are filled in half their colour and outlined in the full colour,
// points take the zoomed size, coordinate labels follow the details flag, the pair option draws
// one segment per contact pair; and the panel's information text.
#include "unit/level/drawing_support.hpp"

#include "editor/debug_drawer.hpp"
#include "editor/debugger.hpp"
#include "entities/entity_context.hpp"
#include "platform/gfx/image_font.hpp"
#include "shell/core/program_settings.hpp"
#include "shell/physics/physics_world.hpp"

#include <box2d/box2d.h>
#include <gtest/gtest.h>

#include <sstream>

namespace {

// Each test calls the drawer and then reads back the calls the driver recorded. Both zooms are 2,
// so a metre is 12 x 2 = 24 pixels, and a drawer that forgot the zoom would be off by half. The
// zooms and the details flag are shared by the whole program, which is why TearDown puts them
// back.
class DebugDrawerTest : public ::testing::Test {
  protected:
    level_test::DrawingFixture drawing;
    DebugDrawer drawer;

    void SetUp() override {
        zoomScaleX = 2.0f;
        zoomScaleY = 2.0f;
        entityContext().debugDetails = false;
        // Drops whatever was recorded while the fixture was being built, so indexes such as
        // colours[0] count from the test's own first call.
        drawing.driver.calls.clear();
    }
    void TearDown() override {
        zoomScaleX = 1.0f;
        zoomScaleY = 1.0f;
        entityContext().debugDetails = false;
    }
};

// The point itself counts as one of the n places, so 2 keeps a single decimal, 1 leaves a bare
// point and 0 removes the point too. Text with no point, or with fewer places than asked for,
// comes back unchanged.
TEST(DebugDrawerText, StripPlacesKeepsNPlacesFromThePoint) {
    struct Case {
        const char* text;
        int n;
        const char* kept;
    };
    for (const Case c : {Case{"12.3456", 2, "12.3"}, Case{"12.3456", 0, "12"}, Case{"12.3456", 1, "12."},
                         Case{"12", 2, "12"}, Case{"1.5", 2, "1.5"}, Case{"1.5", 3, "1.5"},
                         Case{"-0.25", 2, "-0.2"}, Case{"", 2, ""}})
        EXPECT_EQ(DebugDrawer::StripPlaces(c.text, c.n), c.kept) << c.text << " " << c.n;
}

TEST(DebugDrawerText, APointIsLabelledInLevelPixelsWithYDown) {
    EXPECT_EQ(DebugDrawer::pointLabel(b2Vec2(1.5f, -2.25f)), "[18] [27]");
    EXPECT_EQ(DebugDrawer::pointLabel(b2Vec2(0.125f, 0.5f)), "[1.5] [-6]");
    // 3.1415 x 12 is 37.698, and the label says 37.6: the digits are cut off, not rounded.
    EXPECT_EQ(DebugDrawer::pointLabel(b2Vec2(3.1415f, 0.0f)), "[37.6] [0]");
}

TEST(DebugDrawerText, TheInformationTextHasItsThreeLines) {
    std::istringstream lines(TDebugger::informationText(59, 120, 7));
    std::string line;
    std::vector<std::string> all;
    while (std::getline(lines, line))
        all.push_back(line);
    EXPECT_EQ(all, (std::vector<std::string>{"FPS:59", "Physical Shapes:120", "Live Particles:7"}));
    // Compared as a whole, because reading line by line would not notice a newline after the last
    // line.
    EXPECT_EQ(TDebugger::informationText(0, 0, 0), "FPS:0\nPhysical Shapes:0\nLive Particles:0");
}

TEST_F(DebugDrawerTest, ASolidPolygonIsFilledInHalfItsColourThenOutlined) {
    const b2Vec2 square[] = {{0.0f, 0.0f}, {1.0f, 0.0f}, {1.0f, 1.0f}, {0.0f, 1.0f}};
    drawer.DrawSolidPolygon(square, 4, b2Color(1.0f, 0.5f, 0.0f));
    const auto colours = drawing.driver.named("SetColor");
    ASSERT_GE(colours.size(), 2u);
    // The values fit a full colour that is rounded first and then halved as a whole number: 0.5
    // becomes 128 and then 64, while 255 becomes 127.
    EXPECT_EQ(colours[0].args, (std::vector<float>{127, 64, 0}));
    EXPECT_EQ(colours[1].args, (std::vector<float>{255, 128, 0}));
    const auto polys = drawing.driver.named("DrawPoly");
    ASSERT_EQ(polys.size(), 1u);
    // The first four arguments are skipped; the rest are the corners as x, y pairs. The corner (1,
    // 1) lands at (24, -24), since y grows downwards on the screen.
    EXPECT_EQ(std::vector<float>(polys[0].args.begin() + 4, polys[0].args.end()),
              (std::vector<float>{0, 0, 24, 0, 24, -24, 0, -24}))
        << "12 x zoom 2 pixels per metre, y up";
    EXPECT_EQ(drawing.driver.named("DrawLine").size(), 4u) << "the outline, closed";
}

TEST_F(DebugDrawerTest, AnOutlinePolygonIsClosed) {
    const b2Vec2 triangle[] = {{0.0f, 0.0f}, {1.0f, 0.0f}, {0.0f, 1.0f}};
    drawer.DrawPolygon(triangle, 3, b2Color(0.0f, 1.0f, 0.0f));
    EXPECT_EQ(drawing.driver.last("SetColor").args, (std::vector<float>{0, 255, 0}));
    // An open outline of three points would take two lines; the third one leads back to the start.
    EXPECT_EQ(drawing.driver.named("DrawLine").size(), 3u);
    EXPECT_TRUE(drawing.driver.named("DrawPoly").empty());
}

TEST_F(DebugDrawerTest, CirclesAreOvalsOverTheirSquareExtendingUpwards) {
    drawer.DrawSolidCircle(b2Vec2(2.0f, 1.0f), 0.5f, b2Vec2(1.0f, 0.0f), b2Color(0.0f, 0.0f, 1.0f));
    const gfxtest::Call oval = drawing.driver.last("DrawOval");
    ASSERT_EQ(oval.args.size(), 6u);
    EXPECT_FLOAT_EQ(oval.args[2] - oval.args[0], 24.0f) << "width 2 r x 12 x zoom";
    EXPECT_FLOAT_EQ(oval.args[3] - oval.args[1], -24.0f) << "height upwards";
    // (2 - 0.5) x 24 = 36 across and -(1 - 0.5) x 24 = -12 down, which is the lower left corner of
    // the circle's square. That is why the height has to be negative to reach the top.
    EXPECT_FLOAT_EQ(oval.args[4], 36.0f) << "corner (centre - r) x 24";
    EXPECT_FLOAT_EQ(oval.args[5], -12.0f);
    // The halved blue of the filling, 255 cut to 127, is the last colour set.
    EXPECT_EQ(drawing.driver.last("SetColor").args, (std::vector<float>{0, 0, 127}));

    drawing.driver.calls.clear();
    drawer.DrawCircle(b2Vec2(2.0f, 1.0f), 0.5f, b2Color(0.0f, 0.0f, 1.0f));
    EXPECT_TRUE(drawing.driver.named("DrawOval").empty());
    EXPECT_GE(drawing.driver.named("DrawLine").size(), 12u) << "a ring of lines";
}

TEST_F(DebugDrawerTest, APointTakesTheZoomedSizeThenTheSizeGoesBackToOne) {
    drawer.drawPoint(b2Vec2(1.0f, -1.0f), 3.0f, 0, 0, 0);
    const auto widths = drawing.driver.named("SetLineWidth");
    // Two calls: the size 3 times the zoom 2, then 1 again, so that later lines do not inherit the
    // thick width.
    ASSERT_EQ(widths.size(), 2u);
    EXPECT_FLOAT_EQ(widths[0].args[0], 6.0f);
    EXPECT_FLOAT_EQ(widths[1].args[0], 1.0f);
    EXPECT_EQ(drawing.driver.last("Plot").args, (std::vector<float>{24, 24}));
}

TEST_F(DebugDrawerTest, ASegmentRunsBetweenItsScreenPoints) {
    drawer.DrawSegment(b2Vec2(0.0f, 0.0f), b2Vec2(1.0f, 1.0f), b2Color(1.0f, 1.0f, 1.0f));
    const gfxtest::Call line = drawing.driver.last("DrawLine");
    ASSERT_EQ(line.args.size(), 6u);
    // The ends are compared by their difference, which gives the length and direction: one metre
    // right and one metre up.
    EXPECT_FLOAT_EQ(line.args[2] - line.args[0], 24.0f);
    EXPECT_FLOAT_EQ(line.args[3] - line.args[1], -24.0f);
    EXPECT_FLOAT_EQ(line.args[4], 0.0f);
    EXPECT_FLOAT_EQ(line.args[5], 0.0f);
}

TEST_F(DebugDrawerTest, LabelsAreDrawnOnlyWithDetails) {
    platform::setImageFont(
        platform::ImageFont::load(std::string(KELVORAN_GAME_DIR) + "/data/fonts/DejaVuSans.ttf", 12));
    // Labels need a font. Without one the case with details could not show any, and the case
    // without them would pass for the wrong reason.
    ASSERT_NE(platform::getImageFont(), nullptr);
    const b2Vec2 square[] = {{0.0f, 0.0f}, {1.0f, 0.0f}, {1.0f, 1.0f}, {0.0f, 1.0f}};
    // b serves twice: as the end of the segment and as the axis of the circle.
    const b2Vec2 a(0.0f, 0.0f), b(1.0f, 1.0f);
    struct Case {
        bool details;
        bool labelled;
    };
    for (const Case c : {Case{false, false}, Case{true, true}}) {
        entityContext().debugDetails = c.details;
        drawing.driver.calls.clear();
        drawer.DrawSolidPolygon(square, 4, b2Color(1.0f, 1.0f, 1.0f));
        drawer.DrawSolidCircle(a, 1.0f, b, b2Color(1.0f, 1.0f, 1.0f));
        drawer.DrawSegment(a, b, b2Color(1.0f, 1.0f, 1.0f));
        EXPECT_EQ(!drawing.driver.named("FrameDraw").empty(), c.labelled) << c.details;
    }
    // The font is shared by the program, so it is taken away again before other tests run.
    platform::setImageFont(nullptr);
}

TEST_F(DebugDrawerTest, ThePairOptionDrawsASegmentForEachCandidatePair) {
    PhysicsWorld world(1200.0f, 600.0f);
    b2BodyDef def;
    def.type = b2_dynamicBody;
    def.position.Set(10.0f, -10.0f);
    b2CircleShape circle;
    circle.m_radius = 1.0f;
    world.world().CreateBody(&def)->CreateFixture(&circle, 1.0f);
    // The definition and the shape can be used again because Box2D copies both when it makes a
    // body and a fixture. The centres are 1.5 m apart and the radii add up to 2 m, so the circles
    // overlap.
    def.position.Set(11.5f, -10.0f);
    world.world().CreateBody(&def)->CreateFixture(&circle, 1.0f);
    // Box2D finds the touching pairs during a step; before it the contact list would be empty.
    world.step(1.0f / 60.0f, 10, 8);
    // With no contacts the comparison below would be 0 with 0 and would prove nothing.
    ASSERT_NE(world.world().GetContactCount(), 0);

    // Set alone, so that no shape outline adds lines and every DrawLine counted below belongs to a
    // pair.
    drawer.setGameFlags(32);
    drawing.driver.calls.clear();
    drawer.drawWorld(world.world());
    EXPECT_EQ(static_cast<int>(drawing.driver.named("DrawLine").size()), world.world().GetContactCount());

    drawer.setGameFlags(0);
    drawing.driver.calls.clear();
    drawer.drawWorld(world.world());
    // The same world with the same contact draws no line once the option is off.
    EXPECT_TRUE(drawing.driver.named("DrawLine").empty());

    drawer.setGameFlags(1);
    drawer.drawWorld(world.world());
    EXPECT_EQ(drawing.driver.named("DrawOval").size(), 2u) << "both circles, filled";
}

} // namespace
