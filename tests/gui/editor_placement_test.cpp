// The level editor's object work on a real level: every kind of the list placed at the mouse
// (two-handle kinds by two snapped points), picking by point, dragging (held inside the level),
// turning by the guide, resizing with Control, cloning with Alt, deleting, the weak selection,
// and the vertices of terrain polygons (appended, inserted into the nearest side but never the
// closing one, picked within 8 pixels, deleted down to the polygon itself).
#include "editor_support.hpp"

#include "entities/object_kind.hpp"
#include "mechanisms/moving_block.hpp"
#include "platform/input/key_codes.hpp"
#include "props/ground_edges.hpp"
#include "props/simple_prop.hpp"
#include "props/super_sprite.hpp"
#include "shell/physics/geometry.hpp"

#include <cmath>

namespace {

using editor_test::EditorTest;
namespace key = platform::key;

// Fixture for tests that drive the open editor. Each one puts the mouse, buttons and keys in a
// state, then lets an editor tick or a direct call act on it. With the scroll at zero, screen and
// level coordinates are the same numbers.
class EditorPlacement : public EditorTest {
  protected:
    // The order matters: the panels are built when the editor first opens, so the tool bar can
    // only be found and hidden after openEditor().
    void SetUp() override {
        EditorTest::SetUp();
        openEditor();
        // The tool bar would take the clicks on its part of the screen (see the shell's tests).
        WindowRegistry::find("toolBarPanel")->hide();
    }
    // The snapper is global to the editor and one test installs a lambda holding a reference to
    // its local vector. Clearing it here keeps a later snap from writing into a vector that no
    // longer exists.
    void TearDown() override {
        setGridSnapper({});
        EditorTest::TearDown();
    }
    // The returned shared_ptr keeps the crate's memory alive after the level drops it, so tests
    // may still compare its address. A failed creation is reported but does not stop the caller.
    std::shared_ptr<TCube> crateAt(float x, float y) {
        const b2Vec2 at(x, y);
        auto crate = TCube::Create(nullptr, &at);
        EXPECT_TRUE(crate);
        return crate;
    }
    // Null both when nothing is selected and when the selection is another kind of entity. The
    // pointer is borrowed; the test does not own the polygon.
    static TGroundEdges* polygonSelected() { return dynamic_cast<TGroundEdges*>(TLevelEditor::selection()); }
};

// Chooses which position check applies to a placed kind. A kind placed by two handles that is
// missing here would be held to the exact click position instead of the midpoint.
bool isTwoHandleKind(int kind) {
    return kind == OTYPE_CHAIN || kind == OTYPE_TREADMILL || kind == OTYPE_FENCE ||
           kind == OTYPE_SPIKY_GROUND || kind == OTYPE_DESTRUCTIBLE_PLATFORM;
}

TEST_F(EditorPlacement, EveryKindOfTheListIsPlacedAtTheMouse) {
    auto* list = dynamic_cast<CEGUI::Listbox*>(WindowRegistry::find("lstboxObjectType"));
    ASSERT_NE(list, nullptr);
    // The loop below covers whatever the list holds, so the fixed count is what notices a kind
    // that was dropped or added.
    ASSERT_EQ(list->getItemCount(), 42u);
    // A scrolled view: the mouse's level point is the scroll plus the mouse.
    ViewState::current().scrollX = 1000;
    ViewState::current().scrollY = 600;
    for (std::size_t i = 0; i < list->getItemCount(); ++i) {
        const int kind = static_cast<int>(list->getListboxItemFromIndex(i)->getID());
        SCOPED_TRACE("kind " + std::to_string(kind));
        // Each kind starts from an emptied level, and the step lets the removal finish before the
        // next placement.
        TB2Object::removeAll();
        step();
        chooseKind(kind);
        mouseTo(400, 300);
        TB2Object* made = TLevelEditor::addSelectedObject();
        ASSERT_NE(made, nullptr);
        EXPECT_EQ(made->OType, kind);
        EXPECT_TRUE(TB2Object::isListed(made));
        if (!isTwoHandleKind(kind)) {
            // Scroll 1000 plus mouse 400 gives 1400, and 600 plus 300 gives 900.
            EXPECT_NEAR(made->Pos.Get().x, 1400.0f, 0.01f);
            EXPECT_NEAR(made->Pos.Get().y, 900.0f, 0.01f);
        } else {
            // Centred between its handles, 96 (64) pixels either side of the click.
            ASSERT_NE(made->GetBody(), nullptr);
            // The centre is in metres at 12 pixels each, so about 116.67 stands for 1400 pixels.
            // Handles at 1304 and 1496 have that same midpoint; the tolerance is one pixel.
            EXPECT_NEAR(made->center.x * 12.0f, 1400.0f, 1.0f);
        }
    }
}

TEST_F(EditorPlacement, NothingIsPlacedWithoutAKindAndAClickThenClearsTheSelection) {
    auto crate = crateAt(300, 200);
    TLevelEditor::setSelection(crate.get());
    // The object tool is taken by its button and no kind is chosen in the list, so the click has
    // nothing to create. The count stays at the one crate and only the selection changes.
    selectTool("btnObjectTool");
    clickAt(1, 500, 300);
    EXPECT_EQ(TB2Object::Count(), 1);
    EXPECT_EQ(TLevelEditor::selection(), nullptr);
}

TEST_F(EditorPlacement, TwoHandleKindsGetBothHandlesSnappedToTheGrid) {
    addTestWindow("AquaLook/Checkbox", "chkGrid");
    // Snapping is in force only while the grid box is ticked; an installed snapper alone is not
    // enough.
    dynamic_cast<CEGUI::ToggleButton*>(WindowRegistry::find("chkGrid"))->setSelected(true);
    std::vector<b2Vec2> snapped;
    setGridSnapper([&snapped](const b2Vec2& p, int) {
        // Rounds to the nearest multiple of 16 and records every result in call order. The click
        // (405, 301) becomes (400, 304), since 405 / 16 is about 25.3 and 301 / 16 about 18.8.
        const b2Vec2 q(std::round(p.x / 16.0f) * 16.0f, std::round(p.y / 16.0f) * 16.0f);
        snapped.push_back(q);
        return q;
    });
    chooseKind(OTYPE_FENCE);
    mouseTo(405, 301);
    ASSERT_NE(TLevelEditor::addSelectedObject(), nullptr);
    // An assertion rather than an expectation, because the next lines index the vector.
    ASSERT_EQ(snapped.size(), 3u) << "the click and each handle";
    EXPECT_EQ(snapped[1], b2Vec2(304, 304)) << "96 pixels left of the click, snapped";
    EXPECT_EQ(snapped[2], b2Vec2(496, 304));
}

TEST_F(EditorPlacement, PickingByPointSkipsUnselectableEntities) {
    auto crate = crateAt(300, 200);
    EXPECT_EQ(TLevelEditor::selectScreenObject(300, 200), crate.get());
    EXPECT_EQ(TLevelEditor::selectScreenObject(360, 200), nullptr) << "no shape there";
    crate->unSelectable = 1;
    EXPECT_EQ(TLevelEditor::selectScreenObject(300, 200), nullptr);
    crate->unSelectable = 0;
    // With the view scrolled the same screen point is another level point.
    ViewState::current().scrollX = 100;
    // Screen 200 plus scroll 100 is level 300, the crate's centre.
    EXPECT_EQ(TLevelEditor::selectScreenObject(200, 200), crate.get());

    // The selection tool's left click.
    ViewState::current().scrollX = 0;
    clickAt(1, 300, 200);
    EXPECT_EQ(TLevelEditor::selection(), crate.get());
    clickAt(1, 500, 400);
    EXPECT_EQ(TLevelEditor::selection(), nullptr) << "a click on empty space clears it";
    clickAt(3, 300, 200);
    EXPECT_EQ(TLevelEditor::selection(), crate.get()) << "the middle button selects as well";
}

TEST_F(EditorPlacement, ASelectionGoneFromTheLevelIsNeverReturned) {
    auto crate = crateAt(300, 200);
    TLevelEditor::setSelection(crate.get());
    EXPECT_EQ(TLevelEditor::selection(), crate.get());
    // Removal takes the crate off the level's list but leaves the stored pointer as it was.
    // selection() has to filter it out until Update() clears it.
    crate->Remove();
    EXPECT_EQ(TLevelEditor::selection(), nullptr);
    EXPECT_EQ(entityContext().selectedEntity, crate.get()) << "until the next tick";
    TLevelEditor::Update();
    EXPECT_EQ(entityContext().selectedEntity, nullptr);
}

TEST_F(EditorPlacement, ARightDragMovesTheSelectionInsideTheLevel) {
    auto crate = crateAt(300, 200);
    mouseTo(300, 200);
    // The button is pressed and not released, so the ticks that follow see one continuous drag:
    // the first grabs the crate, later ones move it.
    platform::mouse().press(2);
    TLevelEditor::Update();
    EXPECT_EQ(TLevelEditor::selection(), crate.get());
    EXPECT_EQ(TLevelEditor::cursorName(), "MouseMove");
    mouseTo(450, 320);
    TLevelEditor::Update();
    EXPECT_NEAR(crate->Pos.Get().x, 450.0f, 1e-3f);
    EXPECT_NEAR(crate->Pos.Get().y, 320.0f, 1e-3f);
    // Past the level's right edge (the level is 4000 pixels wide) it stops at the edge.
    ViewState::current().scrollX = 3900;
    // The mouse's level point is 3900 + 500 = 4400, which is cut back to 4000.
    mouseTo(500, 320);
    TLevelEditor::Update();
    EXPECT_NEAR(crate->Pos.Get().x, 4000.0f, 1e-3f);
    ViewState::current().scrollX = 0;
    platform::mouse().release(2);
    // The release takes effect only on a tick, which ends the drag and restores the tool's cursor.
    TLevelEditor::Update();
    EXPECT_EQ(TLevelEditor::pressPosition(), nullptr);
    EXPECT_EQ(TLevelEditor::cursorName(), "MouseInfos") << "the tool is back after the drag";

    b2Vec2 zoomed(-5, 99999);
    // Each axis is clamped on its own, to 0 at the low end and to the level's size at the high
    // end. The two calls together push both axes past both ends.
    TLevelEditor::lockPositionInBoundaries(zoomed);
    EXPECT_EQ(zoomed, b2Vec2(0, 2000));
    b2Vec2 level(5000, -1);
    TLevelEditor::lockPositionInScalledBoundaries(level);
    EXPECT_EQ(level, b2Vec2(4000, 0));
}

TEST_F(EditorPlacement, RotationFollowsTheMouseAroundTheCentre) {
    auto crate = crateAt(300, 200);
    struct Case {
        int x, y;
        float angle;
    };
    // The angle is zero with the mouse straight above the centre and falls by 90 for each quarter
    // turn clockwise on the screen: right, below, left.
    const Case cases[] = {{300, 100, 0.0f}, {400, 200, -90.0f}, {300, 300, -180.0f}, {200, 200, -270.0f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.x) + "," + std::to_string(c.y));
        TLevelEditor::rotateObject(crate.get(), c.x, c.y);
        EXPECT_NEAR(crate->angle.Get(), c.angle, 1e-3f);
    }

    // By the guide: the ring lies between 28 and 38 pixels from the centre.
    crate->rotate(0.0f);
    TLevelEditor::setSelection(crate.get());
    for (const auto& [distance, over] : {std::pair{27.0f, 0}, {33.0f, 1}, {39.0f, 0}}) {
        mouseTo(300 + static_cast<int>(distance), 200);
        EXPECT_EQ(TLevelEditor::isMouseOverRotationGuide(), over) << distance;
    }
    mouseTo(333, 200);
    // This tick runs before the press so that the hover over the ring is noticed first. The press
    // then starts a turn, not a move.
    TLevelEditor::Update();
    EXPECT_EQ(TLevelEditor::cursorName(), "MouseRotate");
    platform::mouse().press(2);
    TLevelEditor::Update();
    // The point is 33 pixels above the centre, angle 0; the next one is 33 pixels to its right,
    // angle -90.
    mouseTo(300, 167);
    TLevelEditor::Update();
    EXPECT_NEAR(crate->angle.Get(), 0.0f, 1e-3f);
    mouseTo(333, 200);
    TLevelEditor::Update();
    EXPECT_NEAR(crate->angle.Get(), -90.0f, 1e-3f);
    platform::mouse().release(2);
    // The mouse leaves the ring as well, since merely hovering over it would show the rotation
    // cursor again.
    mouseTo(500, 400);
    TLevelEditor::Update();
    EXPECT_EQ(TLevelEditor::cursorName(), "MouseInfos");

    // An entity that may not turn shows no guide, and the wheel leaves it alone.
    crate->unRotable = 1;
    mouseTo(333, 200);
    TLevelEditor::Update();
    EXPECT_EQ(TLevelEditor::cursorName(), "MouseInfos");
    // The notch comes before Control, and the first tick that sees the key throws it away. Control
    // then stays down, so later notches count.
    platform::mouse().scroll(1);
    press(key::LeftControl);
    TLevelEditor::Update();
    EXPECT_EQ(platform::mouseZ(), 0) << "the wheel turned before Control is discarded";
    platform::mouse().scroll(1);
    TLevelEditor::Update();
    EXPECT_NEAR(crate->angle.Get(), -90.0f, 1e-3f);
    crate->unRotable = 0;
    platform::mouse().scroll(1);
    TLevelEditor::Update();
    // From -90, one notch adds 90 and ends at 0.
    EXPECT_NEAR(crate->angle.Get(), 0.0f, 1e-3f) << "Control and the wheel: a quarter turn";
    EXPECT_EQ(platform::mouseZ(), 0) << "the wheel is taken";
}

TEST_F(EditorPlacement, ShiftAndTheWheelChangeADecorationsOrder) {
    const b2Vec2 at(300, 200);
    auto sprite = TSuperSprite::Create(nullptr, &at);
    ASSERT_TRUE(sprite);
    TLevelEditor::setSelection(sprite.get());
    const int order = sprite->zOrdering.Get();
    mouseTo(500, 400);
    // Three notches are turned before Shift goes down and are dropped; the two turned afterwards
    // raise the order by just one.
    platform::mouse().scroll(3);
    press(key::LeftShift);
    TLevelEditor::Update();
    EXPECT_EQ(sprite->zOrdering.Get(), order) << "the wheel turned before Shift is discarded";
    platform::mouse().scroll(2);
    TLevelEditor::Update();
    EXPECT_EQ(sprite->zOrdering.Get(), order + 1) << "one step per turn, whatever the notches";
    EXPECT_EQ(platform::mouseZ(), 0);
}

TEST_F(EditorPlacement, ControlTurnsAMoveIntoAResize) {
    const b2Vec2 at(300, 200);
    auto block = TPushBlock::Create(nullptr, &at);
    ASSERT_TRUE(block);
    const b2Vec2 before = block->size.Get();
    mouseTo(300, 200);
    platform::mouse().press(2);
    TLevelEditor::Update();
    ASSERT_EQ(TLevelEditor::selection(), block.get());
    press(key::RightControl);
    // This tick switches to resizing while the mouse is still at its starting point, so the later
    // growth is measured from there.
    TLevelEditor::Update();
    EXPECT_EQ(TLevelEditor::cursorName(), "MouseResize");
    // At 12 pixels a metre, the 24 and 12 pixels moved are 2 and 1 metres. The size grows by 4 for
    // each metre, hence 8 and 4.
    mouseTo(324, 212);
    TLevelEditor::Update();
    EXPECT_NEAR(block->size.Get().x, before.x + 8.0f, 1e-3f) << "2 metres right";
    EXPECT_NEAR(block->size.Get().y, before.y + 4.0f, 1e-3f) << "1 metre down";
    // Control let go: back to a move.
    release(key::RightControl);
    TLevelEditor::Update();
    EXPECT_EQ(TLevelEditor::cursorName(), "MouseMove");
    platform::mouse().release(2);
    TLevelEditor::Update();
    EXPECT_EQ(TLevelEditor::cursorName(), "MouseInfos");
}

TEST_F(EditorPlacement, AltAndARightClickCloneTheSelection) {
    auto crate = crateAt(300, 200);
    crate->angle.Set(30.0f);
    // Init() follows the new angle so that the crate is rebuilt with it before being cloned.
    crate->Init();
    TLevelEditor::setSelection(crate.get());
    press(key::LeftAlt);
    clickAt(2, 600, 400);
    release(key::LeftAlt);
    ASSERT_EQ(TB2Object::Count(), 2);
    TB2Object* clone = TLevelEditor::selection();
    ASSERT_NE(clone, nullptr);
    EXPECT_NE(clone, crate.get());
    EXPECT_EQ(clone->OType, OTYPE_CUBE);
    EXPECT_FLOAT_EQ(clone->angle.Get(), 30.0f);
    EXPECT_EQ(TLevelEditor::cursorName(), "MouseMove") << "ready to be dragged";
    // Without Alt the right click takes what lies under the mouse.
    platform::mouse().release(2);
    // The clone was left in a drag, so the release needs its own tick before the next right click
    // can count as a fresh one.
    TLevelEditor::Update();
    clickAt(2, 600, 400);
    EXPECT_EQ(TLevelEditor::selection(), nullptr);
}

TEST_F(EditorPlacement, DeleteRemovesTheSelection) {
    auto crate = crateAt(300, 200);
    clickAt(1, 300, 200);
    ASSERT_EQ(TLevelEditor::selection(), crate.get());
    press(key::Delete);
    TLevelEditor::Update();
    EXPECT_EQ(TLevelEditor::selection(), nullptr);
    // Deletion has two stages: the crate is off the list at once, but the count drops to zero only
    // after a step.
    EXPECT_FALSE(TB2Object::isListed(crate.get()));
    step();
    EXPECT_EQ(TB2Object::Count(), 0);
}

TEST_F(EditorPlacement, PolygonVerticesAreAddedAndInserted) {
    selectTool("btnPolyTool");
    clickAt(1, 400, 300);
    TGroundEdges* polygon = polygonSelected();
    ASSERT_NE(polygon, nullptr);
    ASSERT_EQ(polygon->edgesList.size(), 1u);
    // With one vertex, Control inserts after it.
    press(key::LeftControl);
    clickAt(1, 500, 300);
    release(key::LeftControl);
    clickAt(1, 500, 400);
    ASSERT_EQ(polygon->edgesList.size(), 3u);
    EXPECT_EQ(*polygon->edgesList[1], b2Vec2(500, 300));
    EXPECT_EQ(*polygon->edgesList[2], b2Vec2(500, 400));
    EXPECT_EQ(polygon->selectedEdge, nullptr) << "the edit is over";

    // A (400,300), B (500,300), C (500,400): a point right beside the closing side C-A goes into
    // the nearest of A-B and B-C, never between C and A.
    struct Case {
        b2Vec2 point;
        std::size_t index;
    };
    // (440, 345) is 45 pixels from A-B and 60 from B-C, so it goes in at index 1. (490, 360) is 60
    // from A-B and 10 from B-C, so index 2. The first point is under 4 pixels from C-A, which must
    // still lose.
    const Case cases[] = {{{440, 345}, 1}, {{490, 360}, 2}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.point.x) + "," + std::to_string(c.point.y));
        press(key::RightControl);
        clickAt(1, static_cast<int>(c.point.x), static_cast<int>(c.point.y));
        release(key::RightControl);
        ASSERT_EQ(polygonSelected(), polygon);
        ASSERT_GT(polygon->edgesList.size(), c.index);
        EXPECT_EQ(*polygon->edgesList[c.index], c.point);
        EXPECT_EQ(*polygon->edgesList.front(), b2Vec2(400, 300));
        // Takes the inserted vertex out again so that the next case starts from the same triangle.
        polygon->edgesList.erase(polygon->edgesList.begin() + static_cast<std::ptrdiff_t>(c.index));
    }
    // Without Control the point goes at the end.
    clickAt(1, 450, 450);
    EXPECT_EQ(*polygon->edgesList.back(), b2Vec2(450, 450));
}

TEST_F(EditorPlacement, PolygonVerticesArePickedWithinEightPixels) {
    const b2Vec2 first(400, 300);
    auto polygon = TGroundEdges::Create(nullptr, &first);
    ASSERT_TRUE(polygon);
    polygon->edgesList.push_back(std::make_shared<b2Vec2>(500, 300));
    polygon->Init();
    struct Case {
        int x, y;
        bool found;
    };
    // The limit is inclusive and circular: 8 pixels sideways or up is found, 9 is not. (406, 306)
    // is within 8 on each axis but about 8.5 away from the first vertex, so it is missed.
    const Case cases[] = {{508, 300, true}, {509, 300, false}, {500, 292, true}, {406, 306, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.x) + "," + std::to_string(c.y));
        EXPECT_EQ(TLevelEditor::searchNearestGroundEdges(c.x, c.y) != nullptr, c.found);
    }
    ASSERT_EQ(TLevelEditor::searchNearestGroundEdges(505, 303), polygon.get());
    // The search does more than answer: it also marks the vertex it found on the polygon, about
    // 5.8 pixels from the point here.
    EXPECT_EQ(polygon->selectedEdge, polygon->edgesList[1]);

    // The polygon tool's right drag moves that vertex, held inside the level.
    selectTool("btnPolyTool");
    mouseTo(505, 303);
    platform::mouse().press(2);
    TLevelEditor::Update();
    EXPECT_EQ(TLevelEditor::selection(), polygon.get());
    TLevelEditor::Update();
    mouseTo(520, 350);
    TLevelEditor::Update();
    // The vertex was grabbed 5 and 3 pixels off its centre, yet it lands exactly on the mouse; the
    // grab offset is not kept.
    EXPECT_NEAR(polygon->edgesList[1]->x, 520.0f, 1e-3f);
    EXPECT_NEAR(polygon->edgesList[1]->y, 350.0f, 1e-3f);
    platform::mouse().release(2);
    TLevelEditor::Update();
    EXPECT_EQ(polygon->selectedEdge, nullptr);
    EXPECT_EQ(TLevelEditor::cursorName(), "MousePoly");
}

TEST_F(EditorPlacement, DeletingTheLastVertexDeletesThePolygon) {
    selectTool("btnPolyTool");
    clickAt(1, 400, 300);
    clickAt(1, 500, 300);
    TGroundEdges* polygon = polygonSelected();
    ASSERT_NE(polygon, nullptr);
    ASSERT_EQ(polygon->edgesList.size(), 2u);
    // About 3.6 pixels from the second vertex, so Delete takes that vertex and leaves the polygon
    // selected.
    mouseTo(503, 302);
    press(key::Delete);
    TLevelEditor::Update();
    release(key::Delete);
    ASSERT_EQ(polygonSelected(), polygon);
    ASSERT_EQ(polygon->edgesList.size(), 1u);
    EXPECT_EQ(*polygon->edgesList[0], b2Vec2(400, 300));
    // Delete away from every vertex: nothing found, nothing selected.
    mouseTo(600, 400);
    press(key::Delete);
    TLevelEditor::Update();
    release(key::Delete);
    EXPECT_EQ(polygon->edgesList.size(), 1u);
    EXPECT_EQ(TLevelEditor::selection(), nullptr);
    // The miss above cleared the selection, so the polygon is selected again before its last
    // vertex is deleted.
    TLevelEditor::setSelection(polygon);
    mouseTo(400, 300);
    press(key::Delete);
    TLevelEditor::Update();
    EXPECT_EQ(TLevelEditor::selection(), nullptr);
    // The test holds no ownership of the polygon, so from here the pointer serves only as an
    // address to look up.
    EXPECT_FALSE(TB2Object::isListed(polygon));
}

} // namespace
