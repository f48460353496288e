/*
 * Tests a driver that sits between the drawing layer and a wrapped driver and adds window borders,
 * a rotated, zoomed and focused screen, extra blend factors and textured polygons. Platform calls
 * go to ext, which records or changes them and passes them to fake, whose list the tests read.
 * Graphics have to be open before layout or drawing is checked; open() takes the window size, the
 * virtual size and the border mode, and leaves the record empty. Translations are built in a fixed
 * order: the origin is turned and zoomed first, then focus and border are added. The mouse tests
 * run that path backwards.
 */
#include "extension_fixture.hpp"

#include "platform/gfx/gl_driver2d.hpp"
#include "platform/gfx/image.hpp"

#include <GL/gl.h>

#include <algorithm>
#include <cmath>
#include <functional>

namespace gfxtest {
namespace {

TEST(ExtendedDriverObject, NewObjectHasEveryFieldZeroAndNoWrappedDriver) {
    // Declared without braces, so the zeros must come from the class itself and not from the way
    // the object is created here.
    TGLExtended2DDriver d;
    EXPECT_EQ(d._m2ddriver, nullptr);
    for (int v : {d.border_red, d.border_green, d.border_blue, d.border_mode, d.adj_vp_x, d.adj_vp_y, d.adj_vp_width,
                  d.adj_vp_height, d.m2d_blend, d.m2d_clsred, d.m2d_clsgreen, d.m2d_clsblue, d.m2d_red, d.m2d_green,
                  d.m2d_blue})
        EXPECT_EQ(v, 0);
    for (float v : {d.border_x, d.border_y, d.full_width, d.full_height, d.virt_width, d.virt_height, d.ratio,
                    d.tform_scr_rot, d.tform_scr_zoom, d.tform_scr_ix, d.tform_scr_iy, d.tform_scr_jx, d.tform_scr_jy,
                    d.focus_x, d.focus_y, d.m2d_alpha, d.m2d_linewidth, d.m2d_ix, d.m2d_iy, d.m2d_jx, d.m2d_jy})
        EXPECT_EQ(v, 0.0f);
}

TEST(ExtendedDriverObject, CreateWrapsTheDriverAndSetsTheDefaultsWithoutAWindow) {
    RecordingDriver fake;
    TGLExtended2DDriver d;
    // These two fields are spoiled first to show that Create resets an object that was already in
    // use.
    d.border_mode = 5;
    d.focus_x = 7;
    ASSERT_EQ(d.Create(&fake), &d);
    EXPECT_EQ(d._m2ddriver, &fake);
    EXPECT_EQ(d.border_mode, 0);
    EXPECT_EQ(d.focus_x, 0.0f);
    // The layout sizes stay zero because Create knows no window; they are filled in once graphics
    // are open.
    EXPECT_EQ(d.full_width, 0.0f);
    EXPECT_EQ(d.virt_height, 0.0f);
    EXPECT_EQ(d.tform_scr_zoom, 1.0f);
    expectNear({d.tform_scr_ix, d.tform_scr_iy, d.tform_scr_jx, d.tform_scr_jy}, {1, 0, 0, 1});
    EXPECT_EQ(d.m2d_blend, 1);
    EXPECT_EQ(d.m2d_alpha, 1.0f);
    EXPECT_EQ(d.m2d_linewidth, 1.0f);
    EXPECT_EQ(d.m2d_red + d.m2d_green + d.m2d_blue, 3 * 255);
    EXPECT_TRUE(fake.calls.empty()) << "creating draws nothing";
}

TEST(ExtendedDriverObject, SingleInstanceWrapsThePlatformOpenGLDriver) {
    // The first call has to come before existingGLDriverExtension is asked, so that there is an
    // instance to find. Both functions must then return that same object.
    TGLExtended2DDriver* first = getGLDriverExtension();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(getGLDriverExtension(), first);
    EXPECT_EQ(existingGLDriverExtension(), first);
    EXPECT_EQ(first->_m2ddriver, platform::glDriver2D());
    EXPECT_EQ(first->tform_scr_zoom, 1.0f);
}

TEST_F(ExtensionTest, OpeningGraphicsMakesItTheCurrentExtendedDriver) {
    ASSERT_TRUE(platform::openGraphics(800, 600));
    EXPECT_EQ(currentExtendedDriver(), &ext);
    EXPECT_EQ(platform::currentGraphics()->driver, &ext) << "the graphics object is bound to the extension";
    EXPECT_EQ(fake.last("SetGraphics").args, (std::vector<float>{800, 600}));

    // Set up under a driver that is not an extension, there is no current extended driver.
    platform::setGraphicsDriver(&fake);
    // SetGraphics goes by the driver installed in the drawing layer, not by the object it is
    // called on. With the plain driver installed, even a call on ext leaves no current extended
    // driver.
    ext.SetGraphics(platform::currentGraphics());
    EXPECT_EQ(currentExtendedDriver(), nullptr);
    // The extension is installed again so that the fixture's teardown finds the driver it started
    // with.
    platform::setGraphicsDriver(&ext);
}

// The request still reaches the wrapped driver, with its numbers unchanged and the back-buffer
// flag added. A refusal there has to come back as null and leave no current graphics.
TEST_F(ExtensionTest, RefusedGraphicsGiveNone) {
    fake.refuseGraphics = true;
    EXPECT_EQ(platform::openGraphics(800, 600, 32, 60), nullptr);
    EXPECT_EQ(platform::currentGraphics(), nullptr);
    EXPECT_EQ(fake.last("CreateGraphics").args, (std::vector<float>{800, 600, 32, 60, platform::GRAPHICS_BACKBUFFER}));
}

// One window layout with its expected result. The ratio is the number of window pixels per unit,
// the full size is the window measured in those units, and a border is half of what the virtual
// screen leaves over. For a 2100 x 1600 window and a 1024 x 768 screen at ratio 2, the full size
// is 1050 x 800 and the borders are (1050 - 1024) / 2 = 13 and (800 - 768) / 2 = 16. Mode 0
// stretches instead: the full size equals the virtual one and the borders are zero.
struct LayoutCase {
    const char* name;
    int windowWidth, windowHeight;
    float virtualWidth, virtualHeight;
    int mode;
    float ratio, fullWidth, fullHeight, borderX, borderY;
    std::vector<float> viewport; // the wrapped viewport after the layout
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of the
// type. Failures then show the case name and not the bytes of the struct.
void PrintTo(const LayoutCase& c, std::ostream* os) { *os << c.name; }

class LayoutTest : public ExtensionTest, public ::testing::WithParamInterface<LayoutCase> {};

TEST_P(LayoutTest, LaysTheVirtualScreenOutInTheWindow) {
    const LayoutCase& c = GetParam();
    ASSERT_TRUE(platform::openGraphics(c.windowWidth, c.windowHeight));
    platform::setVirtualResolution(c.virtualWidth, c.virtualHeight);
    // The virtual resolution has already caused one layout; clearing here leaves only the calls of
    // the layout that applyBorderMode makes.
    fake.calls.clear();
    applyBorderMode(c.mode);
    EXPECT_EQ(ext.border_mode, c.mode);
    EXPECT_NEAR(ext.ratio, c.ratio, 1e-4);
    EXPECT_NEAR(ext.full_width, c.fullWidth, 1e-3);
    EXPECT_NEAR(ext.full_height, c.fullHeight, 1e-3);
    EXPECT_NEAR(ext.border_x, c.borderX, 1e-3);
    EXPECT_NEAR(ext.border_y, c.borderY, 1e-3);
    EXPECT_EQ(ext.virt_width, c.virtualWidth);
    EXPECT_EQ(ext.virt_height, c.virtualHeight);
    // The wrapped driver gets the resolution first, then the viewport.
    ASSERT_EQ(fake.names(), (std::vector<std::string>{"SetResolution", "SetViewport"}));
    expectNear(fake.calls[0].args, {c.fullWidth, c.fullHeight});
    EXPECT_EQ(fake.calls[1].args, c.viewport);
    EXPECT_EQ((std::vector<float>{float(ext.adj_vp_x), float(ext.adj_vp_y), float(ext.adj_vp_width),
                                  float(ext.adj_vp_height)}),
              c.viewport);
}

// Mode 1 takes the smaller of the two window-to-screen ratios: 1280 / 1024 = 1.25 against 1024 /
// 768 = 1.33. Modes 4 and 5 cut it to a whole number but not below 1, so the 800 x 600 window
// keeps ratio 1 and gets negative borders, (800 - 1024) / 2 = -112. The viewport is rounded up:
// 819.2 as a float lies slightly above that value, so times 1.25 it passes 1024 and becomes 1025.
INSTANTIATE_TEST_SUITE_P(
    Modes, LayoutTest,
    ::testing::Values(
        LayoutCase{"StretchKeepsTheWholeWindow", 1280, 1024, 1024, 768, 0, 1, 1024, 768, 0, 0, {0, 0, 1280, 1024}},
        LayoutCase{"WideWindowGetsSideBorders", 1600, 768, 1024, 768, 1, 1, 1600, 768, 288, 0, {0, 0, 1600, 768}},
        LayoutCase{"WholeNumberScaleCentresUnscaled", 1280, 1024, 1024, 768, 5, 1, 1280, 1024, 128, 128,
                   {0, 0, 1280, 1024}},
        LayoutCase{"SmallWindowNeverScalesByZero", 800, 600, 1024, 768, 4, 1, 800, 600, -112, -84, {0, 0, 800, 600}},
        LayoutCase{"FractionalScaleRoundsTheViewportUp", 1280, 1024, 1024, 768, 1, 1.25f, 1024, 819.2f, 0, 25.6f,
                   {0, 0, 1280, 1025}},
        LayoutCase{"DoubleSizeWholeNumberScale", 2100, 1600, 1024, 768, 5, 2, 1050, 800, 13, 16, {0, 0, 2100, 1600}}),
    [](const auto& info) { return std::string(info.param.name); });

// The drawing layer knows only the plain stretch, so it has already multiplied x by 1600 / 1024 =
// 1.5625. The extension divides that out again and adds the border of 288. In the last case 156 /
// 1.5625 = 99.84, plus 288, is cut to 387, and 468 / 1.5625 = 299.52 is cut to 299, one less than
// was asked for.
TEST_F(ExtensionTest, ViewportOfThePlainStretchIsMovedIntoTheLetterbox) {
    open(1600, 768, 1024, 768, 1);
    struct {
        int x, y, w, h;
        std::vector<float> expected;
    } cases[] = {
        {0, 0, 1024, 768, {288, 0, 1024, 768}},   // arrives as (0, 0, 1600, 768)
        {512, 0, 512, 384, {800, 0, 512, 384}},   // arrives as (800, 0, 800, 384)
        // arrives as (156, 200, 468, 100): whole pixels, truncated on the way back
        {100, 200, 300, 100, {387, 200, 299, 100}},
    };
    for (const auto& c : cases) {
        platform::setViewport(c.x, c.y, c.w, c.h);
        EXPECT_EQ(fake.last("SetViewport").args, c.expected) << c.x << "," << c.y;
    }
}

TEST_F(ExtensionTest, ViewportPassesUnchangedWhenStretched) {
    open(1280, 1024, 1024, 768, 0);
    // Called on the extension directly, so the numbers are not scaled by the drawing layer first.
    ext.SetViewport(11, 22, 333, 444);
    EXPECT_EQ(fake.last("SetViewport").args, (std::vector<float>{11, 22, 333, 444}));
}

// Colour, alpha, blend, transform, origin, handle and viewport all get unusual values here, so
// anything that leaks into the borders or is not put back shows in the record.
TEST_F(ExtensionTest, FlipPaintsTheFourBordersAndPutsTheStateBack) {
    open(1600, 768, 1024, 768, 1);
    applyBorderColor(10, 20, 30);
    platform::setColor(1, 2, 3);
    platform::setAlpha(0.5f);
    platform::setBlend(6);
    platform::setTransform(30, 2, 3);
    platform::setOrigin(5, 6);
    platform::setHandle(7, 8);
    platform::setViewport(100, 200, 300, 100);
    fake.calls.clear();

    platform::flip(1);

    // The viewport has to be widened before the rectangles, otherwise it would clip the borders
    // away. The state is put back after them, and the flip comes last so that the borders belong
    // to the frame being shown.
    const std::vector<std::string> expectedNames{
        "SetViewport", "SetColor", "SetAlpha", "SetTransform", "SetBlend", "DrawRect", "DrawRect", "DrawRect",
        "DrawRect",    "SetColor", "SetAlpha", "SetTransform", "SetBlend", "SetViewport", "Flip"};
    ASSERT_EQ(fake.names(), expectedNames);
    const auto& c = fake.calls;
    EXPECT_EQ(c[0].args, (std::vector<float>{0, 0, 1600, 768}));
    EXPECT_EQ(c[1].args, (std::vector<float>{10, 20, 30}));
    EXPECT_EQ(c[2].args, (std::vector<float>{1}));
    expectNear(c[3].args, {1, 0, 0, 1});
    EXPECT_EQ(c[4].args, (std::vector<float>{2}));
    // The rectangles reach one unit past the window on its outer sides, hence -1 and 1601. The
    // inner edges are the borders themselves: 288 on the left and 288 + 1024 = 1312 on the right.
    // With no border at the top, that rectangle ends at 0 and lies outside the window. The zero
    // translation shows that origin (5, 6) and handle (7, 8) are left out.
    EXPECT_EQ(c[5].args, (std::vector<float>{-1, -1, 1601, 0, 0, 0}));     // top
    EXPECT_EQ(c[6].args, (std::vector<float>{-1, 768, 1601, 769, 0, 0}));  // bottom
    EXPECT_EQ(c[7].args, (std::vector<float>{-1, -1, 288, 769, 0, 0}));    // left
    EXPECT_EQ(c[8].args, (std::vector<float>{1312, -1, 1601, 769, 0, 0})); // right
    EXPECT_EQ(c[9].args, (std::vector<float>{1, 2, 3}));
    EXPECT_EQ(c[10].args, (std::vector<float>{0.5f}));
    expectNear(c[11].args, matrixOf(30, 2, 3));
    EXPECT_EQ(c[12].args, (std::vector<float>{6}));
    // This is the viewport as already moved into the letterbox, sent back as it was and not moved
    // a second time.
    EXPECT_EQ(c[13].args, (std::vector<float>{387, 200, 299, 100}));
    EXPECT_EQ(c[14].args, (std::vector<float>{1}));
    // Blend 6 is set again by the extension itself.
    ASSERT_FALSE(ext.glBlends.empty());
    EXPECT_EQ(ext.glBlends.back(), (std::pair<unsigned, unsigned>{GL_DST_COLOR, GL_SRC_COLOR}));

    // The drawing layer keeps its own origin, handle, scale and rotation, and painting the borders
    // must not disturb them.
    float x = 0, y = 0, sx = 0, sy = 0;
    platform::getOrigin(x, y);
    EXPECT_EQ(std::make_pair(x, y), std::make_pair(5.0f, 6.0f));
    platform::getHandle(x, y);
    EXPECT_EQ(std::make_pair(x, y), std::make_pair(7.0f, 8.0f));
    platform::getScale(sx, sy);
    EXPECT_EQ(std::make_pair(sx, sy), std::make_pair(2.0f, 3.0f));
    EXPECT_EQ(platform::getRotation(), 30.0f);
}

// Modes 0 and 4 both lack the lowest bit, so the flip goes straight through with no state changes
// around it.
TEST_F(ExtensionTest, FlipWithoutThePaintBitOnlyFlips) {
    for (int mode : {0, 4}) {
        open(1600, 768, 1024, 768, mode);
        platform::flip(0);
        EXPECT_EQ(fake.names(), (std::vector<std::string>{"Flip"})) << "mode " << mode;
        EXPECT_EQ(fake.last("Flip").args, (std::vector<float>{0}));
    }
}

// The two factors count only when ownFactors is true; otherwise the extension is expected to set
// none.
struct BlendCase {
    int mode;
    bool ownFactors;
    unsigned source, destination;
};

TEST_F(ExtensionTest, BlendModesAreRecordedAndSixToNineGetTheirFactors) {
    open(640, 480, 640, 480, 0);
    const BlendCase cases[] = {
        {6, true, GL_DST_COLOR, GL_SRC_COLOR},
        {7, true, GL_ONE, GL_ZERO},
        {8, true, GL_DST_ALPHA, GL_ONE_MINUS_DST_ALPHA},
        {9, true, GL_ONE_MINUS_DST_ALPHA, GL_DST_ALPHA},
        {1, false, 0, 0},
        {3, false, 0, 0},
        {5, false, 0, 0},
        {12, false, 0, 0},
        {0, false, 0, 0},
    };
    // The wrapped driver is told the mode in each case, including 6 to 9, for which the extension
    // then sets factors of its own. Both records are cleared per case so that the counts belong to
    // one call.
    for (const auto& c : cases) {
        ext.glBlends.clear();
        fake.calls.clear();
        platform::setBlend(c.mode);
        EXPECT_EQ(ext.m2d_blend, c.mode);
        EXPECT_EQ(fake.names(), (std::vector<std::string>{"SetBlend"})) << "mode " << c.mode;
        EXPECT_EQ(fake.last("SetBlend").args, (std::vector<float>{float(c.mode)}));
        if (c.ownFactors) {
            ASSERT_EQ(ext.glBlends.size(), 1u) << "mode " << c.mode;
            EXPECT_EQ(ext.glBlends[0], (std::pair<unsigned, unsigned>{c.source, c.destination}));
        } else {
            EXPECT_TRUE(ext.glBlends.empty()) << "mode " << c.mode;
        }
    }
}

TEST_F(ExtensionTest, StateSettersRecordAndPassOn) {
    open(640, 480, 640, 480, 0);
    platform::setAlpha(0.25f);
    // Values outside 0 to 255 are neither clamped nor rejected: 300 and -1 are stored and passed
    // on as given.
    platform::setColor(300, -1, 7);
    platform::setClsColor(4, 5, 6);
    platform::setLineWidth(3.5f);
    platform::setTransform(90, 2, 1);
    EXPECT_EQ(ext.m2d_alpha, 0.25f);
    EXPECT_EQ((std::vector<int>{ext.m2d_red, ext.m2d_green, ext.m2d_blue}), (std::vector<int>{300, -1, 7}));
    EXPECT_EQ((std::vector<int>{ext.m2d_clsred, ext.m2d_clsgreen, ext.m2d_clsblue}), (std::vector<int>{4, 5, 6}));
    EXPECT_EQ(ext.m2d_linewidth, 3.5f);
    expectNear({ext.m2d_ix, ext.m2d_iy, ext.m2d_jx, ext.m2d_jy}, matrixOf(90, 2, 1));
    EXPECT_EQ(fake.names(), (std::vector<std::string>{"SetAlpha", "SetColor", "SetClsColor", "SetLineWidth",
                                                      "SetTransform"}));
    EXPECT_EQ(fake.last("SetColor").args, (std::vector<float>{300, -1, 7}));
}

TEST_F(ExtensionTest, ClearModesPixmapsAndGrabsPassUnchanged) {
    open(640, 480, 320, 240, 1);
    // The turn, together with a window twice the size of the virtual screen, would move the
    // positions below if these calls went through the screen transform. The record also shows no
    // SetTransform around them.
    rotateScreen(45);
    platform::cls();
    platform::drawPixmap(platform::Pixmap(3, 2), 10, 20);
    platform::Pixmap grabbed = platform::grabPixmap(1, 2, 30, 40);
    auto modes = ext.GraphicsModes();
    EXPECT_EQ(fake.names(), (std::vector<std::string>{"Cls", "DrawPixmap", "GrabPixmap", "GraphicsModes"}));
    EXPECT_EQ(fake.named("DrawPixmap")[0].args, (std::vector<float>{3, 2, 10, 20}));
    EXPECT_EQ(fake.named("GrabPixmap")[0].args, (std::vector<float>{1, 2, 30, 40}));
    EXPECT_EQ(grabbed.width(), 30);
    EXPECT_EQ(modes, fake.modes);
}

// The screen matrix is cos r * z, sin r * z, -sin r * z, cos r * z, with the sines of opposite
// sign to those of the drawing transform. For 90 degrees and zoom 2 the point (10, 0) goes to x =
// 10 * 0 + 0 * 2 = 0 and y = 10 * -2 + 0 * 0 = -20.
TEST_F(ExtensionTest, ScreenMatrixFollowsRotationAndZoom) {
    open(640, 480, 640, 480, 0);
    struct {
        float rotation, zoom;
        std::vector<float> matrix;
    } cases[] = {{0, 1, {1, 0, 0, 1}}, {90, 2, {0, 2, -2, 0}}, {180, 0.5f, {-0.5f, 0, 0, -0.5f}},
                 {-90, 1, {0, -1, 1, 0}}};
    for (const auto& c : cases) {
        rotateScreen(c.rotation);
        // Zoom is set after the rotation, so it has to build the matrix from the stored angle as
        // well.
        zoomScreen(c.zoom);
        EXPECT_EQ(ext.tform_scr_rot, c.rotation);
        EXPECT_EQ(ext.tform_scr_zoom, c.zoom);
        expectNear({ext.tform_scr_ix, ext.tform_scr_iy, ext.tform_scr_jx, ext.tform_scr_jy}, c.matrix);
    }
    rotateScreen(90);
    zoomScreen(2);
    float x = 10, y = 0;
    ext.TransformPoint(x, y);
    EXPECT_NEAR(x, 0, 1e-4);
    EXPECT_NEAR(y, -20, 1e-4);
}

// Each primitive that carries an origin: its recorded call and where the origin sits in it.
struct PrimitiveCase {
    const char* name;
    std::function<void(ExtensionTest&)> draw;
    const char* call;
    // Index of the x part, with y right after it. DrawPoly has only the two handle values in
    // front, hence 2, while FrameDraw has one value and a rectangle, hence 5.
    std::size_t originIndex;
};

void PrintTo(const PrimitiveCase& c, std::ostream* os) { *os << c.name; }

class ScreenTransformTest : public ExtensionTest, public ::testing::WithParamInterface<PrimitiveCase> {};

TEST_P(ScreenTransformTest, OriginTurnsAndZoomsWhileTheDrawingTransformChangesForTheCall) {
    const PrimitiveCase& c = GetParam();
    // A letterbox, so the border offset shows in the origin too.
    open(1600, 768, 1024, 768, 1);
    rotateScreen(90);
    zoomScreen(2);
    focusScreenAt(3, 4);
    platform::setTransform(15, 1.5f, 0.5f);
    platform::setOrigin(10, 0);
    fake.calls.clear();

    c.draw(*this);

    // The call happens between two transforms: the combined one, then the drawing layer's own.
    const auto names = fake.names();
    // The call is searched for and not expected at a fixed place, because a draw function may
    // cause other calls first, such as creating the image frame. An index in names is also valid
    // in fake.calls.
    const auto at = std::find(names.begin(), names.end(), c.call);
    ASSERT_NE(at, names.end()) << c.name;
    const std::size_t index = static_cast<std::size_t>(at - names.begin());
    ASSERT_GE(index, 1u);
    ASSERT_EQ(names[index - 1], "SetTransform");
    // The screen angle is subtracted because the screen matrix turns the other way: 15 - 90 = -75.
    // The zoom multiplies both scales, 1.5 * 2 = 3 and 0.5 * 2 = 1.
    expectNear(fake.calls[index - 1].args, matrixOf(15 - 90, 3, 1));
    ASSERT_EQ(names.back(), "SetTransform");
    expectNear(fake.calls.back().args, matrixOf(15, 1.5f, 0.5f));
    // Origin (10, 0) becomes (0, -20), plus focus (3, 4) and border (288, 0).
    EXPECT_NEAR(fake.calls[index].args[c.originIndex], 0 + 3 + 288, 1e-3) << c.name;
    EXPECT_NEAR(fake.calls[index].args[c.originIndex + 1], -20 + 4 + 0, 1e-3) << c.name;

    // The getters must report what the caller set, which shows that the combined transform lasted
    // only for the call.
    EXPECT_EQ(platform::getRotation(), 15.0f);
    float sx = 0, sy = 0;
    platform::getScale(sx, sy);
    EXPECT_EQ(sx, 1.5f);
    EXPECT_EQ(sy, 0.5f);
}

// The lambdas run inside the test body, when graphics are already open. The image case depends on
// that, since its frame is made by the current driver.
INSTANTIATE_TEST_SUITE_P(
    Primitives, ScreenTransformTest,
    ::testing::Values(
        PrimitiveCase{"Rect", [](ExtensionTest&) { platform::drawRect(0, 0, 5, 6); }, "DrawRect", 4},
        PrimitiveCase{"Oval", [](ExtensionTest&) { platform::drawOval(0, 0, 5, 6); }, "DrawOval", 4},
        PrimitiveCase{"Poly",
                      [](ExtensionTest&) {
                          const float xy[] = {0, 0, 5, 0, 0, 5};
                          platform::drawPoly(xy);
                      },
                      "DrawPoly", 2},
        PrimitiveCase{"ImageFrame",
                      [](ExtensionTest&) {
                          auto image = platform::createImage(platform::Pixmap(4, 4), 0);
                          platform::drawImage(*image, 0, 0);
                      },
                      "FrameDraw", 5}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ExtensionTest, TexturedPolygonGoesThroughTheScreenTransformWithTheDrawingHandle) {
    open(1600, 768, 1024, 768, 1);
    rotateScreen(90);
    zoomScreen(2);
    focusScreenAt(3, 4);
    platform::setTransform(15, 1.5f, 0.5f);
    platform::setOrigin(10, 0);
    platform::setHandle(6, 7);
    auto image = platform::createImage(platform::Pixmap(8, 8), 0);
    // Four floats per vertex: position x and y, then texture x and y in pixels.
    const float vertices[] = {0, 0, 0, 0, 8, 0, 8, 0, 8, 8, 8, 8};
    fake.calls.clear();

    drawImagePolygon(vertices, image.get(), 0);

    ASSERT_EQ(ext.polyImages.size(), 1u);
    // The number of floats comes first, then the handle (6, 7), then the translation: origin (10,
    // 0) turns into (0, -20), and focus (3, 4) plus border (288, 0) make it (291, -16).
    expectNear(ext.polyImages[0].args, {12, 6, 7, 291, -16});
    EXPECT_EQ(ext.polyVertices[0], std::vector<float>(std::begin(vertices), std::end(vertices)));
    // During the call the drawing layer's transform was the combined one; afterwards its own.
    const auto transforms = fake.named("SetTransform");
    ASSERT_EQ(transforms.size(), 2u);
    expectNear(transforms[0].args, matrixOf(-75, 3, 1));
    expectNear(transforms[1].args, matrixOf(15, 1.5f, 0.5f));

    drawImagePolygon(vertices, image.get(), 1); // no such frame
    drawImagePolygon(vertices, nullptr, 0);
    EXPECT_EQ(ext.polyImages.size(), 1u);
}

// The drawing handle of (99, 99) must not show up: a cutout uses the handle of the image, (4, 3).
// Each pair serves as both position and texture position, so (8, 6) becomes 8, 6, 8, 6 and the
// four pairs become 16 floats.
TEST_F(ExtensionTest, CutoutUsesPairsAsTexturePositionsWithTheImageHandle) {
    open(640, 480, 640, 480, 0);
    focusScreenAt(1, 2);
    platform::setOrigin(10, 20);
    platform::setHandle(99, 99);
    auto image = platform::createImage(platform::Pixmap(8, 6), 0);
    image->setHandle(4, 3);
    const float pairs[] = {0, 0, 8, 0, 8, 6, 0, 6};

    drawImageCutout(image.get(), 5, 7, pairs, 0);

    ASSERT_EQ(ext.polyImages.size(), 1u);
    expectNear(ext.polyImages[0].args, {16, 4, 3, 10 + 5 + 1, 20 + 7 + 2});
    EXPECT_EQ(ext.polyVertices[0], (std::vector<float>{0, 0, 0, 0, 8, 0, 8, 0, 8, 6, 8, 6, 0, 6, 0, 6}));
}

// With no transform change around them, the extension has to turn the points itself. The plot at
// (10, 0) becomes (0, -20) and with focus (3, 4) lands on (3, -16). The local end (0, 5) of the
// line becomes (5 * 2, 0) = (10, 0), without focus, because that is already in the translation.
TEST_F(ExtensionTest, PlotAndLineMoveTheirPointsWithoutChangingTheTransform) {
    open(640, 480, 640, 480, 0);
    rotateScreen(90);
    zoomScreen(2);
    focusScreenAt(3, 4);
    fake.calls.clear();

    platform::plot(10, 0);
    platform::drawLine(10, 0, 10, 5);

    ASSERT_EQ(fake.names(), (std::vector<std::string>{"Plot", "DrawLine"}));
    expectNear(fake.calls[0].args, {3, -16});
    // The line arrives as local points (0, 0)-(0, 5) at origin (10, 0).
    expectNear(fake.calls[1].args, {0, 0, 10, 0, 3, -16});
}

TEST_F(ExtensionTest, MidFocusIsTheMiddleOfTheVirtualScreen) {
    open(1600, 768, 1024, 768, 1);
    focusScreenMiddle();
    // Half of 1024 and 768, not half of the 1600 x 768 window.
    EXPECT_EQ(ext.focus_x, 512.0f);
    EXPECT_EQ(ext.focus_y, 384.0f);
}

// A round trip: a point is carried forward step by step and DrawingPointFromVirtual must bring it
// back. The cases mix modes, negative angles and zooms below and above 1, so a step that is undone
// in the wrong order shows up.
TEST_F(ExtensionTest, MousePointsMapBackToWhereTheyWereDrawn) {
    struct {
        int mode;
        float rotation, zoom, focusX, focusY;
    } cases[] = {{0, 0, 1, 0, 0}, {0, 90, 2, 100, 50}, {1, 30, 0.5f, -20, 7}, {5, -135, 3, 512, 384}};
    for (const auto& c : cases) {
        open(1600, 768, 1024, 768, c.mode);
        rotateScreen(c.rotation);
        zoomScreen(c.zoom);
        focusScreenAt(c.focusX, c.focusY);
        platform::setOrigin(5, -6);
        // Where does drawing point (40, 25) land on the virtual screen?
        float sx = 40 + 5, sy = 25 - 6;
        // TransformPoint only turns and zooms, so focus and border are added by hand afterwards.
        // The origin had to be added before it, because it is turned along with the point.
        ext.TransformPoint(sx, sy);
        sx += c.focusX + ext.border_x;
        sy += c.focusY + ext.border_y;
        // The position so far is in full-screen units, borders included, while the mouse arrives
        // in virtual units. Horizontally the factor here is 1024 / 1600 in modes 1 and 5, and 1 in
        // mode 0.
        const float vx = sx * ext.virt_width / ext.full_width, vy = sy * ext.virt_height / ext.full_height;
        float x = 0, y = 0;
        ext.DrawingPointFromVirtual(vx, vy, x, y);
        EXPECT_NEAR(x, 40, 1e-2) << "mode " << c.mode << " rotation " << c.rotation;
        EXPECT_NEAR(y, 25, 1e-2) << "mode " << c.mode << " rotation " << c.rotation;
    }
}

// The expected values are written out by hand, so unlike the round trip this test does not depend
// on TransformPoint. The result is x = -150 / 2 - 5 = -80 and y = 80.75 / 2 - 5 = 35.375.
TEST_F(ExtensionTest, MouseFormulaWithBordersFocusAndRotation) {
    open(1600, 768, 1024, 768, 1);
    rotateScreen(90);
    zoomScreen(2);
    focusScreenAt(100, 50);
    platform::setOrigin(5, 5);
    float x = 0, y = 0;
    // mx = 300 * 1.5625 - 288 - 100 = 80.75, my = 200 - 0 - 50 = 150
    ext.DrawingPointFromVirtual(300, 200, x, y);
    EXPECT_NEAR(x, (80.75f * 0 - 150 * 1) / 2 - 5, 1e-3);
    EXPECT_NEAR(y, (80.75f * 1 + 150 * 0) / 2 - 5, 1e-3);
}

TEST_F(ExtensionTest, TexturedPolygonNeedsThreeWholeVertices) {
    open(640, 480, 640, 480, 0);
    auto frame = std::make_shared<RecordingOGLFrame>();
    frame->glif = fake.CreateFrameFromPixmap(platform::Pixmap(64, 32), 0);
    // Creating the wrapped frame is itself recorded, so the list is cleared before the loop checks
    // that it stays empty.
    fake.calls.clear();
    // A vertex takes four floats and a polygon needs three of them, so at least 12. The counts 13
    // and 14 are long enough but leave a vertex incomplete, and the whole polygon is refused
    // without even making the texture current.
    for (std::size_t count : {0u, 4u, 8u, 13u, 14u}) {
        std::vector<float> vertices(count, 1.0f);
        frame->DrawPoly(vertices, 0, 0, 0, 0);
        EXPECT_TRUE(fake.calls.empty()) << count << " floats";
        EXPECT_TRUE(frame->polygons.empty()) << count << " floats";
    }
}

TEST_F(ExtensionTest, TexturedPolygonMapsVerticesAndTexturePositions) {
    open(640, 480, 640, 480, 0);
    platform::setTransform(90, 2, 1);
    auto frame = std::make_shared<RecordingOGLFrame>();
    frame->glif = fake.CreateFrameFromPixmap(platform::Pixmap(64, 32), 0);
    fake.calls.clear();
    const float vertices[] = {10, 0, 0, 0, 20, 0, 64, 0, 20, 10, 64, 32, 10, 10, 0, 32};

    // The handle (10, 0) is subtracted before the matrix and the translation (100, 200) added
    // after it. Vertex (20, 10) becomes (10, 10), then (-10, 20), then (90, 220). Texture
    // positions are divided by the texture size of 64 x 32, so (64, 32) becomes (1, 1).
    frame->DrawPoly(vertices, 10, 0, 100, 200);

    // The texture is made current by an empty draw of the wrapped frame.
    ASSERT_EQ(fake.names(), (std::vector<std::string>{"FrameDraw"}));
    expectNear(fake.calls[0].args, {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0});
    ASSERT_EQ(frame->polygons.size(), 1u);
    // Matrix of rotation 90 and scale (2, 1): (x, y) -> (-y, 2x).
    expectNear(frame->polygons[0], {100, 200, 0, 0, 100, 220, 1, 0, 90, 220, 1, 1, 90, 200, 0, 1});
}

// The image asks the current driver for its frame, so with the extension installed it receives the
// extension's own frame type, which holds the wrapped driver's frame in glif.
TEST_F(ExtensionTest, FramesMadeWhileTheExtensionDrawsWrapTheDriversFrames) {
    open(640, 480, 640, 480, 0);
    auto image = platform::createImage(platform::Pixmap(5, 3), platform::FILTEREDIMAGE);
    auto frame = image->frame(0);
    auto* ogl = dynamic_cast<TOGLImageFrame*>(frame.get());
    ASSERT_NE(ogl, nullptr);
    ASSERT_NE(ogl->glif, nullptr);
    EXPECT_EQ(fake.last("CreateFrame").args, (std::vector<float>{5, 3, platform::FILTEREDIMAGE}));
    // The texture sides are the next powers of two, 8 for a width of 5 and 4 for a height of 3.
    // The scale is one over that side, so pixel positions multiplied by it become texture
    // coordinates.
    EXPECT_EQ(ogl->TextureScaleU(), 1.0f / 8);
    EXPECT_EQ(ogl->TextureScaleV(), 1.0f / 4);
}

} // namespace
} // namespace gfxtest
