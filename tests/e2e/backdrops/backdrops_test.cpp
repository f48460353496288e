// Large opaque pictures: drawn unscaled onto whole pixels they show exactly their own texels
// (the driver draws them with cheaper state), and frames presented with FLIP_KEEPFRAME repaint
// only what the kept frame drew over its backdrop while every frame still shows exactly the
// pixels of a full repaint, also when something else drew in between or the backdrop changed.

#include "platform/gfx/draw2d.hpp"
#include "platform/gfx/image.hpp"
#include "platform/gfx/image_font.hpp"
#include "platform/gfx/window.hpp"
#include "shell/draw/extended2d_driver.hpp"
#include "shell/draw/gl_extended2d_driver.hpp"

#include <GL/gl.h>
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <string>
#include <vector>

namespace {

constexpr int kWidth = 320, kHeight = 240;

platform::Pixmap pattern(int w, int h, bool translucentCorner, unsigned seed = 7) {
    platform::Pixmap p(w, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            seed = seed * 1103515245u + 12345u;
            const std::uint32_t red = std::uint32_t(x * 255 / w), green = std::uint32_t(y * 255 / h);
            p.writePixel(x, y, 0xFF000000u | (red << 16) | (green << 8) | ((seed >> 16) & 0x3F));
        }
    if (translucentCorner) p.writePixel(w - 1, h - 1, 0x80FFFFFF);
    return p;
}

::testing::AssertionResult samePixels(const platform::Pixmap& got, const platform::Pixmap& want) {
    if (got.width() != want.width() || got.height() != want.height())
        return ::testing::AssertionFailure() << "sizes differ";
    int differing = 0, firstX = -1, firstY = -1;
    for (int y = 0; y < got.height(); ++y)
        for (int x = 0; x < got.width(); ++x)
            if (got.readPixel(x, y) != want.readPixel(x, y) && differing++ == 0) {
                firstX = x;
                firstY = y;
            }
    if (differing == 0) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << differing << " pixels differ, the first at (" << firstX << ", "
                                         << firstY << ")";
}

class Backdrops : public ::testing::Test {
protected:
    std::shared_ptr<platform::Image> backdrop, otherBackdrop, translucentBackdrop, bar, sprite;
    std::shared_ptr<platform::ImageFont> font;

    static void SetUpTestSuite() {
        platform::setWindowTitle("Kelvoran backdrops test");
        platform::setGraphicsDriver(getGLDriverExtension(),
                                    platform::GRAPHICS_BACKBUFFER | platform::GRAPHICS_ALPHABUFFER);
    }

    void SetUp() override {
        ASSERT_TRUE(platform::openGraphics(kWidth, kHeight));
        platform::setVirtualResolution(kWidth, kHeight);
        applyBorderMode(0);
        platform::setAutoMidHandle(false);
        backdrop = platform::createImage(pattern(kWidth, kHeight, false), platform::FILTEREDIMAGE);
        otherBackdrop = platform::createImage(pattern(kWidth, kHeight, false, 99), platform::FILTEREDIMAGE);
        translucentBackdrop = platform::createImage(pattern(kWidth, kHeight, true), platform::FILTEREDIMAGE);
        platform::Pixmap barPixels(200, 12);
        for (int y = 0; y < 12; ++y)
            for (int x = 0; x < 200; ++x)
                barPixels.writePixel(x, y, (std::uint32_t(60 + x) << 24) | 0x00FF4020u);
        bar = platform::createImage(barPixels, platform::FILTEREDIMAGE);
        platform::Pixmap spritePixels(24, 24);
        for (int y = 0; y < 24; ++y)
            for (int x = 0; x < 24; ++x)
                spritePixels.writePixel(x, y,
                                        (x - 12) * (x - 12) + (y - 12) * (y - 12) < 120 ? 0xFF2060FFu : 0u);
        sprite = platform::createImage(spritePixels, platform::FILTEREDIMAGE);
        font = platform::ImageFont::load(std::string(KELVORAN_GAME_DIR) + "/data/fonts/DejaVuSans.ttf", 12);
        ASSERT_TRUE(backdrop && otherBackdrop && translucentBackdrop && bar && sprite && font);
        platform::setImageFont(font);
    }

    void TearDown() override {
        platform::setImageFont(nullptr);
        platform::closeGraphics();
    }

    /// A loading-screen-like frame: the backdrop over the whole screen, then a bar that grows,
    /// a sprite that moves, text that changes and a few primitives.
    void drawFrame(int step, const platform::Image* background = nullptr, float backdropX = 0,
                   int backdropGrey = 255) {
        platform::setBlend(platform::ALPHABLEND);
        platform::setAlpha(1);
        platform::setTransform(0, 1, 1);
        platform::setColor(backdropGrey, backdropGrey, backdropGrey);
        const platform::Image& under = background ? *background : *backdrop;
        platform::drawImageRect(const_cast<platform::Image&>(under), backdropX, 0, kWidth, kHeight);
        platform::setColor(255, 255, 255);
        const float barWidth = static_cast<float>(step * 23 % 200);
        if (barWidth > 0) platform::drawSubImageRect(*bar, 20, 200, barWidth, 12, 0, 0, barWidth, 12);
        platform::drawImage(*sprite, static_cast<float>(30 + step * 37 % 250), 150.5f);
        platform::drawText("step " + std::to_string(step * step * 7), 20, 180);
        platform::setColor(0, 255, 0);
        platform::drawLine(static_cast<float>(step * 11 % 300), 20, 300, static_cast<float>(40 + step % 5));
        platform::drawOval(250, static_cast<float>(60 + step * 3), 30, 20);
        platform::plot(static_cast<float>(100 + step), 100);
        platform::setColor(255, 255, 255);
    }

    static platform::Pixmap grab() { return platform::grabPixmap(0, 0, kWidth, kHeight); }

    /// The frame of `draw` as a full repaint shows it (after a plain flip nothing is kept).
    static platform::Pixmap fullRepaint(const std::function<void()>& draw) {
        platform::flip(0);
        draw();
        platform::Pixmap frame = grab();
        platform::flip(0);
        return frame;
    }

    /// Clears a corner with OpenGL directly: neither the driver nor its watch of others'
    /// drawing sees a clear, so a corner that stays cleared shows a frame that was not
    /// repainted there.
    static void clearCornerUnseen() {
        glEnable(GL_SCISSOR_TEST);
        glScissor(0, kHeight - 10, 10, 10);
        glClearColor(1, 0, 0, 1);
        glClear(GL_COLOR_BUFFER_BIT);
        glDisable(GL_SCISSOR_TEST);
    }

    static bool cornerCleared(const platform::Pixmap& frame) { return frame.readPixel(2, 2) == 0xFFFF0000u; }
};

TEST_F(Backdrops, UnscaledOpaquePicturesShowTheirOwnTexelsAndOthersStayFiltered) {
    const platform::Pixmap texels = pattern(kWidth, kHeight, false);
    const auto texel = [&](int x, int y) { return texels.readPixel(x, y) | 0xFF000000u; };
    platform::setBlend(platform::ALPHABLEND);
    platform::setColor(255, 255, 255);
    platform::setAlpha(1);
    platform::setClsColor(0, 0, 255);

    // Whole, and a large part placed on whole pixels: every pixel is its texel.
    platform::cls();
    platform::drawImageRect(*backdrop, 0, 0, kWidth, kHeight);
    EXPECT_TRUE(samePixels(grab(), texels));
    platform::cls();
    platform::drawSubImageRect(*backdrop, 15, 8, 300, 230, 10, 5, 300, 230);
    platform::Pixmap frame = grab();
    int wrong = 0;
    for (int y = 0; y < 230; ++y)
        for (int x = 0; x < 300; ++x) wrong += frame.readPixel(15 + x, 8 + y) != texel(10 + x, 5 + y);
    EXPECT_EQ(wrong, 0);
    EXPECT_EQ(frame.readPixel(14, 100), 0xFF0000FFu) << "nothing drawn left of the part";

    // Half a pixel off, or a texel stretched a little, each pixel mixes neighbouring texels of
    // the noisy pattern.
    platform::cls();
    platform::drawSubImageRect(*backdrop, 15.5f, 8, 300, 230, 10, 5, 300, 230);
    frame = grab();
    int mixed = 0;
    for (int x = 30; x < 300; ++x) mixed += frame.readPixel(x, 100) != texel(x - 5, 97);
    EXPECT_GT(mixed, 100) << "a picture between pixels stays filtered";
    platform::cls();
    platform::drawSubImageRect(*backdrop, 15, 8, 301, 230, 10, 5, 300, 230);
    frame = grab();
    mixed = 0;
    for (int x = 30; x < 300; ++x) mixed += frame.readPixel(x, 100) != texel(x - 5, 97);
    EXPECT_GT(mixed, 100) << "a slightly stretched picture stays filtered";

    // Half transparent: blended with the blue below.
    platform::cls();
    platform::setAlpha(0.5f);
    platform::drawImageRect(*backdrop, 0, 0, kWidth, kHeight);
    platform::setAlpha(1);
    frame = grab();
    const std::uint32_t got = frame.readPixel(100, 100), want = texel(100, 100);
    EXPECT_NEAR(int(got & 0xFF), (int(want & 0xFF) + 255) / 2, 2);
    EXPECT_NEAR(int((got >> 16) & 0xFF), int((want >> 16) & 0xFF) / 2, 2);
    platform::flip(0);
}

TEST_F(Backdrops, EveryKeptFrameShowsWhatAFullRepaintShows) {
    std::vector<platform::Pixmap> expected;
    for (int step = 0; step < 10; ++step) expected.push_back(fullRepaint([&] { drawFrame(step); }));
    for (int step = 0; step < 10; ++step) {
        drawFrame(step);
        EXPECT_TRUE(samePixels(grab(), expected[step])) << "step " << step;
        platform::flip(platform::FLIP_KEEPFRAME);
    }
    // Going back to an earlier, smaller picture repaints what the later one drew.
    drawFrame(3);
    EXPECT_TRUE(samePixels(grab(), expected[3]));
    platform::flip(0);
}

TEST_F(Backdrops, OnlyWhatTheKeptFrameDrewOverItsBackdropIsRepainted) {
    drawFrame(1);
    platform::flip(platform::FLIP_KEEPFRAME);
    clearCornerUnseen();
    drawFrame(2);
    EXPECT_TRUE(cornerCleared(grab())) << "the corner lies outside what frame 1 drew over its backdrop";
    platform::flip(platform::FLIP_KEEPFRAME);

    // A plain flip keeps nothing: the next frame is repainted whole.
    drawFrame(3);
    platform::flip(0);
    clearCornerUnseen();
    drawFrame(4);
    EXPECT_FALSE(cornerCleared(grab()));
    platform::flip(platform::FLIP_KEEPFRAME);

    // A backdrop that is not opaque everywhere depends on what lies below: always whole.
    drawFrame(5, translucentBackdrop.get());
    platform::flip(platform::FLIP_KEEPFRAME);
    clearCornerUnseen();
    drawFrame(6, translucentBackdrop.get());
    EXPECT_FALSE(cornerCleared(grab()));
    platform::flip(0);
}

TEST_F(Backdrops, AnythingElseDrawnOrChangedMakesTheNextFrameWhole) {
    struct Case {
        const char* what;
        std::function<void()> between;    // after the kept frame is presented
        std::function<void()> nextFrame;  // the frame drawn next
        std::function<void()> inKeptFrame; // drawn last into the kept frame
    };
    const auto plainNext = [&] { drawFrame(8); };
    const Case cases[] = {
        {"a clear", [] {
             platform::setClsColor(255, 0, 0);
             platform::cls();
             platform::setClsColor(0, 0, 0);
         }, plainNext, {}},
        {"a rectangle", [] {
             platform::setColor(255, 0, 0);
             platform::drawRect(2, 2, 30, 30);
             platform::setColor(255, 255, 255);
         }, plainNext, {}},
        {"OpenGL drawn by others", [] {
             glDisable(GL_TEXTURE_2D);
             glColor4ub(255, 0, 0, 255);
             glBegin(GL_QUADS);
             glVertex2f(2, 2);
             glVertex2f(30, 2);
             glVertex2f(30, 30);
             glVertex2f(2, 30);
             glEnd();
         }, plainNext, {}},
        {"a moved backdrop", {}, [&] { drawFrame(8, nullptr, -0.5f); }, {}},
        {"a tinted backdrop", {}, [&] { drawFrame(8, nullptr, 0, 200); }, {}},
        {"another backdrop", {}, [&] { drawFrame(8, otherBackdrop.get()); }, {}},
        {"a textured polygon in the kept frame", {}, plainNext, [&] {
             const float square[] = {2, 2, 0, 0, 30, 2, 24, 0, 30, 30, 24, 24, 2, 30, 0, 24};
             drawImagePolygon(square, sprite.get(), 0);
         }},
    };
    for (const Case& c : cases) {
        const platform::Pixmap expected = fullRepaint(c.nextFrame);
        drawFrame(7);
        if (c.inKeptFrame) c.inKeptFrame();
        platform::flip(platform::FLIP_KEEPFRAME);
        if (c.between) c.between();
        c.nextFrame();
        EXPECT_TRUE(samePixels(grab(), expected)) << c.what;
        platform::flip(0);
    }
}

} // namespace
