/*
 * Tests the drawing helpers for polygons, corner rectangles, ellipses and texture wrapping through
 * the calls they cause on the recording driver. Most tests set an origin, handle or transform
 * first, because the helpers combine their own arguments with that state, and some change it for
 * the length of a call. The texture tests add an error hook that collects reports in a list shared
 * between tests, so setup empties it and teardown removes the hook.
 */
#include "drawing_fixture.hpp"

#include "platform/gfx/image.hpp"
#include "platform/log.hpp"
#include "shell/draw/drawing_utils.hpp"

#include <cmath>
#include <string>
#include <utility>
#include <vector>

namespace gfxtest {
namespace {

using DrawingUtils = DrawingTest;

// An outline is shifted by half a pixel: 100 + 5 - 0.5 = 104.5 and 200 + 6 - 0.5 = 205.5. Vertices
// become local points by subtracting the handle (1, 2), so the closing edge from (0, 10) to (0, 0)
// runs from (-1, 8) to (-1, -2). The scale of 3 does not show in the arguments.
TEST_F(DrawingUtils, PolygonOutlineDrawsOneLinePerVertexStartingWithTheClosingEdge) {
    platform::setOrigin(100, 200);
    platform::setHandle(1, 2);
    platform::setScale(3, 3);
    fake.calls.clear();
    const float triangle[] = {0, 0, 10, 0, 0, 10};

    drawPolygonAt(triangle, 0, 5, 6);

    ASSERT_EQ(fake.names(), (std::vector<std::string>{"DrawLine", "DrawLine", "DrawLine"}));
    EXPECT_EQ(fake.calls[0].args, (std::vector<float>{-1, 8, -1, -2, 104.5f, 205.5f}));
    EXPECT_EQ(fake.calls[1].args, (std::vector<float>{-1, -2, 9, -2, 104.5f, 205.5f}));
    EXPECT_EQ(fake.calls[2].args, (std::vector<float>{9, -2, -1, 8, 104.5f, 205.5f}));
}

// Unlike the outline, the fill has no half-pixel shift: its translation is exactly (105, 206).
TEST_F(DrawingUtils, FilledPolygonIsOneDriverPolygonWithTheHandleOffset) {
    platform::setOrigin(100, 200);
    platform::setHandle(1, 2);
    const float triangle[] = {0, 0, 10, 0, 0, 10};

    drawPolygonAt(triangle, 1, 5, 6);

    ASSERT_EQ(fake.names(), (std::vector<std::string>{"DrawPoly"}));
    EXPECT_EQ(fake.calls[0].args, (std::vector<float>{-1, -2, 105, 206, 0, 0, 10, 0, 0, 10}));
}

// A handle argument of (0, 0) means keep the current one, hence -3, -4 in the first case. If
// either part is non-zero, both replace the current handle, so (0, 5) gives 0, -5 and not -3, -5.
// The current handle has to be back after the call in each case.
TEST_F(DrawingUtils, CornerRectSetsAndRestoresOnlyANonZeroHandle) {
    platform::setHandle(3, 4);
    struct {
        float handleX, handleY;
        std::vector<float> expected;
    } cases[] = {
        {0, 0, {-3, -4, 50, 60, 0, 0, 20, 0, 20, 10, 0, 10}},
        {0, 5, {0, -5, 50, 60, 0, 0, 20, 0, 20, 10, 0, 10}},
        {7, 0, {-7, 0, 50, 60, 0, 0, 20, 0, 20, 10, 0, 10}},
    };
    for (const auto& c : cases) {
        fake.calls.clear();
        drawCornerRect(0, 0, 20, 10, 1, 50, 60, c.handleX, c.handleY);
        ASSERT_EQ(fake.names(), (std::vector<std::string>{"DrawPoly"}));
        EXPECT_EQ(fake.calls[0].args, c.expected);
        float hx = 0, hy = 0;
        platform::getHandle(hx, hy);
        EXPECT_EQ(hx, 3.0f);
        EXPECT_EQ(hy, 4.0f);
    }
}

// The expected counts fit half the width plus half the height, taken without sign, cut down to a
// multiple of four and never below 12. For 40 x 20 that is 20 + 10 = 30, cut to 28; for 42 x 0 it
// is 21, cut to 20; 2 x 2 gives only 2 and is raised to 12. The position has no influence.
TEST_F(DrawingUtils, EllipseOutlineSegmentCount) {
    struct {
        float x, y, width, height;
        std::size_t lines;
    } cases[] = {{0, 0, 40, 20, 28}, {0, 0, 2, 2, 12},    {0, 0, 42, 0, 20},
                 {0, 0, -40, -20, 28}, {5, 5, 40, 20, 28}, {0, 0, 100, 100, 100}};
    for (const auto& c : cases) {
        fake.calls.clear();
        drawEllipse(c.x, c.y, c.width, c.height, 0);
        EXPECT_EQ(fake.named("DrawLine").size(), c.lines) << c.width << " x " << c.height;
    }
}

// The scale of 4 set here must be replaced by the identity before the first line. Only then can
// local offsets be added directly to the translation, as the loop below does.
TEST_F(DrawingUtils, EllipseOutlineRunsCounterClockwiseOnTheRingAtScaleOne) {
    platform::setTransform(0, 4, 4);
    fake.calls.clear();

    drawEllipse(0, 0, 40, 20, 0);

    ASSERT_EQ(fake.calls.front().name, "SetTransform");
    EXPECT_EQ(fake.calls.front().args, (std::vector<float>{1, 0, 0, 1}));
    const auto lines = fake.named("DrawLine");
    ASSERT_EQ(lines.size(), 28u);
    float px = 40, py = 10; // the first point
    // px and py carry the end of one line to the start of the next, so the loop proves that the
    // outline is connected. After the last line they must be back at the first point, (40, 10).
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const auto& a = lines[i].args; // local start, local end, origin = the start point
        EXPECT_NEAR(a[4], px, 1e-3) << i;
        EXPECT_NEAR(a[5], py, 1e-3) << i;
        const float ex = a[4] + a[2], ey = a[5] + a[3];
        // With centre (20, 10) and radii 20 and 10, a point on the ellipse gives exactly 1 here.
        const float ring = std::pow((ex - 20) / 20, 2.0f) + std::pow((ey - 10) / 10, 2.0f);
        EXPECT_NEAR(ring, 1.0f, 1e-4) << i;
        px = ex;
        py = ey;
    }
    EXPECT_LT(lines[0].args[5] + lines[0].args[3], 10.0f) << "the second point lies above the centre";
    EXPECT_NEAR(px, 40, 1e-3);
    EXPECT_NEAR(py, 10, 1e-3);
}

TEST_F(DrawingUtils, FilledEllipseIsOneOval) {
    platform::setOrigin(1, 2);
    drawEllipse(3, 4, 40, 20, 1);
    ASSERT_EQ(fake.names(), (std::vector<std::string>{"SetTransform", "DrawOval"}));
    EXPECT_EQ(fake.calls[1].args, (std::vector<float>{0, 0, 40, 20, 4, 6}));
}

// At namespace scope because recordReport is a free function and has no fixture to write to.
std::vector<std::pair<std::string, std::string>> reported;
void recordReport(const std::string& key, const std::string& detail) { reported.emplace_back(key, detail); }

class TextureRepeat : public DrawingTest {
protected:
    void SetUp() override {
        DrawingTest::SetUp();
        reported.clear();
        setDrawingErrorHook(recordReport);
    }
    void TearDown() override {
        // A null hook brings back the default report, which goes to the platform log.
        setDrawingErrorHook(nullptr);
        DrawingTest::TearDown();
    }

    /// An image of three frames of width x height whose driver frames exist already (ids 0, 1, 2).
    std::shared_ptr<platform::Image> threeFrames(int width, int height) {
        auto image = platform::createAnimImage(platform::Pixmap(width * 3, height), width, height, 0, 3, 0);
        // Asking for a frame makes the driver create it. Doing so before the record is cleared
        // keeps these creations out of the lists that the tests compare.
        for (int i = 0; i < 3; ++i) image->frame(i);
        fake.calls.clear();
        return image;
    }

    std::vector<std::vector<float>> wraps() const {
        std::vector<std::vector<float>> out;
        for (const auto& c : fake.named("FrameWrap")) out.push_back(c.args);
        return out;
    }
};

// The width of 100 is no power of two. The report comes once for the call, not once per frame, and
// does not stop the wrapping. Frames are handled from the last to the first, so ids 2, 1, 0 are
// expected in that order.
TEST_F(TextureRepeat, SizeThatIsNoPowerOfTwoIsReportedOnceAndEveryFrameStillRepeats) {
    auto image = threeFrames(100, 64);
    setTextureRepeat(image.get(), 1);
    ASSERT_EQ(reported.size(), 1u);
    EXPECT_EQ(reported[0], (std::pair<std::string, std::string>{"assertPow2", "SetTextureRepeat"}));
    EXPECT_EQ(wraps(), (std::vector<std::vector<float>>{{2, 1, 1}, {1, 1, 1}, {0, 1, 1}}));
}

// Mode 0 returns before the size check, otherwise the width of 100 would be reported.
TEST_F(TextureRepeat, ModeZeroChecksAndChangesNothing) {
    auto image = threeFrames(100, 64);
    setTextureRepeat(image.get(), 0);
    EXPECT_TRUE(reported.empty());
    EXPECT_TRUE(fake.calls.empty());
}

// Mode 1 switches on both wrap flags, 2 only the first and 3 only the second. Modes 4 and -1 reach
// no frame.
TEST_F(TextureRepeat, ModesChooseTheDirectionsThatRepeat) {
    auto image = threeFrames(64, 32);
    struct {
        int mode;
        std::vector<std::vector<float>> wraps;
    } cases[] = {
        {1, {{2, 1, 1}, {1, 1, 1}, {0, 1, 1}}},
        {2, {{2, 1, 0}, {1, 1, 0}, {0, 1, 0}}},
        {3, {{2, 0, 1}, {1, 0, 1}, {0, 0, 1}}},
        {4, {}},
        {-1, {}},
    };
    for (const auto& c : cases) {
        fake.calls.clear();
        setTextureRepeat(image.get(), c.mode);
        EXPECT_EQ(wraps(), c.wraps) << "mode " << c.mode;
    }
    EXPECT_TRUE(reported.empty()) << "64 x 32 is a power-of-two size";
}

TEST_F(TextureRepeat, DefaultReportGoesToThePlatformLogAsAnError) {
    setDrawingErrorHook(nullptr);
    std::vector<std::pair<platform::LogLevel, std::string>> lines;
    platform::setLogSink([&](platform::LogLevel level, const std::string& text) { lines.emplace_back(level, text); });
    auto image = threeFrames(64, 48);
    // Mode 4 wraps nothing but still has its size checked, and the height of 48 fails that check.
    setTextureRepeat(image.get(), 4);
    // The sink holds a reference to the local list, so it must go before the list does. Removing
    // it ahead of the assertions covers an early return from a failed one too.
    platform::setLogSink({});
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0].first, platform::LogLevel::Error);
    EXPECT_EQ(lines[0].second, "assertPow2\nSetTextureRepeat");
    EXPECT_TRUE(wraps().empty());
}

// Zero and negative numbers give 1, and a power of two gives itself: 64 stays 64, while 1025 goes
// up to 2048.
TEST(NextPowerOfTwo, SmallestPowerNotBelow) {
    const std::pair<int, int> cases[] = {{-5, 1}, {0, 1}, {1, 1}, {2, 2}, {3, 4}, {64, 64},
                                         {100, 128}, {1025, 2048}, {1 << 20, 1 << 20}};
    for (const auto& [n, expected] : cases) EXPECT_EQ(nextPowerOfTwo(n), expected) << n;
}

} // namespace
} // namespace gfxtest
