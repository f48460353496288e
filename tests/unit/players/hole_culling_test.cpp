// Whether a golf hole is in the camera's view: its culling box is in metres with y up, so a
// hole on screen joins the draw lists and tells the compass it is seen, and one off screen
// neither, also with the camera scrolled and zoomed.
#include "players_fixture.hpp"

#include "shell/draw/view_state.hpp"
#include "shell/physics/cs.hpp"

#include <algorithm>

namespace players_test {
namespace {

// Membership is decided by address alone, so the entity itself is not read.
bool listed(DrawPass pass, const TB2Object* entity) {
    const std::vector<TB2Object*>& list = TB2Object::drawListOf(pass);
    return std::find(list.begin(), list.end(), entity) != list.end();
}

class HoleCulling : public PlayersTest {
  protected:
    void SetUp() override {
        PlayersTest::SetUp();
        // A scroll or zoom left by an earlier test would shift every case, so each test starts
        // from a default view. The viewport of 1024 by 768 is the one the table's positions are
        // chosen for.
        ViewState::current() = ViewState();
        TCS::SetViewportCulling(0, 0, 1024, 768);
    }
    void TearDown() override {
        // The draw lists are static and hold plain pointers, so they are emptied here and no entry
        // can outlive its hole into the next test.
        TB2Object::clearDrawList();
        ViewState::current() = ViewState();
        TCS::updateViewport();
        PlayersTest::TearDown();
    }
    // The camera as the entity passes see it: the origin at minus the scroll.
    static void camera(int scrollX, int scrollY, float zoom) {
        ViewState& view = ViewState::current();
        view.scrollX = scrollX;
        view.scrollY = scrollY;
        // Scrolling by (1500, 900) puts the origin at (-1500, -900), so a hole at (2000, 1200)
        // lands at (500, 300) on the screen at zoom 1.
        view.originX = static_cast<float>(-scrollX);
        view.originY = static_cast<float>(-scrollY);
        view.zoomScaleX = view.zoomScaleY = zoom;
    }
};

struct HoleView {
    const char* what;
    b2Vec2 positionPx;
    int scrollX, scrollY;
    // At 0.5 the window spans 2048 by 1536 level pixels, which takes in (1800, 1300). At 2.0 it
    // spans 512 by 384, which leaves out (900, 700).
    float zoom;
    bool seen;
};

TEST_F(HoleCulling, AHoleOnScreenIsDrawnAndSeenByTheCompassAndOneOffScreenIsNot) {
    const HoleView cases[] = {
        {"in the middle of the screen", {512, 400}, 0, 0, 1.0f, true},
        {"near the top-left corner", {40, 30}, 0, 0, 1.0f, true},
        {"near the bottom-right corner", {1000, 740}, 0, 0, 1.0f, true},
        {"its flag reaching in past the right edge", {1080, 400}, 0, 0, 1.0f, true},
        {"far to the right", {2000, 400}, 0, 0, 1.0f, false},
        {"far below", {512, 1500}, 0, 0, 1.0f, false},
        {"on the scrolled view", {2000, 1200}, 1500, 900, 1.0f, true},
        {"left of the scrolled view", {512, 1200}, 1500, 900, 1.0f, false},
        {"above the scrolled view", {2000, 400}, 1500, 900, 1.0f, false},
        {"its flag reaching down into the scrolled view", {2000, 850}, 1500, 900, 1.0f, true},
        {"inside the view zoomed out", {1800, 1300}, 0, 0, 0.5f, true},
        {"outside the view zoomed in", {900, 700}, 0, 0, 2.0f, false},
    };
    for (const HoleView& c : cases) {
        // The hole of the previous case must be gone first, or it would be culled along with this
        // one.
        TB2Object::removeAll();
        TB2Object::releaseRemoved();
        auto hole = TGolfHole::Create(nullptr, &c.positionPx);
        ASSERT_TRUE(hole) << c.what;
        camera(c.scrollX, c.scrollY, c.zoom);
        // With the lists emptied after the camera is set, whatever is found in them below was put
        // there by this one culling pass.
        TB2Object::clearDrawList();
        TB2Object::cullingBatchAll();
        EXPECT_EQ(listed(DrawPass::Before, hole.get()), c.seen) << c.what << ": the cup's back";
        EXPECT_EQ(listed(DrawPass::After, hole.get()), c.seen) << c.what << ": the cup's front and the flag";
        EXPECT_EQ(hole->cullingQuery(), c.seen) << c.what << ": what the compass is told";
    }
}

TEST_F(HoleCulling, AnInvisibleHoleIsDrawnOnlyInTheEditor) {
    const b2Vec2 at(512, 400);
    auto hole = TGolfHole::Create(nullptr, &at);
    ASSERT_TRUE(hole);
    hole->opacity.Set(0.0f);
    TB2Object::cullingBatchAll();
    EXPECT_FALSE(listed(DrawPass::Before, hole.get()));
    EXPECT_TRUE(hole->cullingQuery()) << "the compass asks where it is, not whether it shows";
    // Emptied again so that the entries found below come from the pass made with the editor on.
    TB2Object::clearDrawList();
    entityContext().levelEditorActive = true;
    TB2Object::cullingBatchAll();
    EXPECT_TRUE(listed(DrawPass::Before, hole.get()));
    EXPECT_TRUE(listed(DrawPass::After, hole.get()));
}

} // namespace
} // namespace players_test
