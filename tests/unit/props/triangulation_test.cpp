// Ear clipping, border strips and their texture coordinates: windings, degenerate outlines (no
// NaN ever), the mitred and wedged corners of a closed square on both sides, the skip counts,
// and texture coordinates along the strips with stretch.
#include "props/border_strip.hpp"
#include "props/triangulate.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace {

std::vector<TriPoint> points(std::initializer_list<b2Vec2> list) {
    std::vector<TriPoint> result;
    for (const b2Vec2& p : list)
        result.push_back(std::make_shared<b2Vec2>(p));
    return result;
}

// Signed area with y down: positive for a clockwise outline on the screen.
float screenArea(const b2Vec2& a, const b2Vec2& b, const b2Vec2& c) {
    return ((b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x)) / 2.0f;
}

bool finite(const b2Vec2& p) {
    return std::isfinite(p.x) && std::isfinite(p.y);
}

bool allFinite(const TriList& list) {
    for (const auto& t : list) {
        if (!finite(*t->p1) || !finite(*t->p2) || !finite(*t->p3)) return false;
        for (float f : t->UVPoly)
            if (!std::isfinite(f)) return false;
    }
    return true;
}

std::string types(const TriList& list) {
    std::string text;
    for (const auto& t : list)
        text += t->triType == A_STRIP ? 'A' : t->triType == B_STRIP ? 'B' : 'W';
    return text;
}

struct EarCase {
    const char* name;
    std::vector<b2Vec2> outline;
    int triangles;
    float area; // total area the triangles must cover, square pixels
};

class EarClipping : public ::testing::TestWithParam<EarCase> {};

TEST_P(EarClipping, CutsTheOutlineIntoPositiveTrianglesOfItsOwnVertices) {
    const EarCase& c = GetParam();
    std::vector<TriPoint> contour;
    for (const b2Vec2& p : c.outline)
        contour.push_back(std::make_shared<b2Vec2>(p));
    const TriList list = TTriangulate::Process(contour, 0);
    ASSERT_EQ(static_cast<int>(list.size()), c.triangles);
    float area = 0.0f;
    for (const auto& t : list) {
        EXPECT_EQ(t->triType, TRIANGLE);
        EXPECT_GT(screenArea(*t->p1, *t->p2, *t->p3), 0.0f) << "an ear is a convex corner";
        for (const TriPoint* corner : {&t->p1, &t->p2, &t->p3}) {
            bool own = false;
            for (const TriPoint& v : contour)
                own = own || v == *corner;
            EXPECT_TRUE(own) << "fill corners are the polygon's own vertex objects";
        }
        area += screenArea(*t->p1, *t->p2, *t->p3);
    }
    EXPECT_NEAR(area, c.area, 1e-3f);
    EXPECT_TRUE(allFinite(list));
}

INSTANTIATE_TEST_SUITE_P(
    Outlines, EarClipping,
    ::testing::Values(
        EarCase{"ClockwiseSquare", {{0, 0}, {10, 0}, {10, 10}, {0, 10}}, 2, 100.0f},
        EarCase{"CounterClockwiseSquare", {{0, 0}, {0, 10}, {10, 10}, {10, 0}}, 0, 0.0f},
        EarCase{"ClockwiseTriangle", {{0, 0}, {10, 0}, {0, 10}}, 1, 50.0f},
        EarCase{"ConcaveLShape", {{0, 0}, {20, 0}, {20, 10}, {10, 10}, {10, 20}, {0, 20}}, 4, 300.0f},
        EarCase{"ThreeCollinearVertices", {{0, 0}, {5, 0}, {10, 0}}, 0, 0.0f},
        EarCase{"TwoVertices", {{0, 0}, {10, 0}}, 0, 0.0f},
        EarCase{"AllOnePoint", {{3, 3}, {3, 3}, {3, 3}, {3, 3}}, 0, 0.0f},
        // The repeated corner is never an ear tip, and as a corner of its own it blocks the ears
        // beside it: the attempts run out after one triangle.
        EarCase{"RepeatedVertex", {{0, 0}, {10, 0}, {10, 0}, {10, 10}, {0, 10}}, 1, 50.0f},
        // A collinear vertex in an edge: still cut, with no triangle of no area.
        EarCase{"CollinearVertexInAnEdge", {{0, 0}, {5, 0}, {10, 0}, {10, 10}, {0, 10}}, 3, 100.0f}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(EarClipping, ReverseWalksTheOtherWinding) {
    const auto square = points({{0, 0}, {0, 10}, {10, 10}, {10, 0}});
    EXPECT_TRUE(TTriangulate::Process(square, 0).empty());
    EXPECT_EQ(TTriangulate::Process(square, 1).size(), 2u);
}

TEST(EarClipping, AVertexOnTheEdgeOfACandidateBlocksIt) {
    // Inside and on the edges or corners count; outside does not.
    EXPECT_EQ(TTriangulate::InsideTriangle(0, 0, 10, 0, 0, 10, 2, 2), 1);
    EXPECT_EQ(TTriangulate::InsideTriangle(0, 0, 10, 0, 0, 10, 5, 5), 1) << "on the long edge";
    EXPECT_EQ(TTriangulate::InsideTriangle(0, 0, 10, 0, 0, 10, 10, 0), 1) << "on a corner";
    EXPECT_EQ(TTriangulate::InsideTriangle(0, 0, 10, 0, 0, 10, 6, 6), 0);
    // The corner (0,0)-(10,0)-(0,10) would be an ear but (5, 5) lies on its edge.
    const auto contour = points({{0, 0}, {10, 0}, {0, 10}, {5, 5}});
    const std::vector<int> V{0, 1, 2, 3};
    EXPECT_EQ(TTriangulate::Snip(contour, 0, 1, 2, 4, V), 0);
    EXPECT_EQ(TTriangulate::Snip(contour, 0, 1, 3, 4, V), 1);
}

// The closed square of the strip cases, clockwise on the screen.
std::vector<TriPoint> square100() {
    return points({{0, 0}, {100, 0}, {100, 100}, {0, 100}});
}

void expectPoint(const b2Vec2& p, float x, float y) {
    EXPECT_NEAR(p.x, x, 1e-4f);
    EXPECT_NEAR(p.y, y, 1e-4f);
}

TEST(BorderStrip, OutsideAClosedSquareEveryCornerGetsAWedgeTheFirstOneLast) {
    const auto square = square100();
    const TriList list = TBorderStrip::Process(square, 10.0f, 0, 0, 1);
    ASSERT_EQ(types(list), "ABWABWABWABW");
    // The first segment (0,0)-(100,0) runs right: its strip lies above it.
    expectPoint(*list[0]->p1, 0, -10);
    expectPoint(*list[0]->p2, 100, -10);
    EXPECT_EQ(list[0]->p3, square[0]);
    EXPECT_EQ(list[1]->p1, square[0]);
    EXPECT_EQ(list[1]->p3, square[1]);
    // The wedge at (100, 0) joins the top strip's end to the right strip's start.
    expectPoint(*list[2]->p1, 100, -10);
    expectPoint(*list[2]->p2, 110, 0);
    EXPECT_EQ(list[2]->p3, square[1]);
    // The wedge at the first vertex closes the loop at the end of the list.
    expectPoint(*list[11]->p1, -10, 0);
    expectPoint(*list[11]->p2, 0, -10);
    EXPECT_EQ(list[11]->p3, square[0]);
    EXPECT_TRUE(allFinite(list));
}

TEST(BorderStrip, InsideAClosedSquareTheCornersAreMitred) {
    const auto square = square100();
    const TriList list = TBorderStrip::Process(square, -10.0f, 0, 0, 1);
    ASSERT_EQ(types(list), "ABABABAB") << "no wedges";
    // Every offset segment is cut back to the mitre points of the inner square.
    expectPoint(*list[0]->p1, 10, 10);
    expectPoint(*list[0]->p2, 90, 10);
    EXPECT_EQ(list[1]->p2, list[0]->p2) << "both halves share the mitre point";
    expectPoint(*list[2]->p1, 90, 10);
    expectPoint(*list[2]->p2, 90, 90);
    expectPoint(*list[4]->p1, 90, 90);
    expectPoint(*list[6]->p1, 10, 90);
    expectPoint(*list[6]->p2, 10, 10);
}

TEST(BorderStrip, TwoVerticesGiveOneSegmentEvenWhenClosed) {
    const auto pair = points({{0, 0}, {50, 0}});
    EXPECT_EQ(types(TBorderStrip::Process(pair, 10.0f, 0, 0, 1)), "AB");
    EXPECT_TRUE(TBorderStrip::Process(points({{0, 0}}), 10.0f, 0, 0, 1).empty());
    EXPECT_TRUE(TBorderStrip::Process({}, 10.0f, 0, 0, 1).empty());
}

struct SkipCase {
    const char* name;
    int minimum, maximum, closed;
    std::vector<float> bordered; // x of the start of each bordered segment, in order
};

class StripSkips : public ::testing::TestWithParam<SkipCase> {};

TEST_P(StripSkips, BorderOnlyTheSegmentsLeft) {
    const SkipCase& c = GetParam();
    // Five vertices along a zigzag: segments start at x = 0, 10, 20, 30, the closing one at 40.
    const auto zigzag = points({{0, 0}, {10, 5}, {20, 0}, {30, 5}, {40, 0}});
    const TriList list = TBorderStrip::Process(zigzag, 4.0f, c.minimum, c.maximum, c.closed);
    std::vector<float> starts;
    for (const auto& t : list)
        if (t->triType == B_STRIP) starts.push_back(t->p1->x);
    EXPECT_EQ(starts, c.bordered);
    EXPECT_TRUE(allFinite(list));
}

INSTANTIATE_TEST_SUITE_P(
    Counts, StripSkips,
    ::testing::Values(SkipCase{"OpenAll", 0, 0, 0, {0, 10, 20, 30}},
                      SkipCase{"OpenMaximumOneStillAll", 0, 1, 0, {0, 10, 20, 30}},
                      SkipCase{"OpenMaximumTwoDropsTheLast", 0, 2, 0, {0, 10, 20}},
                      SkipCase{"MinimumSkipsTheFirst", 2, 0, 0, {20, 30}},
                      SkipCase{"ClosedAll", 0, 0, 1, {0, 10, 20, 30, 40}},
                      SkipCase{"ClosedWithMaximumHasNoClosingSegment", 0, 1, 1, {0, 10, 20, 30}},
                      SkipCase{"ClosedWithMinimumKeepsTheClosingSegment", 1, 0, 1, {10, 20, 30, 40}},
                      SkipCase{"MinimumBeyondTheVertices", 5, 0, 1, {}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(BorderStrip, DegenerateOutlinesGiveNoNaN) {
    for (const auto& outline : {points({{5, 5}, {5, 5}, {5, 5}}), points({{0, 0}, {10, 0}, {10, 0}, {20, 0}}),
                                points({{0, 0}, {10, 0}, {20, 0}, {0, 0}})}) {
        for (float h : {8.0f, -8.0f}) {
            TriList list = TBorderStrip::Process(outline, h, 0, 0, 1);
            StripTexturing walk;
            for (const auto& t : list)
                t->processUVAsHorizontalStrip(walk, 16.0f, 0.0f, 1.0f, true);
            EXPECT_TRUE(allFinite(list));
        }
    }
}

TEST(StripTexture, RunsAlongTheStripAcrossTheImageHeight) {
    const auto line = points({{0, 0}, {30, 0}, {30, 20}});
    TriList list = TBorderStrip::Process(line, 10.0f, 0, 0, 0);
    ASSERT_EQ(types(list), "ABWAB");
    StripTexturing walk;
    for (const auto& t : list)
        t->processUVAsHorizontalStrip(walk, 16.0f, 0.0f, 1.0f, true);
    const auto u = [](const tri& t, int corner) {
        return t.UVPoly[static_cast<std::size_t>(corner * 4 + 2)];
    };
    const auto v = [](const tri& t, int corner) {
        return t.UVPoly[static_cast<std::size_t>(corner * 4 + 3)];
    };
    // First segment, 30 long: A spans u 0..30, B ends at 30; top row (v 0) on the polygon side.
    EXPECT_FLOAT_EQ(u(*list[0], 0), 0.0f);
    EXPECT_FLOAT_EQ(u(*list[0], 1), 30.0f);
    EXPECT_FLOAT_EQ(v(*list[0], 0), 16.0f);
    EXPECT_FLOAT_EQ(v(*list[0], 2), 0.0f);
    EXPECT_FLOAT_EQ(u(*list[1], 2), 30.0f);
    EXPECT_FLOAT_EQ(v(*list[1], 1), 16.0f);
    // The wedge continues from 30 over its own outer edge (10 * sqrt 2).
    EXPECT_FLOAT_EQ(u(*list[2], 0), 30.0f);
    EXPECT_NEAR(u(*list[2], 1), 30.0f + 10.0f * std::sqrt(2.0f), 1e-4f);
    // The second segment starts where the wedge ended.
    EXPECT_NEAR(u(*list[3], 0), 30.0f + 10.0f * std::sqrt(2.0f), 1e-4f);
    EXPECT_NEAR(walk.U, 30.0f + 10.0f * std::sqrt(2.0f) + 20.0f, 1e-4f);
    // The x, y of each corner are stored beside its u, v.
    EXPECT_FLOAT_EQ(list[0]->UVPoly[0], list[0]->p1->x);
    EXPECT_FLOAT_EQ(list[0]->UVPoly[1], list[0]->p1->y);

    // The other orientation flips v; stretch 2 doubles every u; the shift moves them.
    TriList other = TBorderStrip::Process(line, 10.0f, 0, 0, 0);
    StripTexturing walk2;
    for (const auto& t : other)
        t->processUVAsHorizontalStrip(walk2, 16.0f, 4.0f, 2.0f, false);
    EXPECT_FLOAT_EQ(v(*other[0], 0), 0.0f);
    EXPECT_FLOAT_EQ(v(*other[0], 2), 16.0f);
    EXPECT_FLOAT_EQ(v(*other[1], 0), 16.0f);
    EXPECT_FLOAT_EQ(u(*other[0], 0), (0.0f - 4.0f) * 2.0f);
    EXPECT_FLOAT_EQ(u(*other[0], 1), (30.0f - 4.0f) * 2.0f);
    EXPECT_FLOAT_EQ(u(*other[1], 2), (30.0f - 4.0f) * 2.0f);
}

TEST(StripTexture, ABStripWithoutAnOuterHalfTakesItsOwnLength) {
    auto b = tri::Create(std::make_shared<b2Vec2>(0.0f, 0.0f), std::make_shared<b2Vec2>(0.0f, 5.0f),
                         std::make_shared<b2Vec2>(12.0f, 0.0f), B_STRIP);
    StripTexturing walk;
    b->processUVAsHorizontalStrip(walk, 8.0f, 0.0f, 1.0f, true);
    EXPECT_FLOAT_EQ(walk.U, 12.0f);
}

TEST(TileTexture, ScalesAndShiftsEachCorner) {
    auto t = tri::Create(std::make_shared<b2Vec2>(10.0f, 20.0f), std::make_shared<b2Vec2>(30.0f, 20.0f),
                         std::make_shared<b2Vec2>(10.0f, 40.0f), TRIANGLE);
    t->processUVAsTile(b2Vec2(5.0f, -3.0f), b2Vec2(2.0f, 0.5f));
    const std::vector<float> expected{10, 20, 15, 13, 30, 20, 55, 13, 10, 40, 15, 23};
    EXPECT_EQ(t->UVPoly, expected);
    // Corners moved in place are drawn where they are now, with the texture computed before.
    t->p2->x = 35.0f;
    std::array<float, 12> quads{};
    ASSERT_TRUE(t->drawingQuads(quads));
    EXPECT_FLOAT_EQ(quads[4], 35.0f);
    EXPECT_FLOAT_EQ(quads[6], 55.0f);
    auto fresh = tri::Create(t->p1, t->p2, t->p3, TRIANGLE);
    EXPECT_FALSE(fresh->drawingQuads(quads)) << "nothing to draw before texture coordinates";
}

} // namespace
