// Draws through the installed drawing extension into a real window and checks the pixels.

#include "platform/gfx/draw2d.hpp"
#include "platform/gfx/gl_image_frame.hpp"
#include "platform/gfx/image.hpp"
#include "platform/gfx/image_font.hpp"
#include "platform/gfx/window.hpp"
#include "shell/draw/drawing_utils.hpp"
#include "shell/draw/extended2d_driver.hpp"
#include "shell/draw/gl_extended2d_driver.hpp"
#include "shell/draw/ogl_image_frame.hpp"
#include "shell/tiles/layer.hpp"
#include "shell/tiles/tile_set.hpp"

#include "x_desktop.hpp"

#include <gtest/gtest.h>

#include <GL/gl.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <thread>
#include <unistd.h>
#include <vector>

namespace {

namespace fs = std::filesystem;

// The test looks its own window up on the X desktop by this title, so the string set for the suite
// and the one passed to desktop.find must stay the same constant.
constexpr const char* kTitle = "Kelvoran drawing test";

// Channels are signed ints, so that a difference of two of them can go below zero before std::abs.
struct Rgb {
    int r, g, b;
};

Rgb rgbAt(const platform::Pixmap& p, int x, int y) {
    // Pixels are packed as alpha, red, green, blue from the top byte down; alpha is dropped, so
    // 0xFFFF0000 becomes {255, 0, 0}.
    const std::uint32_t px = p.readPixel(x, y);
    return {int((px >> 16) & 255), int((px >> 8) & 255), int(px & 255)};
}

::testing::AssertionResult colourNear(const platform::Pixmap& p, int x, int y, Rgb want, int tolerance = 2) {
    // Each channel is compared on its own and must lie within the tolerance: with the default 2, a
    // wanted 128 accepts 126 to 130. Coordinates are pixels of the given pixmap, not virtual
    // units.
    const Rgb got = rgbAt(p, x, y);
    if (std::abs(got.r - want.r) <= tolerance && std::abs(got.g - want.g) <= tolerance &&
        std::abs(got.b - want.b) <= tolerance)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "pixel (" << x << ", " << y << ") is (" << got.r << ", " << got.g << ", "
                                         << got.b << "), wanted (" << want.r << ", " << want.g << ", " << want.b
                                         << ")";
}

// Fixture for tests that each open their own window. Title and driver are set once for the suite,
// while the scratch folder and the window live for one test. The usual course is to open, draw,
// grab and only then flip, because a buffer swap leaves the back buffer's contents undefined.
class Drawing : public ::testing::Test {
protected:
    fs::path folder;

    static void SetUpTestSuite() {
        platform::setWindowTitle(kTitle);
        // The driver is chosen before a window opens, because openGraphics takes no driver
        // argument; the tests later check that the opened graphics carries this one.
        platform::setGraphicsDriver(getGLDriverExtension(), platform::GRAPHICS_BACKBUFFER | platform::GRAPHICS_ALPHABUFFER);
    }

    void SetUp() override {
        // The process id keeps test programs running at the same time apart. Tests of one process
        // share the name, which works because TearDown removes the folder before the next SetUp.
        folder = fs::temp_directory_path() / ("kelvoran_drawing_" + std::to_string(::getpid()));
        fs::create_directories(folder);
    }

    void TearDown() override {
        // Closing here rather than in the tests also covers a test that left early through a
        // failed ASSERT.
        platform::closeGraphics();
        fs::remove_all(folder);
    }

    /// A 640 x 480 window showing a 320 x 240 virtual screen: each virtual unit is 2 x 2 pixels.
    void openStretched() {
        // 640 / 320 and 480 / 240 both give 2, the factor written out as "2 *" in the pixel checks
        // of tests that use this window.
        ASSERT_TRUE(platform::openGraphics(640, 480));
        ASSERT_EQ(platform::graphicsWidth(), 640);
        platform::setVirtualResolution(320, 240);
        applyBorderMode(0);
    }

    /// The frame so far, through a PNG file and back.
    platform::Pixmap grabThroughPng() {
        const std::string path = (folder / "frame.png").string();
        EXPECT_TRUE(platform::grabPixmap(0, 0, 640, 480).savePng(path, false));
        auto back = platform::Pixmap::load(path);
        EXPECT_TRUE(back);
        // ASSERT macros need a void function, so a failed load is recorded by EXPECT_TRUE and
        // answered with an empty pixmap instead of dereferencing null.
        return back ? *back : platform::Pixmap();
    }
};

TEST_F(Drawing, FullScreenOpensOnlyAListedMode) {
    const auto modes = platform::displayModes();
    ASSERT_FALSE(modes.empty());
    const platform::DisplayMode desktop = platform::desktopMode();
    EXPECT_TRUE(platform::displayModeExists(desktop.width, desktop.height, desktop.depth, desktop.hz));
    // Zero matches any value of its field: only the depth is asked for here, and on the next line
    // only the width, which no listed mode is expected to have.
    EXPECT_TRUE(platform::displayModeExists(0, 0, desktop.depth, 0));
    EXPECT_FALSE(platform::displayModeExists(desktop.width + 1, 0, 0, 0));

    // Each of the three refused calls changes one value of the desktop mode, so a check that
    // skipped that field would let its call through. The depth swaps to 16, or to 32 if the
    // desktop already has 16, and so always differs.
    EXPECT_FALSE(platform::openGraphics(desktop.width - 1, desktop.height, desktop.depth, desktop.hz));
    EXPECT_FALSE(platform::openGraphics(desktop.width, desktop.height, desktop.depth == 16 ? 32 : 16, desktop.hz));
    EXPECT_FALSE(platform::openGraphics(desktop.width, desktop.height, desktop.depth, desktop.hz + 1));
    // The refused calls must not leave a half-opened graphics behind as the current one.
    EXPECT_EQ(platform::currentGraphics(), nullptr);

    auto graphics = platform::openGraphics(desktop.width, desktop.height, desktop.depth, desktop.hz);
    ASSERT_TRUE(graphics);
    EXPECT_EQ(graphics->width, desktop.width);
    EXPECT_EQ(graphics->height, desktop.height);
    EXPECT_EQ(graphics->window->depth(), desktop.depth);
    EXPECT_EQ(currentExtendedDriver(), getGLDriverExtension());
}

TEST_F(Drawing, ImagesTextAndPolygonsReachTheWindow) {
    openStretched();
    // This is the colour of the picture's right half, 0xFFFF00FF, and is set before the image is
    // loaded with MASKEDIMAGE.
    platform::setMaskColor(255, 0, 255);
    platform::setClsColor(0, 0, 128);
    platform::cls();

    // An image: left half red, right half the mask colour.
    platform::Pixmap picture(16, 16);
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 16; ++x) picture.writePixel(x, y, x < 8 ? 0xFFFF0000 : 0xFFFF00FF);
    const std::string file = (folder / "picture.png").string();
    ASSERT_TRUE(picture.savePng(file));
    auto image = platform::loadImage(file, platform::MASKEDIMAGE);
    ASSERT_TRUE(image);
    platform::setBlend(platform::ALPHABLEND);
    platform::setColor(255, 255, 255);
    platform::drawImage(*image, 10, 10);

    // A filled green square as a polygon, and a red-blue mirror of the image drawn as a quad.
    platform::setColor(0, 255, 0);
    const float square[] = {100, 10, 140, 10, 140, 50, 100, 50};
    platform::drawPoly(square);
    platform::setColor(255, 255, 255);
    // The corners run from x = 16 back to 0, which mirrors the picture. Placed at (10, 60) it
    // covers x 10 to 26, with the red half at 18 to 26.
    platform::drawImageQuad(*image, 0, 16, 0, 0, 16, 10, 60, 0, 0, 16, 16);

    // A textured polygon over a 32 x 32 texture of four quadrants, then the same texture
    // repeated twice each way over a second polygon.
    platform::Pixmap quadrants(32, 32);
    // The index is row times two plus column: pixel (20, 5) gives 0 * 2 + 1, green, and pixel (5,
    // 20) gives 1 * 2 + 0, blue.
    const std::uint32_t quadrantColours[] = {0xFFFF0000, 0xFF00FF00, 0xFF0000FF, 0xFFFFFF00};
    for (int y = 0; y < 32; ++y)
        for (int x = 0; x < 32; ++x) quadrants.writePixel(x, y, quadrantColours[(y / 16) * 2 + x / 16]);
    auto texture = platform::createImage(quadrants, 0);
    ASSERT_TRUE(texture);
    platform::setHandle(0, 0);
    platform::setOrigin(200, 10);
    // Four numbers a vertex: x and y relative to the origin, then the texture position in texels,
    // so 32 is the full width of the texture.
    const float textured[] = {0, 0, 0, 0, 32, 0, 32, 0, 32, 32, 32, 32, 0, 32, 0, 32};
    drawImagePolygon(textured, texture.get(), 0);
    // Repeating is switched on between the two draws because only the second polygon has texture
    // positions beyond 32; up to 64 they run through the texture twice each way.
    setTextureRepeat(texture.get(), 1);
    platform::setOrigin(250, 10);
    const float repeated[] = {0, 0, 0, 0, 32, 0, 64, 0, 32, 32, 64, 64, 0, 32, 0, 64};
    drawImagePolygon(repeated, texture.get(), 0);
    // The text and rectangles below are placed in plain virtual coordinates, so the origin has to
    // go back first.
    platform::setOrigin(0, 0);

    // Text in an image font.
    auto font = platform::ImageFont::load(std::string(KELVORAN_GAME_DIR) + "/data/fonts/DejaVuSans.ttf", 24);
    ASSERT_TRUE(font);
    platform::setImageFont(font);
    platform::setColor(255, 255, 255);
    platform::drawText("HHHH", 10, 120);
    const float textWidth = platform::textWidth("HHHH");

    // Colour times two over a solid patch.
    platform::setBlend(platform::SOLIDBLEND);
    platform::setColor(100, 50, 200);
    platform::drawRect(200, 100, 40, 40);
    // The same rectangle is drawn a second time, now as a factor on what is already there. Blue is
    // chosen to exceed 255, so the cap is tested as well.
    platform::setBlend(6);
    platform::setColor(64, 128, 255);
    platform::drawRect(200, 100, 40, 40);
    platform::setBlend(platform::ALPHABLEND);

    const platform::Pixmap frame = grabThroughPng();
    // Stops here if the PNG round trip failed, since an empty pixmap has no pixels for the checks
    // below.
    ASSERT_EQ(frame.width(), 640);
    // Image: red left half; the masked half shows the clear colour.
    EXPECT_TRUE(colourNear(frame, 2 * 12, 2 * 14, {255, 0, 0}));
    EXPECT_TRUE(colourNear(frame, 2 * 22, 2 * 14, {0, 0, 128}));
    // The mirrored quad has the red half on the right.
    EXPECT_TRUE(colourNear(frame, 2 * 12, 2 * 64, {0, 0, 128}));
    EXPECT_TRUE(colourNear(frame, 2 * 22, 2 * 64, {255, 0, 0}));
    // Polygon.
    EXPECT_TRUE(colourNear(frame, 2 * 120, 2 * 30, {0, 255, 0}));
    EXPECT_TRUE(colourNear(frame, 2 * 145, 2 * 30, {0, 0, 128}));
    // Textured polygon: quadrant colours at the quadrant centres.
    EXPECT_TRUE(colourNear(frame, 2 * 208, 2 * 18, {255, 0, 0}));
    EXPECT_TRUE(colourNear(frame, 2 * 224, 2 * 18, {0, 255, 0}));
    EXPECT_TRUE(colourNear(frame, 2 * 208, 2 * 34, {0, 0, 255}));
    EXPECT_TRUE(colourNear(frame, 2 * 224, 2 * 34, {255, 255, 0}));
    // Repeated: four times the pattern, each quadrant 8 units wide.
    EXPECT_TRUE(colourNear(frame, 2 * 254, 2 * 14, {255, 0, 0}));
    EXPECT_TRUE(colourNear(frame, 2 * 262, 2 * 14, {0, 255, 0}));
    EXPECT_TRUE(colourNear(frame, 2 * 270, 2 * 14, {255, 0, 0}));
    EXPECT_TRUE(colourNear(frame, 2 * 278, 2 * 38, {255, 255, 0}));
    // Colour times two: 2 x 64/255 x 100, 2 x 128/255 x 50, 2 x 200 capped.
    EXPECT_TRUE(colourNear(frame, 2 * 220, 2 * 120, {50, 50, 255}, 3));
    // Text: bright pixels inside the line, none right of it.
    int lit = 0, litOutside = 0;
    // The clear colour has no red, so a red channel above 200 picks out the white text. The scan
    // on the right starts 4 pixels past the measured width, leaving room for a soft glyph edge.
    for (int y = 2 * 120; y < 2 * (120 + font->height()); ++y) {
        for (int x = 2 * 10; x < 2 * int(10 + textWidth); ++x) lit += rgbAt(frame, x, y).r > 200;
        for (int x = 2 * int(10 + textWidth) + 4; x < 2 * int(10 + textWidth) + 40; ++x)
            litOutside += rgbAt(frame, x, y).r > 200;
    }
    EXPECT_GT(lit, 500);
    EXPECT_EQ(litOutside, 0);
    platform::flip(0);
}

TEST_F(Drawing, LetterboxPaintsItsBordersAndPlacesTheVirtualScreen) {
    ASSERT_TRUE(platform::openGraphics(640, 480));
    // A square virtual screen in a 4:3 window is limited by the height: 480 / 320 = 1.5. The
    // window is then 426.67 units wide, which leaves 53.33 units or 80 pixels on each side, so the
    // virtual screen covers x 80 to 560.
    platform::setVirtualResolution(320, 320);
    applyBorderMode(1);
    applyBorderColor(255, 0, 0);
    TExtended2DDriver* ext = currentExtendedDriver();
    ASSERT_NE(ext, nullptr);
    EXPECT_NEAR(ext->ratio, 1.5f, 1e-5);
    EXPECT_NEAR(ext->border_x, (640 / 1.5f - 320) / 2, 1e-3);
    platform::setClsColor(0, 0, 255);
    platform::cls();
    platform::setBlend(platform::SOLIDBLEND);
    platform::setColor(255, 255, 255);
    platform::drawRect(0, 0, 10, 10);
    platform::setColor(0, 255, 0);
    // Ten units are 15 pixels: this square covers x 545 to 560 and y 465 to 480, right up against
    // the border, so a shift of either edge shows in the checks five pixels inside and outside it.
    platform::drawRect(310, 310, 10, 10);
    // Called directly because the frame must be grabbed before a flip.
    ext->ClearBorder(); // what every flip does first

    const platform::Pixmap frame = grabThroughPng();
    EXPECT_TRUE(colourNear(frame, 40, 240, {255, 0, 0}));   // left border
    EXPECT_TRUE(colourNear(frame, 600, 240, {255, 0, 0}));  // right border
    EXPECT_TRUE(colourNear(frame, 320, 240, {0, 0, 255}));  // the virtual screen
    EXPECT_TRUE(colourNear(frame, 85, 5, {255, 255, 255})); // its top-left corner at x = 80
    EXPECT_TRUE(colourNear(frame, 75, 5, {255, 0, 0}));
    EXPECT_TRUE(colourNear(frame, 555, 475, {0, 255, 0})); // its bottom-right corner at x = 560
    EXPECT_TRUE(colourNear(frame, 565, 475, {255, 0, 0}));
    // The state is as before the borders.
    int r = 0, g = 0, b = 0;
    platform::getColor(r, g, b);
    // Green was the last drawing colour and the border is red, so a border colour left behind
    // would give 0 here.
    EXPECT_EQ(g, 255);
    EXPECT_EQ(ext->m2d_blend, platform::SOLIDBLEND);
    platform::flip(0);
    // Tests that open their window without openStretched do not choose a border mode themselves,
    // so the letterbox is switched off again.
    applyBorderMode(0);
}

TEST_F(Drawing, PixmapsDrawUnscaledAndGrabsKeepTheirPlace) {
    openStretched();
    platform::setClsColor(0, 0, 0);
    platform::cls();
    platform::Pixmap yellow(4, 4);
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 4; ++x) yellow.writePixel(x, y, 0xFFFFFF00);
    platform::setBlend(platform::SOLIDBLEND);
    // The position is scaled but the size is not: (5, 5) becomes pixel (10, 10) and the picture
    // stays 4 x 4, covering pixels 10 to 13.
    platform::drawPixmap(yellow, 5, 5);

    // The grab takes window pixels, so the yellow square lies at 2 to 5 of this part. Scaled to 8
    // x 8 it would also cover pixel 6, which is checked to be black.
    const platform::Pixmap part = platform::grabPixmap(8, 8, 8, 8);
    ASSERT_EQ(part.width(), 8);
    EXPECT_TRUE(colourNear(part, 1, 1, {0, 0, 0}));
    EXPECT_TRUE(colourNear(part, 2, 2, {255, 255, 0}));
    EXPECT_TRUE(colourNear(part, 5, 5, {255, 255, 0}));
    EXPECT_TRUE(colourNear(part, 6, 6, {0, 0, 0}));
}

TEST_F(Drawing, EachCloseRequestIsReportedOnce) {
    openStretched();
    // Requests pending from before are drained first, so that the counts below start from nothing;
    // each call that returns true uses up one request.
    platform::flip(0);
    while (platform::windowCloseRequested()) {
    }
    XDesktop desktop;
    ASSERT_TRUE(desktop.ok());
    const unsigned long window = desktop.find(kTitle);
    ASSERT_NE(window, 0ul);

    // Two requests sent back to back must count as two and not merge into one.
    for (int requests : {1, 2}) {
        for (int i = 0; i < requests; ++i) desktop.requestClose(window);
        int reported = 0;
        // Events arrive some time after they are sent, so the loop polls for up to 100 frames, at
        // least a second of sleep, and ends early once the count is reached.
        for (int frame = 0; frame < 100 && reported < requests; ++frame) {
            platform::flip(0);
            while (platform::windowCloseRequested()) ++reported;
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        // The loop stops at the expected count and would miss a surplus report; one more flip
        // gives it a chance to show.
        platform::flip(0);
        while (platform::windowCloseRequested()) ++reported;
        EXPECT_EQ(reported, requests);
    }
}

TEST_F(Drawing, MousePositionReachesTheVirtualAndTheDrawingCoordinates) {
    openStretched();
    XDesktop desktop;
    ASSERT_TRUE(desktop.ok());
    const unsigned long window = desktop.find(kTitle);
    ASSERT_NE(window, 0ul);
    desktop.movePointer(window, 100, 50);
    // The pointer move arrives asynchronously, so frames are pumped until the new x is seen or 100
    // tries have passed.
    for (int frame = 0; frame < 100 && platform::windowMouseX() != 100; ++frame) {
        platform::flip(0);
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    EXPECT_EQ(platform::windowMouseX(), 100);
    EXPECT_EQ(platform::windowMouseY(), 50);
    EXPECT_FLOAT_EQ(platform::virtualMouseX(), 50);
    EXPECT_FLOAT_EQ(platform::virtualMouseY(), 25);
    platform::setOrigin(10, 5);
    float x = 0, y = 0;
    // Window pixel (100, 50) is virtual (50, 25); taking off the origin (10, 5) gives (40, 20).
    readTransformedMouse(x, y);
    EXPECT_FLOAT_EQ(x, 40);
    EXPECT_FLOAT_EQ(y, 20);
    platform::setOrigin(0, 0);
}

TEST_F(Drawing, GraphicsAttachToAnExistingWindow) {
    auto owner = platform::openGraphics(320, 240);
    ASSERT_TRUE(owner);
    // No size is passed, so the width checked below has to come from the window itself.
    auto attached = platform::attachGraphics(owner->window->nativeHandle());
    ASSERT_TRUE(attached);
    EXPECT_EQ(attached->driver, getGLDriverExtension());
    EXPECT_EQ(attached->width, 320);
    platform::setClsColor(0, 255, 0);
    platform::cls();
    const platform::Pixmap frame = platform::grabPixmap(0, 0, 320, 240);
    EXPECT_TRUE(colourNear(frame, 160, 120, {0, 255, 0}));
    platform::closeGraphics();
    attached.reset();
}

} // namespace

namespace {

// The texels of level `level` of the texture behind frame 0 of `image`, with the level's size.
std::vector<std::uint8_t> texelsOf(platform::Image& image, int level, int& width, int& height) {
    // Goes from the image's frame through the wrapped GL frame to the texture name. If either cast
    // fails the result is empty and the sizes stay untouched; callers start them at 0, so their
    // size check fails before a texel is read. Needs a current GL context and leaves the texture
    // bound.
    auto frame = std::dynamic_pointer_cast<TOGLImageFrame>(image.frame(0));
    if (!frame) return {};
    auto gl = std::dynamic_pointer_cast<platform::GLImageFrame>(frame->glif);
    if (!gl) return {};
    glBindTexture(GL_TEXTURE_2D, gl->texture());
    glGetTexLevelParameteriv(GL_TEXTURE_2D, level, GL_TEXTURE_WIDTH, &width);
    glGetTexLevelParameteriv(GL_TEXTURE_2D, level, GL_TEXTURE_HEIGHT, &height);
    std::vector<std::uint8_t> texels(static_cast<std::size_t>(width) * height * 4);
    // Rows are written without padding, whatever alignment was set before, which the index
    // arithmetic of the callers relies on.
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glGetTexImage(GL_TEXTURE_2D, level, GL_RGBA, GL_UNSIGNED_BYTE, texels.data());
    return texels;
}

// The smallest power of two not below n: 5 gives 8, 8 stays 8, 1025 gives 2048, and 1 or less
// gives 1.
int powerOfTwo(int n) {
    int p = 1;
    while (p < n)
        p <<= 1;
    return p;
}

} // namespace

// A frame goes into a texture of power-of-two size at its top-left corner, its last column and
// row repeated into the spare texels; a mipmapped one gets its smaller levels from that texture.
TEST_F(Drawing, FramesFillTheirTextureAndItsSpareTexels) {
    ASSERT_TRUE(platform::openGraphics(320, 240));
    struct Case {
        int width, height, flags;
    };
    // The sizes cover an exact fit (8 x 4, 1 x 1), spare texels in one direction (200 x 1) or both
    // (5 x 3), and one texel past a power of two (1025).
    const Case cases[] = {{5, 3, 0},
                          {8, 4, 0},
                          {1, 1, 0},
                          {3, 70, 0},
                          {200, 1, 0},
                          {300, 90, 0},
                          {1025, 2, 0},
                          {5, 3, platform::MIPMAPPEDIMAGE},
                          {6, 6, platform::MIPMAPPEDIMAGE | platform::FILTEREDIMAGE}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.width) + " x " + std::to_string(c.height) + " flags " +
                     std::to_string(c.flags));
        platform::Pixmap pixels(c.width, c.height);
        // The channels mix x and y differently, so a shifted, swapped or wrongly repeated row or
        // column changes the colour: pixel (4, 2) has red 170, green 106 and blue 6.
        for (int y = 0; y < c.height; ++y)
            for (int x = 0; x < c.width; ++x)
                pixels.writePixel(x, y,
                                  0xFF000000u | std::uint32_t((x * 37 + y * 11) & 255) << 16 |
                                      std::uint32_t((y * 53) & 255) << 8 | std::uint32_t((x ^ y) & 255));
        auto image = platform::createImage(pixels, c.flags);
        ASSERT_TRUE(image);
        int tw = 0, th = 0;
        const auto texels = texelsOf(*image, 0, tw, th);
        ASSERT_EQ(tw, powerOfTwo(c.width));
        ASSERT_EQ(th, powerOfTwo(c.height));
        int wrong = 0;
        for (int y = 0; y < th; ++y)
            for (int x = 0; x < tw; ++x) {
                // Clamping to the last column and row describes the repeated texels: a 5 x 3 frame
                // sits in an 8 x 4 texture, and texel (7, 3) must equal pixel (4, 2).
                const std::uint32_t want =
                    pixels.readPixel(std::min(x, c.width - 1), std::min(y, c.height - 1));
                // OpenGL returns the bytes as red, green, blue, alpha; they are packed again in
                // the pixmap's order before comparing.
                const std::uint8_t* t = texels.data() + (std::size_t(y) * tw + x) * 4;
                const std::uint32_t got =
                    std::uint32_t(t[3]) << 24 | std::uint32_t(t[0]) << 16 | std::uint32_t(t[1]) << 8 | t[2];
                // Every mismatch is counted, but only the first three are reported one by one.
                if (got != want && wrong++ < 3) ADD_FAILURE() << "texel (" << x << ", " << y << ")";
            }
        EXPECT_EQ(wrong, 0);
        if (c.flags & platform::MIPMAPPEDIMAGE) {
            // Level 1 halves level 0: each texel the mean of four, whatever the box filter rounds.
            int w1 = 0, h1 = 0;
            const auto half = texelsOf(*image, 1, w1, h1);
            ASSERT_EQ(w1, tw / 2);
            ASSERT_EQ(h1, th / 2);
            for (int y = 0; y < h1; ++y)
                for (int x = 0; x < w1; ++x)
                    for (int k = 0; k < 4; ++k) {
                        // Sums one channel over a 2 x 2 block of level 0, which needs both sides
                        // of the texture to be even; the two mipmapped cases use 8 x 4 and 8 x 8.
                        // The spare texels take part: for 5 x 3, texel (3, 1) averages four copies
                        // of pixel (4, 2).
                        int sum = 0;
                        for (int dy = 0; dy < 2; ++dy)
                            for (int dx = 0; dx < 2; ++dx)
                                sum += texels[(std::size_t(2 * y + dy) * tw + 2 * x + dx) * 4 + k];
                        EXPECT_NEAR(half[(std::size_t(y) * w1 + x) * 4 + k], sum / 4.0, 1.0)
                            << "level 1 texel (" << x << ", " << y << ")";
                    }
        }
    }
}

TEST_F(Drawing, ATileLayerDrawnGroupedByFrameGivesThePixelsOfRowOrder) {
    // The layer draws its tiles grouped by frame; drawn one by one row by row, as the cells lie,
    // the window must show the same pixels: at a zoom and scroll that put every tile edge between
    // pixels, with translucent, smoothed frames blended over a backdrop.
    ASSERT_TRUE(platform::openGraphics(320, 240));
    constexpr int kFrames = 5;
    std::vector<platform::Pixmap> frames;
    for (int f = 0; f < kFrames; ++f) {
        platform::Pixmap pixels(32, 32);
        for (int y = 0; y < 32; ++y)
            for (int x = 0; x < 32; ++x) {
                // The left column and bottom row are half transparent and the inside fades with
                // the frame number, from 255 for frame 0 to 135 for frame 4, so what lies beneath
                // a tile shows through.
                const std::uint32_t alpha = (x == 0 || y == 31) ? 0x80u : 0xFFu - std::uint32_t(f * 30);
                pixels.writePixel(x, y,
                                  alpha << 24 | std::uint32_t((f * 60 + x * 5) & 255) << 16 |
                                      std::uint32_t((y * 7) & 255) << 8 | std::uint32_t((f * 40) & 255));
            }
        frames.push_back(pixels);
    }
    auto image = std::make_shared<platform::Image>(frames, platform::FILTEREDIMAGE);
    auto set = std::make_shared<TTileSet>();
    set->Init("sheet.png", 32, 32, 0, kFrames, {});
    set->TileSetImage = TileImage{image, kFrames, 32, 32};
    std::vector<std::vector<int>> rows(8, std::vector<int>(10));
    // Gives numbers 0 to 5, where n stands for frame n - 1. The first row runs 0, 1, 2, 3, 4, 5, 0
    // and the second starts at 3, so neighbouring cells use different frames.
    for (int r = 0; r < 8; ++r)
        for (int c = 0; c < 10; ++c) rows[r][c] = (r * 3 + c * 7) % (kFrames + 1); // 0: an empty cell
    TLayer layer;
    layer.Init(set, rows, 10, 8, 0);
    TileView view;
    view.viewX = 7.3f;
    view.viewY = 5.6f;
    // A tile is 32 * 1.37 = 43.84 pixels wide, so its edges fall between pixels, and the 10 x 8
    // cells reach past the window on the right and below.
    view.scaleX = view.scaleY = 1.37f;
    view.viewW = 320;
    view.viewH = 240;

    // Covers the whole window with an opaque colour, so the second pass starts from the same
    // pixels as the first, and leaves white and alpha blending set for the tiles.
    const auto backdrop = [] {
        platform::setBlend(platform::SOLIDBLEND);
        platform::setColor(40, 90, 30);
        platform::drawRect(0, 0, 320, 240);
        platform::setColor(255, 255, 255);
        platform::setBlend(platform::ALPHABLEND);
    };
    backdrop();
    layer.draw(view, 0, false);
    const platform::Pixmap grouped = platform::grabPixmap(0, 0, 320, 240);

    backdrop();
    // The visible tiles are given by their centres, so the handle moves to the middle of the 32 x
    // 32 frame.
    image->setHandle(16, 16);
    platform::setTransform(0, view.scaleX, view.scaleY);
    std::vector<int> order;
    layer.forEachVisibleTile(view, 0, [&](const VisibleTile& tile) {
        platform::drawImage(*image, tile.centreX, tile.centreY, tile.tile - 1);
        order.push_back(tile.tile);
    });
    platform::setTransform(0, 1, 1);
    const platform::Pixmap rowOrder = platform::grabPixmap(0, 0, 320, 240);
    ASSERT_GT(order.size(), 30u);
    // Had the numbers come in ascending order, both passes would draw in the same order and equal
    // pixels would prove nothing.
    ASSERT_FALSE(std::is_sorted(order.begin(), order.end())) << "the row order differs from the grouped one";

    // Pixels must match exactly, with no tolerance, because both passes are meant to place and
    // blend each tile alike.
    int different = 0;
    for (int y = 0; y < 240; ++y)
        for (int x = 0; x < 320; ++x)
            if (grouped.readPixel(x, y) != rowOrder.readPixel(x, y) && different++ < 3)
                ADD_FAILURE() << "pixel (" << x << ", " << y << ")";
    EXPECT_EQ(different, 0);
}
