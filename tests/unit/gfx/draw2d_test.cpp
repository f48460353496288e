/*
 * Checks the 2D drawing layer against a recording driver: a test sets state or draws through
 * platform functions, then compares the names and float arguments that reached the driver. The
 * fixture opens 640 x 480 graphics and empties the record before a test body runs, so a body that
 * sets up state and then compares exact call lists has to clear the record again. The font tests
 * need no driver and look at decoded text and glyph pixmaps directly. The last test joins the two
 * sides, drawing text and comparing the frame draws with the metrics of the same font object.
 */
#include "drawing_fixture.hpp"

#include "platform/embedded_files.hpp"
#include "platform/file_bytes.hpp"
#include "platform/gfx/image.hpp"
#include "platform/gfx/image_font.hpp"

#include <malloc.h>
#include <numeric>

namespace gfxtest {
namespace {

const std::string kFont = std::string(KELVORAN_GAME_DIR) + "/data/fonts/DejaVuSans.ttf";

using DrawingLayer = DrawingTest;

// The state is moved away from its defaults first, so the values seen afterwards can only come
// from opening. Clearing the record then makes last() find calls made by openGraphics and not by
// the setters.
TEST_F(DrawingLayer, OpeningGraphicsResetsTheStateAndSendsItToTheDriver) {
    platform::setColor(1, 2, 3);
    platform::setOrigin(4, 5);
    platform::setTransform(30, 2, 2);
    fake.calls.clear();
    ASSERT_TRUE(platform::openGraphics(800, 600));
    EXPECT_EQ(platform::graphicsWidth(), 800);
    EXPECT_EQ(platform::graphicsHeight(), 600);
    EXPECT_EQ(platform::virtualResolutionWidth(), 800.0f);
    EXPECT_EQ(fake.last("SetColor").args, (std::vector<float>{255, 255, 255}));
    EXPECT_EQ(fake.last("SetBlend").args, (std::vector<float>{platform::MASKBLEND}));
    EXPECT_EQ(fake.last("SetTransform").args, (std::vector<float>{1, 0, 0, 1}));
    EXPECT_EQ(fake.last("SetResolution").args, (std::vector<float>{800, 600}));
    EXPECT_EQ(fake.last("SetViewport").args, (std::vector<float>{0, 0, 800, 600}));
    // Both start at 1, so the sum is 0 only if getOrigin writes them.
    float x = 1, y = 1;
    platform::getOrigin(x, y);
    EXPECT_EQ(x + y, 0.0f);
}

TEST_F(DrawingLayer, RefusedGraphicsKeepTheCurrentOnes) {
    auto current = platform::currentGraphics();
    fake.refuseGraphics = true;
    EXPECT_FALSE(platform::openGraphics(1920, 1080, 32, 60));
    EXPECT_EQ(platform::currentGraphics(), current);
}

// The driver receives cos r * sx, -sin r * sy, sin r * sx, cos r * sy. For 90 degrees and scale
// (2, 3) that is 0, -3, 2, 0. The comparison has a tolerance because the cosine of 90 degrees is
// not exactly zero in floating point.
TEST_F(DrawingLayer, RotationAndScaleBecomeTheDriversMatrix) {
    struct {
        float rotation, sx, sy;
        std::vector<float> matrix;
    } cases[] = {{0, 1, 1, {1, 0, 0, 1}}, {90, 2, 3, {0, -3, 2, 0}}, {180, 1, 1, {-1, 0, 0, -1}},
                 {0, -1, 1, {-1, 0, 0, 1}}};
    for (const auto& c : cases) {
        platform::setTransform(c.rotation, c.sx, c.sy);
        const auto m = fake.last("SetTransform").args;
        ASSERT_EQ(m.size(), 4u);
        for (int i = 0; i < 4; ++i) EXPECT_NEAR(m[i], c.matrix[i], 1e-6) << c.rotation << " at " << i;
    }
}

// The handle is subtracted from local coordinates, while origin plus position travels separately
// as the translation. The line from (10, 20) to (15, 30) with handle (2, 3) becomes local (-2, -3)
// to (5 - 2, 10 - 3) = (3, 7) at (110, 220). Plot has no local part and ignores the handle. A
// polygon keeps its vertices as given and passes the negated handle in front of them.
TEST_F(DrawingLayer, PrimitivesCarryHandleAndOrigin) {
    platform::setOrigin(100, 200);
    platform::setHandle(2, 3);
    fake.calls.clear();
    platform::plot(1, 1);
    platform::drawLine(10, 20, 15, 30);
    platform::drawRect(10, 20, 8, 6);
    platform::drawOval(10, 20, 8, 6);
    const float xy[] = {0, 0, 4, 0, 0, 4};
    platform::drawPoly(xy);
    platform::drawPoly(std::span<const float>(xy, 4)); // two vertices: nothing
    ASSERT_EQ(fake.names(), (std::vector<std::string>{"Plot", "DrawLine", "DrawRect", "DrawOval", "DrawPoly"}));
    EXPECT_EQ(fake.calls[0].args, (std::vector<float>{101, 201}));
    EXPECT_EQ(fake.calls[1].args, (std::vector<float>{-2, -3, 3, 7, 110, 220}));
    EXPECT_EQ(fake.calls[2].args, (std::vector<float>{-2, -3, 6, 3, 110, 220}));
    EXPECT_EQ(fake.calls[3].args, (std::vector<float>{-2, -3, 6, 3, 110, 220}));
    EXPECT_EQ(fake.calls[4].args, (std::vector<float>{-2, -3, 100, 200, 0, 0, 4, 0, 0, 4}));
}

// Viewports are set and read back in virtual units but sent in window pixels. Here x scales by
// 1600 / 1024 = 1.5625 and y by 1, so (512, 0, 512, 384) is sent as (800, 0, 800, 384), while
// getViewport still returns the virtual numbers.
TEST_F(DrawingLayer, ViewportGoesToTheDriverInWindowPixels) {
    ASSERT_TRUE(platform::openGraphics(1600, 768));
    platform::setVirtualResolution(1024, 768);
    EXPECT_EQ(fake.last("SetViewport").args, (std::vector<float>{0, 0, 1600, 768}));
    platform::setViewport(512, 0, 512, 384);
    EXPECT_EQ(fake.last("SetViewport").args, (std::vector<float>{800, 0, 800, 384}));
    int x = 0, y = 0, w = 0, h = 0;
    platform::getViewport(x, y, w, h);
    EXPECT_EQ((std::vector<int>{x, y, w, h}), (std::vector<int>{512, 0, 512, 384}));
}

TEST_F(DrawingLayer, ResendingTheStateRepeatsEveryValue) {
    platform::setVirtualResolution(320, 240);
    platform::setColor(1, 2, 3);
    platform::setAlpha(0.5f);
    platform::setBlend(4);
    platform::setLineWidth(2);
    platform::setClsColor(7, 8, 9);
    platform::setTransform(90, 1, 1);
    platform::setViewport(10, 20, 30, 40);
    fake.calls.clear();

    // Resending works from the layer's stored values, so it can bring a driver that lost its state
    // up to date. The viewport is scaled again on the way out: 640 / 320 = 2 turns (10, 20, 30,
    // 40) into (20, 40, 60, 80).
    platform::resendDrawingState();

    EXPECT_EQ(fake.names(), (std::vector<std::string>{"SetColor", "SetAlpha", "SetBlend", "SetLineWidth",
                                                      "SetClsColor", "SetTransform", "SetResolution",
                                                      "SetViewport"}));
    EXPECT_EQ(fake.last("SetColor").args, (std::vector<float>{1, 2, 3}));
    EXPECT_EQ(fake.last("SetAlpha").args, (std::vector<float>{0.5f}));
    EXPECT_EQ(fake.last("SetBlend").args, (std::vector<float>{4}));
    EXPECT_EQ(fake.last("SetLineWidth").args, (std::vector<float>{2}));
    EXPECT_EQ(fake.last("SetClsColor").args, (std::vector<float>{7, 8, 9}));
    EXPECT_EQ(fake.last("SetResolution").args, (std::vector<float>{320, 240}));
    EXPECT_EQ(fake.last("SetViewport").args, (std::vector<float>{20, 40, 60, 80}));
}

TEST_F(DrawingLayer, FlipPassesTheSyncChoice) {
    platform::flip(1);
    platform::flip(0);
    const auto flips = fake.named("Flip");
    ASSERT_EQ(flips.size(), 2u);
    EXPECT_EQ(flips[0].args, (std::vector<float>{1}));
    EXPECT_EQ(flips[1].args, (std::vector<float>{0}));
}

// A valid sequence joins the payload bits: C3 A9 gives 3 * 64 + 0x29 = 0xE9. A lead byte without
// its continuation bytes is kept as the code point of the same value, both before an ordinary
// letter (E9 then 't') and at the end of the text (a lone C3).
TEST(ImageFontText, Utf8DecodesAndKeepsStrayBytesAsLatin1) {
    struct {
        std::string text;
        std::vector<char32_t> codePoints;
    } cases[] = {{"Abc", {'A', 'b', 'c'}},
                 {"\xC3\xA9t\xC3\xA9", {0xE9, 't', 0xE9}},
                 {"\xE2\x82\xAC", {0x20AC}},
                 {"\xF0\x9F\x98\x80", {0x1F600}},
                 {"\xE9t\xE9", {0xE9, 't', 0xE9}},
                 {"\xC3", {0xC3}}};
    for (const auto& c : cases) EXPECT_EQ(platform::ImageFont::decodeUtf8(c.text), c.codePoints) << c.text;
}

TEST(ImageFontText, MissingFontFilesGiveNoFont) {
    // A missing file and a size of zero both give an empty result, the second even though the font
    // file exists.
    EXPECT_FALSE(platform::ImageFont::load("/no/such/font.ttf", 12));
    EXPECT_FALSE(platform::ImageFont::load(kFont, 0));
}

// A face on disk is read by FreeType where it lies, not copied onto the heap; the same face
// built into the program gives the same glyphs.
TEST(ImageFontText, AFaceOnDiskIsNotCopiedAndDrawsAsTheSameFaceBuiltIn) {
    // Static storage keeps the bytes alive after the test returns, so the pointer registered below
    // stays valid. Loading them before the first measurement also keeps this copy out of the
    // difference.
    static const std::vector<std::uint8_t> builtIn = *platform::loadBytes(kFont);
    ASSERT_GT(builtIn.size(), 100000u);
    platform::registerEmbeddedFile("image-font-test-face.ttf", builtIn.data(), builtIn.size());

    // uordblks counts bytes in use in the malloc arenas and hblkhd those in blocks malloc got
    // through mmap. A buffer as large as a font file may land in either, so the two are added. A
    // file mapped without malloc shows in neither.
    const std::size_t before = mallinfo2().uordblks + mallinfo2().hblkhd;
    auto onDisk = platform::ImageFont::load(kFont, 20, true);
    const std::size_t after = mallinfo2().uordblks + mallinfo2().hblkhd;
    ASSERT_TRUE(onDisk);
    EXPECT_LT(after - before, builtIn.size() / 2) << "the face's " << builtIn.size() << " bytes stay off the heap";

    auto embedded = platform::ImageFont::load("incbin::image-font-test-face.ttf", 20, true);
    ASSERT_TRUE(embedded);
    EXPECT_EQ(onDisk->height(), embedded->height());
    for (char32_t c : {U'O', U'g', U'\u00e9'}) {
        const auto& a = onDisk->glyph(c);
        const auto& b = embedded->glyph(c);
        EXPECT_EQ(a.advance, b.advance);
        ASSERT_TRUE(a.image && b.image);
        const platform::Pixmap& pa = a.image->pixmap(0);
        const platform::Pixmap& pb = b.image->pixmap(0);
        // The sizes must agree before the pixel loops, which use the bounds of one pixmap to read
        // both.
        ASSERT_EQ(pa.width(), pb.width());
        ASSERT_EQ(pa.height(), pb.height());
        for (int y = 0; y < pa.height(); ++y)
            for (int x = 0; x < pa.width(); ++x)
                ASSERT_EQ(pa.readPixel(x, y), pb.readPixel(x, y)) << static_cast<unsigned>(c) << " at " << x << "," << y;
    }
}

// The curved outline of 'O' crosses pixels partly, so smoothing must leave some alpha values
// between 1 and 254, while the unsmoothed glyph may hold only 0 and 255. The colour bits stay
// white throughout, leaving the shape to alpha alone. Only the smoothed font asks for a filtered
// image.
TEST(ImageFontText, GlyphsAreWhiteCoverageAndUnsmoothedGlyphsAreOneBit) {
    auto smooth = platform::ImageFont::load(kFont, 24, true);
    auto sharp = platform::ImageFont::load(kFont, 24, false);
    ASSERT_TRUE(smooth && sharp);
    EXPECT_GE(smooth->height(), 24);
    for (auto* font : {smooth.get(), sharp.get()}) {
        const auto& glyph = font->glyph('O');
        ASSERT_TRUE(glyph.image);
        const platform::Pixmap& p = glyph.image->pixmap(0);
        bool partial = false, full = false;
        for (int y = 0; y < p.height(); ++y)
            for (int x = 0; x < p.width(); ++x) {
                const std::uint32_t px = p.readPixel(x, y);
                EXPECT_EQ(px & 0xFFFFFF, 0xFFFFFFu);
                const std::uint32_t a = px >> 24;
                full |= a == 255;
                partial |= a > 0 && a < 255;
            }
        EXPECT_TRUE(full);
        EXPECT_EQ(partial, font == smooth.get());
        EXPECT_EQ(glyph.image->flags(), font == smooth.get() ? platform::FILTEREDIMAGE : 0);
    }
    EXPECT_FALSE(smooth->glyph(' ').image) << "a blank has no pixels";
    EXPECT_GT(smooth->glyph(' ').advance, 0.0f);
}

TEST_F(DrawingLayer, TextIsDrawnGlyphByGlyphFromTheTopLeftOfTheLine) {
    auto font = platform::ImageFont::load(kFont, 16, true);
    ASSERT_TRUE(font);
    // This relies on the fixture's teardown removing the image font, so a font set by an earlier
    // test is not still current.
    EXPECT_EQ(platform::textWidth("Hi"), 0.0f) << "no font yet";
    platform::setImageFont(font);
    platform::setOrigin(100, 50);
    fake.calls.clear();

    platform::drawText("H i", 10, 20);

    // Arguments 1 to 4 are the local rectangle and 5 and 6 the translation. Both glyphs share the
    // translation (100 + 10, 50 + 20), and the pen moves in local x instead: 'i' starts after the
    // advances of 'H' and the blank, plus its own offset.
    const auto draws = fake.named("FrameDraw");
    ASSERT_EQ(draws.size(), 2u) << "the blank draws nothing";
    const auto& h = font->glyph('H');
    const auto& space = font->glyph(' ');
    const auto& i = font->glyph('i');
    EXPECT_EQ(draws[0].args[1], h.offsetX);
    EXPECT_EQ(draws[0].args[2], h.offsetY);
    EXPECT_EQ(draws[0].args[3] - draws[0].args[1], float(h.image->width()));
    EXPECT_EQ(draws[1].args[1], h.advance + space.advance + i.offsetX);
    for (const auto& d : draws) {
        EXPECT_EQ(d.args[5], 110.0f);
        EXPECT_EQ(d.args[6], 70.0f);
    }
    EXPECT_GT(h.offsetY, 0.0f) << "a capital starts below the top of the line";
    // The width is the sum of the advances, so the blank counts although it draws nothing.
    EXPECT_EQ(platform::textWidth("H i"), h.advance + space.advance + i.advance);
    EXPECT_EQ(platform::textHeight("H i"), float(font->height()));
}

} // namespace
} // namespace gfxtest
