/*
 * Checks the view tests of TCS at their exact edges, in metres with y up and in level pixels with
 * y down, where 12 px make 1 m. ViewState and the viewport are shared by all tests, so the fixture
 * resets them around each one. A test changes zoom, origin or scroll and expects the next culling
 * call to follow at once. The last test runs without the fixture and cleans up after itself.
 */
#include "physics_test_support.hpp"

#include "shell/physics/cs.hpp"
#include "shell/core/loading_progress.hpp"
#include "shell/draw/view_state.hpp"

#include "platform/log.hpp"

#include <stdexcept>
#include <string>
#include <vector>

namespace {

using namespace physics_test;

// A 240 x 120 px viewport at the origin: at zoom 1 the view spans (0, 0) to (20, -10) metres.
class Culling : public PhysicsTest {
  protected:
    // The ViewState reset comes first because SetViewportCulling also writes the viewport size
    // into ViewState; the other order would wipe it.
    void SetUp() override {
        PhysicsTest::SetUp();
        ViewState::current() = ViewState();
        TCS::SetViewportCulling(0, 0, 240, 120);
    }
    // An applier set by a test captures that test's local vector, which is gone by now, so it is
    // dropped before the viewport is updated again.
    void TearDown() override {
        ViewState::current() = ViewState();
        TCS::setViewportApplier(nullptr);
        TCS::updateViewport();
        PhysicsTest::TearDown();
    }
    // Scales both axes alike: the view is 240 / (12 * s) metres wide, so 0.5 gives 40 x 20 m and 2
    // gives 10 x 5 m.
    void zoom(float s) {
        ViewState::current().zoomScaleX = s;
        ViewState::current().zoomScaleY = s;
    }
    // A circle of radius 1 m.
    const b2Fixture* unitCircle() {
        // Made on first use, 12 px being 1 m. Only its size matters to the circle tests, since
        // they pass the position separately.
        if (!m_circle) m_circle = ball({0, 0}, 12, 0.0f).shape;
        return m_circle;
    }
    // Borrowed from a body in the world, so it must not be used once that world is gone.
    const b2Fixture* m_circle = nullptr;
};

TEST_F(Culling, RectangleOverlapTestsAndTheirEdges) {
    // y down: touching edges overlap.
    EXPECT_EQ(TCS::isRectanglesOverlap(0, 0, 10, 10, 10, 0, 20, 10), 1);
    EXPECT_EQ(TCS::isRectanglesOverlap(0, 0, 10, 10, 0, 10, 10, 20), 1);
    EXPECT_EQ(TCS::isRectanglesOverlap(0, 0, 10, 10, 10.01f, 0, 20, 10), 0);
    EXPECT_EQ(TCS::isRectanglesOverlap(0, 0, 10, 10, 0, 10.01f, 10, 20), 0);
    // The second rectangle lies above the first with a gap from y = 10 to 11, so the order of the
    // arguments does not matter.
    EXPECT_EQ(TCS::isRectanglesOverlap(0, 11, 10, 20, 0, 0, 10, 10), 0);
    // y up: touching vertical edges overlap, touching horizontal ones do not.
    EXPECT_EQ(TCS::isRectanglesOverlapYInvert(0, 10, 10, 0, 10, 10, 20, 0), 1);
    EXPECT_EQ(TCS::isRectanglesOverlapYInvert(0, 10, 10, 0, -10, 10, 0, 0), 1);
    EXPECT_EQ(TCS::isRectanglesOverlapYInvert(0, 10, 10, 0, 0, 0, 10, -10), 0);
    EXPECT_EQ(TCS::isRectanglesOverlapYInvert(0, 10, 10, 0, 0, 20, 10, 10), 0);
    // A rectangle wholly inside the other counts as overlapping although no edges cross.
    EXPECT_EQ(TCS::isRectanglesOverlapYInvert(0, 10, 10, 0, 2, 8, 5, 3), 1);
}

TEST_F(Culling, CircleTouchingTheRightEdgeIsVisibleTouchingTheBottomIsNot) {
    // With a radius of 1 m, a centre at x = 21 puts the circle's left side exactly on the edge at
    // x = 20, which counts. A centre at y = -11 puts its top exactly on the edge at y = -10, which
    // does not; -10.99 reaches 0.01 m inside.
    const struct {
        b2Vec2 position;
        int visible;
    } cases[] = {
        {{10, -5}, 1},  {{21, -5}, 1},      {{21.01f, -5}, 0}, {{-1, -5}, 1},    {{-1.01f, -5}, 0},
        {{10, -11}, 0}, {{10, -10.99f}, 1}, {{10, 1}, 0},      {{10, 0.99f}, 1},
    };
    for (const auto& c : cases)
        EXPECT_EQ(TCS::frustrumCullingCircle(c.position, unitCircle()), c.visible)
            << c.position.x << "," << c.position.y;
    // The centre lies well inside the view, so the 0 comes from the null fixture alone.
    EXPECT_EQ(TCS::frustrumCullingCircle(b2Vec2(10, -5), nullptr), 0);
}

TEST_F(Culling, ZoomingOutWidensTheViewInWorldUnits) {
    const b2Vec2 far(30, -5);
    // The circle spans x = 29 to 31, beyond the right edge at 20 but inside the 40 m wide view at
    // zoom 0.5.
    EXPECT_EQ(TCS::frustrumCullingCircle(far, unitCircle()), 0);
    zoom(0.5f);
    EXPECT_EQ(TCS::frustrumCullingCircle(far, unitCircle()), 1);
    // A radius in screen pixels shrinks in metres as the zoom grows.
    zoom(2.0f); // view (0, 0) to (10, -5) m
    // 12 px at zoom 2 are 12 / (12 * 2) = 0.5 m, so a centre at 10.5 just touches the edge at x =
    // 10 and 10.51 misses it.
    EXPECT_EQ(TCS::frustrumCullingRadius(b2Vec2(10.5f, -2), 12.0f), 1);
    EXPECT_EQ(TCS::frustrumCullingRadius(b2Vec2(10.51f, -2), 12.0f), 0);
}

TEST_F(Culling, SquareFlagKeepsATurnedLongPolygonVisible) {
    // 20 m long and 1 m thick, turned upright: it reaches from y = -28 up to -8, into the view.
    TestEntity& beam = box({120, 216}, {120 - 0.01f, 6}, 0.0f, 90.0f);
    // The extents follow the beam's own length and thickness, not the upright pose it has in the
    // world.
    const b2Vec2 extents = TCS::orientedHalfExtents(beam.shape);
    EXPECT_NEAR(extents.x, 10.0f, 1e-3f);
    EXPECT_NEAR(extents.y, 0.5f, 1e-3f);
    const b2Vec2 position = beam.body->GetPosition();
    // The centre is at y = -18. Without the flag the half height is 0.5, so the top is at -17.5,
    // below the view; with it the larger extent, 10, serves both axes and the top reaches -8.
    EXPECT_EQ(TCS::frustrumCullingPolygon(position, beam.shape, 0), 0);
    EXPECT_EQ(TCS::frustrumCullingPolygon(position, beam.shape, 1), 1);
    EXPECT_EQ(TCS::frustrumCullingPolygon(position, unitCircle(), 1), 0);
}

TEST_F(Culling, RectanglesInWorldUnitsAndLevelPixels) {
    // The metre version takes its corners with y up and keeps that rule: touching the right edge
    // at x = 20 counts, touching the bottom at y = -10 does not. In level pixels touching the
    // bottom at y = 120 counts too.
    EXPECT_EQ(TCS::frustrumCullingRectangleYInvert(b2Vec2(20, -2), b2Vec2(25, -4)), 1);
    EXPECT_EQ(TCS::frustrumCullingRectangleYInvert(b2Vec2(5, -10), b2Vec2(8, -12)), 0);
    EXPECT_EQ(TCS::frustrumCullingRectangle(b2Vec2(240, 50), b2Vec2(300, 60)), 1);
    EXPECT_EQ(TCS::frustrumCullingRectangle(b2Vec2(241, 50), b2Vec2(300, 60)), 0);
    EXPECT_EQ(TCS::frustrumCullingRectangle(b2Vec2(10, 120), b2Vec2(20, 130)), 1);
    // The camera's origin moves the view over the level.
    ViewState::current().originX = -100;
    // An origin of -100 makes the view span x = 100 to 340, so 340 touches it and a rectangle
    // ending at 90 falls short.
    EXPECT_EQ(TCS::frustrumCullingRectangle(b2Vec2(340, 50), b2Vec2(400, 60)), 1);
    EXPECT_EQ(TCS::frustrumCullingRectangle(b2Vec2(50, 50), b2Vec2(90, 60)), 0);
}

TEST_F(Culling, TrianglesAndWavesUseTheMainLayerScroll) {
    // Scroll has the opposite sign to the origin: +100 here also gives a view from x = 100 to 340.
    ViewState::current().scrollX = 100;
    EXPECT_EQ(TCS::frustrumCullingTriangle(b2Vec2(340, 10), b2Vec2(400, 10), b2Vec2(380, 50)), 1);
    EXPECT_EQ(TCS::frustrumCullingTriangle(b2Vec2(341, 10), b2Vec2(400, 10), b2Vec2(380, 50)), 0);
    EXPECT_EQ(TCS::frustrumCullingTriangle(b2Vec2(0, 10), b2Vec2(99, 10), b2Vec2(50, 50)), 0);
    zoom(2.0f); // the view in level pixels is (50, 0) to (170, 60)
    EXPECT_EQ(TCS::frustrumCullingTriangle(b2Vec2(0, 10), b2Vec2(50, 10), b2Vec2(20, 50)), 1);

    zoom(1.0f);
    std::vector<float> wave(8, 0.0f);
    wave[2] = 90;
    wave[6] = 350;
    // The margin of 10 widens the wave on both sides: 90 + 10 just reaches the left edge at 100,
    // and 350 - 10 the right edge at 340. Moving either value by 1 below breaks the contact.
    EXPECT_EQ(TCS::frustrumCullingWave(wave, 10), 1);
    wave[2] = 89;
    EXPECT_EQ(TCS::frustrumCullingWave(wave, 10), 0);
    wave[2] = 90;
    wave[6] = 351;
    EXPECT_EQ(TCS::frustrumCullingWave(wave, 10), 0);
    // Six floats have no element 6 to read, and the wave counts as not visible.
    EXPECT_EQ(TCS::frustrumCullingWave(std::vector<float>(6, 0.0f), 10), 0);
}

TEST_F(Culling, SetViewportCullingTruncatesAndSetsTheDrawingViewport) {
    std::vector<int> applied;
    TCS::setViewportApplier([&applied](int x, int y, int w, int h) { applied = {x, y, w, h}; });
    TCS::SetViewportCulling(10.7f, 20.2f, 300.9f, 200.5f);
    // The fractions are cut off, not rounded: 300.9 becomes 300.
    EXPECT_EQ(applied, (std::vector<int>{10, 20, 300, 200}));
    EXPECT_EQ(TCS::viewportX(), 10);
    EXPECT_EQ(TCS::viewportY(), 20);
    EXPECT_EQ(TCS::viewportWidth(), 300);
    EXPECT_EQ(TCS::viewportHeight(), 200);
    EXPECT_EQ(ViewState::current().viewportWidth, 300);
}

TEST(CullingSystem, InitLogsItsTwoLinesAndSecondConstructionThrows) {
    float advanced = 0;
    setLoadingProgressHook([&advanced](float amount) { advanced += amount; });
    // Set before Create and Init so that the culling system can take its width from ViewState, as
    // the check for 640 expects.
    ViewState::current().viewportWidth = 640;
    TCS* cs = TCS::Create();
    EXPECT_EQ(TCS::GetInstance(), cs);
    // Without the GUI's logger the fixed lines go to standard error.
    ::testing::internal::CaptureStderr();
    TCS::Init();
    const std::string lines = ::testing::internal::GetCapturedStderr();
    // The hook holds a reference to a local variable, so it must be removed before the test
    // returns.
    setLoadingProgressHook({});
    EXPECT_NE(lines.find("Attempting Culling System  Initialization\n- Successfully Initialized Culling System"),
              std::string::npos)
        << lines;
    EXPECT_FLOAT_EQ(advanced, 0.75f) << "a manager's successful start advances the loading bar";
    EXPECT_EQ(TCS::viewportWidth(), 640);
    try {
        TCS second;
        FAIL() << "a second culling system was made";
    } catch (const std::runtime_error& e) {
        EXPECT_EQ(std::string(e.what()), "Cannot create multiple instances of Singleton Type");
    }
    // There is no TearDown here, so the width of 640 is undone by hand for the tests that follow.
    ViewState::current() = ViewState();
    TCS::updateViewport();
}

} // namespace
