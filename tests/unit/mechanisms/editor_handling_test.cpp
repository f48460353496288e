// What the level editor does to the mechanisms: moving a rectangular one keeps its size inside
// the level with its own minimum side (16 pixels for blocks, 4 for one-sided platforms),
// (the properties' own limits come first), resizing grows it by four times the drag, and a treadmill is
// dragged by its centre or either end point and never rotated.
#include "mechanisms/moving_block.hpp"
#include "mechanisms/one_side_platform.hpp"
#include "mechanisms/sticky_block.hpp"
#include "mechanisms/treadmill.hpp"

#include "support/entity_world.hpp"

#include <functional>
#include <string>
#include <vector>

namespace {

using entity_world::EntityWorldTest;

class EditorHandlingTest : public EntityWorldTest {};

TEST_F(EditorHandlingTest, MovingKeepsTheSizeInsideTheLevel) {
    struct Case {
        std::string what;
        std::function<std::shared_ptr<TB2Object>(const b2Vec2&, const b2Vec2&)> make;
        b2Vec2 size;
        b2Vec2 movedTo; // pixels
        b2Vec2 sizeAfter;
    };
    const auto kill = [](const b2Vec2& at, const b2Vec2& size) -> std::shared_ptr<TB2Object> {
        return TKillBlock::Create(nullptr, &at, &size);
    };
    const auto sticky = [](const b2Vec2& at, const b2Vec2& size) -> std::shared_ptr<TB2Object> {
        return TStickyBlock::Create(nullptr, &at, &size);
    };
    const auto oneSide = [](const b2Vec2& at, const b2Vec2& size) -> std::shared_ptr<TB2Object> {
        return TOneSidePlatform::Create(nullptr, &at, &size);
    };
    // Half the size may not exceed the distance to the edge. At x = 30 the width is cut to 60; at
    // x = 2 it would be 4, but the size property stops at 31.8. At y = 560 a height of 80 still
    // just fits, while at 585 it falls to the same minimum. The platform at x = 1 would get 2 and
    // is kept at 4.
    const std::vector<Case> cases{
        {"block in the open", kill, {100, 80}, {600, 300}, {100, 80}},
        {"block near the left edge", kill, {100, 80}, {30, 300}, {60, 80}},
        {"block at the very edge keeps its smallest size", kill, {100, 80}, {2, 300}, {31.8f, 80}},
        {"sticky block near the bottom", sticky, {100, 80}, {600, 585}, {100, 31.8f}},
        {"sticky block a little higher", sticky, {100, 80}, {600, 560}, {100, 80}},
        {"platform at the edge keeps 4 pixels", oneSide, {128, 4}, {1, 300}, {4, 4}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto entity = c.make({600, 300}, c.size);
        ASSERT_TRUE(entity);
        // The editor passes world coordinates, so pixels are divided by 12 and y is negated. `Pos`
        // is still in pixels, and both it and the body must follow the move.
        entity->moveObject(b2Vec2(c.movedTo.x / 12.0f, -c.movedTo.y / 12.0f));
        EXPECT_NEAR(entity->Pos.Get().x, c.movedTo.x, 1e-3f);
        EXPECT_NEAR(entity->GetBody()->GetPosition().x * 12.0f, c.movedTo.x, 1e-3f);
        // The entity is known here only by its base type, which has no common size member to read,
        // so the size is looked up among its properties by type.
        const T_Size* size = nullptr;
        for (const TOI* property : entity->properties())
            if (const auto* found = dynamic_cast<const T_Size*>(property)) size = found;
        ASSERT_TRUE(size);
        EXPECT_NEAR(size->Get().x, c.sizeAfter.x, 1e-3f);
        EXPECT_NEAR(size->Get().y, c.sizeAfter.y, 1e-3f);
        TB2Object::removeAll();
        step();
    }
}

TEST_F(EditorHandlingTest, ResizingGrowsByFourTimesTheDrag) {
    const b2Vec2 at(600, 300);
    const b2Vec2 size(64, 64);
    auto block = TPushBlock::Create(nullptr, &at, &size);
    // 64 + 4 * 2 = 72 and 64 + 4 * 1 = 68. The second drag would give 72 - 400 = -328, which the
    // property raises to its minimum.
    block->Resize(b2Vec2(2.0f, 1.0f));
    EXPECT_FLOAT_EQ(block->size.Get().x, 72.0f);
    EXPECT_FLOAT_EQ(block->size.Get().y, 68.0f);
    block->Resize(b2Vec2(-100.0f, 0.0f));
    EXPECT_FLOAT_EQ(block->size.Get().x, 31.8f) << "down to the property's minimum";
}

TEST_F(EditorHandlingTest, TreadmillHandles) {
    const b2Vec2 start(200, 400);
    const b2Vec2 end(500, 400);
    struct Case {
        std::string what;
        b2Vec2 grab; // pixels
        b2Vec2 dragTo;
        int handle;
        b2Vec2 startAfter;
        b2Vec2 endAfter;
    };
    // The treadmill's centre lies at (350, 400). Three of the grabs are 5 pixels off their handle
    // and still catch it; the last is 100 pixels above the belt and catches nothing, so the drag
    // leaves both points alone.
    const std::vector<Case> cases{
        {"centre", {355, 400}, {355, 300}, 1, {200, 300}, {500, 300}},
        {"start point", {205, 400}, {150, 350}, 2, {150, 350}, {500, 400}},
        {"end point", {500, 395}, {520, 420}, 3, {200, 400}, {520, 420}},
        {"nothing near", {300, 300}, {300, 250}, 0, {200, 400}, {500, 400}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto t = TTreadMill::Create(nullptr, &start, &end);
        // The first call only picks the handle under the pointer and the second drags it. The
        // choice is kept in `selectedHandle` between calls, which is why every case starts with a
        // new treadmill.
        t->moveObject(b2Vec2(c.grab.x / 12.0f, -c.grab.y / 12.0f));
        EXPECT_EQ(t->selectedHandle, c.handle);
        t->moveObject(b2Vec2(c.dragTo.x / 12.0f, -c.dragTo.y / 12.0f));
        // Dragging the centre puts it exactly under the pointer: 355 minus half the length, 150,
        // gives a start at 205, not 200. A dragged end point lands on the pointer too, while the
        // opposite point stays where it was.
        if (c.handle == 1) {
            // The grab point is 5 pixels right of the centre: the points follow the pointer.
            EXPECT_NEAR(t->Pos.GetStart().x, c.startAfter.x + 5.0f, 1e-3f);
            EXPECT_NEAR(t->Pos.GetStart().y, c.startAfter.y, 1e-3f);
        } else {
            EXPECT_NEAR(t->Pos.GetStart().x, c.startAfter.x, 1e-3f);
            EXPECT_NEAR(t->Pos.GetStart().y, c.startAfter.y, 1e-3f);
            EXPECT_NEAR(t->Pos.GetEnd().x, c.endAfter.x, 1e-3f);
            EXPECT_NEAR(t->Pos.GetEnd().y, c.endAfter.y, 1e-3f);
        }
        t->rotate(45.0f);
        EXPECT_FLOAT_EQ(t->angle.Get(), 0.0f) << "turned only through its points";
        TB2Object::removeAll();
        step();
    }
}

} // namespace
