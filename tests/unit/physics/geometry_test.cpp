/*
 * Checks the geometry helpers against hand-computed values: rounding, angles, orientation,
 * intersections, distances, and the conversions from screen or mouse to world. The purely numeric
 * helpers need nothing but their arguments. The conversion and layer tests first write origin,
 * scroll, zoom or level size into the shared ViewState, which the helpers then read. The fixture
 * therefore resets that state around each test.
 */
#include "shell/physics/geometry.hpp"
#include "shell/draw/view_state.hpp"

#include <gtest/gtest.h>

#include <cmath>

namespace {

class Geometry : public ::testing::Test {
  protected:
    void SetUp() override { ViewState::current() = ViewState(); }
    void TearDown() override {
        ViewState::current() = ViewState();
        // The snapping test installs a lambda that captures a local by reference, so it must not
        // stay installed once that test has returned.
        setGridSnapper(nullptr);
    }
};

TEST_F(Geometry, RoundToIntRoundsHalvesAwayFromZero) {
    const std::pair<double, int> cases[] = {{0.5, 1},   {1.49, 1}, {-0.5, -1}, {-1.5, -2}, {2.5, 3},
                                            {-2.5, -3}, {0.0, 0},  {0.49, 0},  {-0.49, 0}, {7.0, 7}};
    for (const auto& [x, expected] : cases)
        EXPECT_EQ(roundToInt(x), expected) << x;
}

TEST_F(Geometry, WrapAngleKeepsTheSignOfItsArgument) {
    // The result is the remainder of a division truncated toward zero: -400 leaves -40, not 320.
    // EXPECT_FLOAT_EQ treats 0 and -0 as equal, so the last row does not check the sign of zero.
    const std::pair<float, float> cases[] = {{-400, -40}, {-30, -30}, {725, 5},
                                             {360, 0},    {359, 359}, {-720, -0.0f}};
    for (const auto& [a, expected] : cases)
        EXPECT_FLOAT_EQ(wrapAngle(a), expected) << a;
}

TEST_F(Geometry, AngleBetweenIsTheDirectionFromBToATurnedBack90) {
    const b2Vec2 origin(0, 0);
    // For (1, 0) the direction is 0 degrees; turned back 90 it is -90, which is reported as 270.
    // Likewise (1, 1) gives 45 - 90 = -45, reported as 315.
    const std::pair<b2Vec2, float> cases[] = {
        {{0, 1}, 0}, {{1, 0}, 270}, {{0, -1}, 180}, {{-1, 0}, 90}, {{1, 1}, 315}};
    for (const auto& [a, expected] : cases)
        EXPECT_NEAR(angleBetween(a, origin), expected, 1e-4f) << a.x << "," << a.y;
    // A second point away from the origin shows that the difference counts: (5, 6) - (5, 5) is (0,
    // 1), the first row above.
    EXPECT_NEAR(angleBetween(b2Vec2(5, 6), b2Vec2(5, 5)), 0.0f, 1e-4f);
}

TEST_F(Geometry, FastSineAndCosineStayWithinAThousandthOnOneTurnAndFoldOnce) {
    EXPECT_NEAR(fastSin(90), 1.0f, 1e-3f);
    EXPECT_NEAR(fastSin(-90), -1.0f, 1e-3f);
    EXPECT_NEAR(fastCos(0), 1.0f, 1e-3f);
    EXPECT_NEAR(fastCos(180), -1.0f, 1e-3f);
    EXPECT_NEAR(fastSin(540), 0.0f, 2e-3f); // 540 - 360 = 180
    EXPECT_NEAR(fastSin(270), -1.0f, 1e-3f);
    const double rad = 3.14159265358979323846 / 180.0;
    for (int a = -180; a <= 180; a += 3) {
        EXPECT_NEAR(fastSin(static_cast<float>(a)), std::sin(a * rad), 1.2e-3) << a;
        EXPECT_NEAR(fastCos(static_cast<float>(a)), std::cos(a * rad), 1.2e-3) << a;
    }
    // Only one turn is folded: far angles come out wrong, as the rule itself gives.
    EXPECT_GT(std::fabs(fastSin(1170.0f) - 1.0f), 0.5f);
}

TEST_F(Geometry, VectorsFromAndToAngles) {
    const b2Vec2 up = vectorFromAngle(90, 2);
    EXPECT_NEAR(up.x, 0.0f, 1e-6f);
    EXPECT_NEAR(up.y, 2.0f, 1e-6f);
    EXPECT_FLOAT_EQ(vectorAngle(b2Vec2(0, -1)), -90.0f);
    EXPECT_FLOAT_EQ(vectorAngle(b2Vec2(-1, 0)), 180.0f);
    EXPECT_FLOAT_EQ(vectorAngle(b2Vec2(0, 0)), 0.0f);
    // One metre is 12 pixels, and y changes sign because pixel y grows downward.
    EXPECT_EQ(vectorToPixels(b2Vec2(1, 2)), b2Vec2(12, -24));
}

TEST_F(Geometry, OrientationAndSegmentIntersection) {
    // The sign is that of the cross product of the two edges leaving the first point: (1, 0) x (0,
    // 1) = 1, a left turn.
    EXPECT_EQ(orientationSign(0, 0, 1, 0, 0, 1), 1);
    EXPECT_EQ(orientationSign(0, 0, 1, 0, 0, -1), -1);
    EXPECT_EQ(orientationSign(0, 0, 1, 0, 2, 0), 0);
    struct Case {
        // Two segments, each as x, y of its start and then of its end.
        float s[8];
        bool crosses;
    };
    const Case cases[] = {
        {{0, 0, 2, 2, 0, 2, 2, 0}, true},  // an X
        {{0, 0, 2, 0, 0, 1, 2, 1}, false}, // parallel, side by side
        {{0, 0, 2, 0, 3, 0, 5, 0}, false}, // collinear
        {{0, 0, 1, 1, 3, 0, 0, 3}, false}, // would cross beyond the first segment's end
        {{0, 0, 4, 0, 2, -1, 2, 3}, true},
    };
    for (const Case& c : cases)
        EXPECT_EQ(segmentsIntersect(c.s[0], c.s[1], c.s[2], c.s[3], c.s[4], c.s[5], c.s[6], c.s[7]),
                  c.crosses)
            << c.s[0] << "," << c.s[1] << " " << c.s[4] << "," << c.s[5];
}

TEST_F(Geometry, LineIntersectionIncludingParallelLines) {
    EXPECT_EQ(lineIntersection(0, 0, 2, 2, 0, 2, 2, 0), b2Vec2(1, 1));
    EXPECT_EQ(lineIntersection(0, 0, 1, 0, 5, 3, 5, 4), b2Vec2(5, 0)); // lines meet beyond the segments
    // Parallel lines have no single crossing, yet an ordinary point comes back, so the result
    // alone does not reveal the case.
    EXPECT_EQ(lineIntersection(0, 0, 2, 0, 0, 1, 2, 1), b2Vec2(2, 1)); // parallel, distinct: p4
    EXPECT_EQ(lineIntersection(0, 0, 2, 0, 3, 0, 5, 0), b2Vec2(3, 0)); // collinear: p3
}

TEST_F(Geometry, DistancesWithInclusiveLimit) {
    EXPECT_TRUE(isWithinDistance(b2Vec2(0, 0), b2Vec2(3, 4), 5.0f));
    EXPECT_FALSE(isWithinDistance(b2Vec2(0, 0), b2Vec2(3, 4), 4.99f));
    // The order here is a, b, then the point. With a = b there is no direction to project on, so
    // the plain distance counts: (3, 4) has length 5.
    EXPECT_FLOAT_EQ(pointSegmentDistance(1, 1, 1, 1, 4, 5), 5.0f);   // a = b
    EXPECT_FLOAT_EQ(pointSegmentDistance(0, 0, 10, 0, -3, 4), 5.0f); // before a
    EXPECT_FLOAT_EQ(pointSegmentDistance(0, 0, 10, 0, 13, 4), 5.0f); // beyond b
    EXPECT_FLOAT_EQ(pointSegmentDistance(0, 0, 10, 0, 5, -2), 2.0f); // beside
    // Unlike the overload taking floats, this one takes the point first and the segment after it.
    EXPECT_FLOAT_EQ(pointSegmentDistance(b2Vec2(5, -2), b2Vec2(0, 0), b2Vec2(10, 0)), 2.0f);
}

TEST_F(Geometry, ScreenToWorldAndLevelPixelsFollowTheDrawingOriginAndZoom) {
    ViewState& view = ViewState::current();
    view.originX = 100.0f;
    view.originY = 50.0f;
    EXPECT_EQ(screenToWorld(100, 50), b2Vec2(0, 0));
    EXPECT_EQ(screenToWorld(112, 62), b2Vec2(1, -1));
    view.zoomScaleX = view.zoomScaleY = 2.0f;
    // Zoom divides before the metre scale: 124 - 100 = 24 screen pixels, 12 level pixels, 1 metre.
    EXPECT_EQ(screenToWorld(124, 74), b2Vec2(1, -1));
    EXPECT_EQ(screenToLevelPixels(124, 74), b2Vec2(12, 12));
    view.originX = 99.5f; // the difference is truncated to whole pixels first
    // 124 - 99.5 = 24.5 is cut to 24 and halved to 12; without the cut x would be 12.25.
    EXPECT_EQ(screenToLevelPixels(124, 74), b2Vec2(12, 12));
}

TEST_F(Geometry, MouseToWorldSnappedAddsScrollDividesByZoomUnlessModeOneAndSnaps) {
    ViewState& view = ViewState::current();
    view.scrollX = 10;
    view.scrollY = 20;
    view.zoomScaleX = view.zoomScaleY = 2.0f;
    // Mode 1 as the last argument leaves the scrolled position (30 + 10, 40 + 20) unscaled; mode 0
    // below halves it.
    EXPECT_EQ(mouseToWorldSnapped(30, 40, 0, 1), b2Vec2(40, 60));
    EXPECT_EQ(mouseToWorldSnapped(30, 40, 0, 0), b2Vec2(20, 30));
    int snappedMode = -1;
    setGridSnapper([&snappedMode](const b2Vec2& p, int mode) {
        snappedMode = mode;
        return b2Vec2(std::floor(p.x / 16) * 16, std::floor(p.y / 16) * 16);
    });
    // With the third argument 0 the installed snapper is not called, so snappedMode keeps its
    // initial -1.
    EXPECT_EQ(mouseToWorldSnapped(30, 40, 0, 0), b2Vec2(20, 30));
    EXPECT_EQ(snappedMode, -1);
    // Snapping comes after the zoom division: (20, 30) falls to (16, 16), while (40, 60) would
    // have given (32, 48).
    EXPECT_EQ(mouseToWorldSnapped(30, 40, 1, 0), b2Vec2(16, 16));
    EXPECT_EQ(snappedMode, 0);
}

TEST_F(Geometry, OutsideMainLayerKeepsTheBorderInside) {
    ViewState::current().maxLevelW = 100;
    ViewState::current().maxLevelH = 50;
    EXPECT_FALSE(isOutsideMainLayer(b2Vec2(0, 0)));
    EXPECT_FALSE(isOutsideMainLayer(b2Vec2(100, 50)));
    EXPECT_TRUE(isOutsideMainLayer(b2Vec2(100.5f, 10)));
    // Coordinates are compared as fractions; truncating -0.1 to a whole pixel would put this point
    // on the border and so inside.
    EXPECT_TRUE(isOutsideMainLayer(b2Vec2(10, -0.1f)));
    EXPECT_TRUE(isOutsideMainLayer(b2Vec2(10, 51)));
}

} // namespace
