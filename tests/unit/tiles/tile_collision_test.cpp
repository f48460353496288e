/*
 * Checks how a layer's bound map turns into static Box2D bodies. TileWorld sets up a layer with a
 * world, SetBoundMap stores the codes and builds the bodies, and built() reads them back as boxes
 * in level pixels for comparison. Box2D works in metres with y up while the expectations use
 * pixels with y down, so each reading is scaled by 12 and flipped. Expected lists follow creation
 * order, so a change in the order of building breaks them even when the shapes are right.
 */
#include "shell/tiles/tile_collision.hpp"

#include "shell/physics/body_owner.hpp"
#include "shell/physics/physics_world.hpp"
#include "shell/tiles/layer.hpp"

#include <box2d/b2_body.h>
#include <box2d/b2_circle_shape.h>
#include <box2d/b2_fixture.h>
#include <box2d/b2_world.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

namespace {

using namespace tile_collision;
using Rows = std::vector<std::vector<int>>;

constexpr float kPx = 12.0f; // pixels per metre

// What one built body is, in level pixels (y down).
struct Built {
    float left, top, right, bottom;
    std::uint16_t category;
    float friction;
};

// The tolerance is a hundredth of a pixel, because edges pass through metres as floats and do not
// come back exactly.
bool near(float a, float b) {
    return std::fabs(a - b) < 0.01f;
}

bool sameBox(const Built& a, const Built& b) {
    return near(a.left, b.left) && near(a.top, b.top) && near(a.right, b.right) && near(a.bottom, b.bottom) &&
           a.category == b.category && near(a.friction, b.friction);
}

// A main layer of `w` x `h` cells of 32 x 32 pixels with its own physics world.
struct TileWorld {
    TLayer layer;
    // Init gets no rows, only the size, and a last argument of 1 to make this the main layer. The
    // world must be added before SetBoundMap is called, since a layer without one stores the codes
    // but builds nothing.
    explicit TileWorld(int w = 4, int h = 4, int tile = 32, bool withWorld = true) {
        auto set = std::make_shared<TTileSet>();
        set->Init("tiles.png", tile, tile, 0, 10, {});
        layer.Init(set, {}, w, h, 1);
        if (withWorld)
            layer.world = std::make_shared<PhysicsWorld>(static_cast<float>(layer.maxLevelW),
                                                         static_cast<float>(layer.maxLevelH));
    }

    // Every body of the world but the level boundary, each with one fixture.
    std::vector<b2Body*> bodies() const {
        // The boundary body belongs to the world and not to the bound map, so it is left out and
        // the counts refer to tile bodies alone.
        std::vector<b2Body*> out;
        for (b2Body* b = layer.world->world().GetBodyList(); b; b = b->GetNext())
            if (b != layer.world->boundaryBody()) out.push_back(b);
        std::reverse(out.begin(), out.end()); // Box2D lists the newest body first
        return out;
    }

    // Also checks what holds for each tile body, whatever its code: it is static, has a single
    // fixture, does not bounce and has a mask that accepts every category. Only category and
    // friction vary, so they are returned for comparison.
    std::vector<Built> built() const {
        std::vector<Built> out;
        for (b2Body* body : bodies()) {
            EXPECT_EQ(body->GetType(), b2_staticBody);
            EXPECT_TRUE(BodyOwner::of(body).isWorldBoundary());
            const b2Fixture* f = body->GetFixtureList();
            EXPECT_NE(f, nullptr);
            if (!f) continue;
            EXPECT_EQ(f->GetNext(), nullptr);
            EXPECT_EQ(f->GetRestitution(), 0.0f);
            EXPECT_EQ(f->GetFilterData().maskBits, 0xFFFF);
            EXPECT_EQ(f->GetFilterData().groupIndex, 0);
            b2AABB box;
            f->GetShape()->ComputeAABB(&box, body->GetTransform(), 0);
            // Polygons carry a skin radius; take it off to read the shape's own extent.
            const float r = f->GetShape()->m_radius;
            // The flip swaps the vertical edges: Box2D's upper bound becomes the top and its lower
            // bound the bottom. For a strip with its top at level pixel 32, the physics edge lies
            // at -32 / 12, and negating and scaling gives 32 again.
            out.push_back({(box.lowerBound.x + r) * kPx, -(box.upperBound.y - r) * kPx,
                           (box.upperBound.x - r) * kPx, -(box.lowerBound.y + r) * kPx,
                           f->GetFilterData().categoryBits, f->GetFriction()});
        }
        return out;
    }

    // True when the level pixel (x, y) lies inside a built shape.
    bool solidAt(float x, float y) const {
        // The reverse of the conversion in built(): pixels are divided by 12 and y is negated. It
        // tests the shape itself, so it can tell a slanted strip from its bounding box.
        const b2Vec2 p(x / kPx, -y / kPx);
        for (b2Body* body : bodies())
            for (const b2Fixture* f = body->GetFixtureList(); f; f = f->GetNext())
                if (f->TestPoint(p)) return true;
        return false;
    }
};

struct CellCase {
    const char* name;
    int code;
    std::vector<Built> expected; // for the code in cell (1, 1) of 32-pixel tiles
};

TEST(TileCollision, EachShapeCodeOfOneCellBuildsItsBodies) {
    // Cell (1, 1) spans pixels 32 to 64 both ways. The bits are 1 top, 2 left, 4 bottom and 8
    // right, each giving a strip 2 pixels thick inside the cell, so 14 = 2 + 4 + 8 gives three
    // strips. Code 15 is a special case: one full box, not four strips. A cup adds two side strips
    // and a floor of category 0x40 with friction 1.
    const std::vector<CellCase> cases = {
        {"empty", 0, {}},
        {"top strip", 1, {{32, 32, 64, 34, 0x80, 0.5f}}},
        {"left strip", 2, {{32, 32, 34, 64, 0x80, 0.5f}}},
        {"bottom strip", 4, {{32, 62, 64, 64, 0x80, 0.5f}}},
        {"right strip", 8, {{62, 32, 64, 64, 0x80, 0.5f}}},
        {"top and left", 3, {{32, 32, 64, 34, 0x80, 0.5f}, {32, 32, 34, 64, 0x80, 0.5f}}},
        {"left, bottom and right strips",
         14,
         {{32, 32, 34, 64, 0x80, 0.5f}, {32, 62, 64, 64, 0x80, 0.5f}, {62, 32, 64, 64, 0x80, 0.5f}}},
        {"full cell", 15, {{32, 32, 64, 64, 0x80, 0.5f}}},
        {"unknown 16", 16, {}},
        {"unknown 200", 200, {}},
        {"negative strip code", -1, {}},
        {"cup alone",
         withCup(0),
         {{32, 32, 34, 64, 0x80, 0.5f}, {62, 32, 64, 64, 0x80, 0.5f}, {32, 62, 64, 64, 0x40, 1.0f}}},
        {"full cell with a cup",
         withCup(15),
         {{32, 32, 64, 64, 0x80, 0.5f},
          {32, 32, 34, 64, 0x80, 0.5f},
          {62, 32, 64, 64, 0x80, 0.5f},
          {32, 62, 64, 64, 0x40, 1.0f}}},
    };
    for (const CellCase& c : cases) {
        SCOPED_TRACE(c.name);
        TileWorld w;
        w.layer.SetBoundMap({{0, 0}, {0, c.code}});
        const std::vector<Built> got = w.built();
        // An ASSERT, because the loop below indexes both lists by the same number.
        ASSERT_EQ(got.size(), c.expected.size());
        for (std::size_t i = 0; i < got.size(); ++i)
            EXPECT_TRUE(sameBox(got[i], c.expected[i]))
                << i << ": " << got[i].left << "," << got[i].top << " " << got[i].right << ","
                << got[i].bottom << " cat " << got[i].category << " friction " << got[i].friction;
    }
}

TEST(TileCollision, StripsOfNeighboursWithTheSameBitMergeIntoRuns) {
    TileWorld w(5, 4);
    w.layer.SetBoundMap({
        {1, 1, 5, 0, 1}, // top run over three cells; the gap starts a new run; bottom on one cell
        {2, 0, 0, 0, 0}, // left run down two rows
        {2, 0, 0, 0, 8}, // right strip alone
        {0, 0, 0, 0, 0},
    });
    // Bodies come in the order in which their first cell is met, row by row. The top run covers
    // cells 0 to 2, 3 x 32 = 96 pixels. Cell 2 holds 5 = 1 + 4, so it joins that run and also
    // starts a bottom strip. The left run takes rows 1 and 2, from 32 to 96.
    const std::vector<Built> expected = {
        {0, 0, 96, 2, 0x80, 0.5f},    // top of cells 0-2 of row 0
        {64, 30, 96, 32, 0x80, 0.5f}, // bottom of cell 2
        {128, 0, 160, 2, 0x80, 0.5f}, // top of cell 4
        {0, 32, 2, 96, 0x80, 0.5f},   // left of rows 1-2
        {158, 64, 160, 96, 0x80, 0.5f},
    };
    const std::vector<Built> got = w.built();
    ASSERT_EQ(got.size(), expected.size());
    for (std::size_t i = 0; i < got.size(); ++i)
        EXPECT_TRUE(sameBox(got[i], expected[i]))
            << i << ": " << got[i].left << "," << got[i].top << " " << got[i].right << "," << got[i].bottom;
}

TEST(TileCollision, FullCellsAreOneBoxEachAndDoNotMerge) {
    TileWorld w;
    w.layer.SetBoundMap({{15, 15}});
    const std::vector<Built> got = w.built();
    ASSERT_EQ(got.size(), 2u);
    EXPECT_TRUE(sameBox(got[0], {0, 0, 32, 32, 0x80, 0.5f}));
    EXPECT_TRUE(sameBox(got[1], {32, 0, 64, 32, 0x80, 0.5f}));
}

TEST(TileCollision, FallingDiagonalRunsDownToTheRightThroughCellsOfTheSameCode) {
    for (const int code : {127, -127}) {
        SCOPED_TRACE(code);
        TileWorld w;
        w.layer.SetBoundMap({{code, 0, 0, 0}, {0, code, 0, 0}, {0, 0, code, 0}, {0, 0, 0, 0}});
        const std::vector<Built> got = w.built();
        ASSERT_EQ(got.size(), 1u);
        // Three cells give a diagonal from (0, 0) to (96, 96). The strip's lower face lies 2
        // pixels further down, which makes the box 98 high.
        EXPECT_TRUE(sameBox(got[0], {0, 0, 96, 98, 0x80, 0.5f}))
            << got[0].left << "," << got[0].top << " " << got[0].right << "," << got[0].bottom;
        // The upper face is the diagonal; the strip reaches 2 pixels under it.
        EXPECT_TRUE(w.solidAt(48.0f, 49.0f));
        EXPECT_TRUE(w.solidAt(90.0f, 91.0f));
        // At x = 48 the face is at y = 48 and the strip ends at 50, so 46 is above it and 51 below
        // it. The point (80, 16) is inside the bounding box but far from the strip, which rules
        // out a solid box.
        EXPECT_FALSE(w.solidAt(48.0f, 46.0f));
        EXPECT_FALSE(w.solidAt(48.0f, 51.0f));
        EXPECT_FALSE(w.solidAt(80.0f, 16.0f));
    }
}

TEST(TileCollision, RisingDiagonalRunsDownToTheLeftThroughCellsOfTheSameCode) {
    for (const int code : {128, -128}) {
        SCOPED_TRACE(code);
        TileWorld w;
        w.layer.SetBoundMap({{0, 0, code, 0}, {0, code, 0, 0}, {code, 0, 0, 0}, {0, 0, 0, 0}});
        const std::vector<Built> got = w.built();
        ASSERT_EQ(got.size(), 1u);
        EXPECT_TRUE(sameBox(got[0], {0, 0, 96, 98, 0x80, 0.5f}))
            << got[0].left << "," << got[0].top << " " << got[0].right << "," << got[0].bottom;
        // The face follows x + y = 96, so at x = 6 it lies at y = 90 and the point at 91 is 1
        // pixel inside. The single body has the same bounding box as the falling case, so only
        // these points tell the two directions apart.
        EXPECT_TRUE(w.solidAt(48.0f, 49.0f));
        EXPECT_TRUE(w.solidAt(6.0f, 91.0f));
        EXPECT_FALSE(w.solidAt(48.0f, 46.0f));
        EXPECT_FALSE(w.solidAt(16.0f, 16.0f));
    }
}

TEST(TileCollision, DiagonalsOfDifferentCodesOrDirectionsStayApart) {
    TileWorld w;
    // 127 then -127 below-right: different codes; 128 below-right of 128 is the wrong way.
    w.layer.SetBoundMap({{127, 0, 128, 0}, {0, -127, 0, 128}, {0, 0, 0, 0}, {0, 0, 0, 0}});
    // Four marked cells give four bodies, so no pair has merged. The sign of a code counts when
    // cells are joined, even though 127 and -127 build the same shape.
    EXPECT_EQ(w.built().size(), 4u);
}

TEST(TileCollision, CupCodeWorksWithEveryShapeCode) {
    for (int m = 0; m < 256; ++m) {
        EXPECT_EQ(shapeCode(withCup(m)), m);
        EXPECT_TRUE(hasCup(withCup(m))) << m;
    }
    // The cup range holds 256 codes. A plain 15 is outside it, and so are the values just before
    // withCup(0) and 256 after it. A code without a cup passes through shapeCode unchanged,
    // negative ones included.
    EXPECT_FALSE(hasCup(15));
    EXPECT_FALSE(hasCup(withCup(0) - 1));
    EXPECT_FALSE(hasCup(withCup(0) + 256));
    EXPECT_EQ(shapeCode(-127), -127);
}

TEST(TileCollision, MergedDiagonalCellsKeepTheirCups) {
    TileWorld w;
    const int code = withCup(127);
    w.layer.SetBoundMap({{code, 0}, {0, code}});
    const std::vector<Built> got = w.built();
    // The second cell is used up by the diagonal that starts in the first, yet it must still
    // produce its own cup. Index 0 is the diagonal, 1 to 3 are the first cup and 4 to 6 the
    // second, each ending with its floor.
    ASSERT_EQ(got.size(), 7u); // one diagonal, then a cup of three bodies per cell
    EXPECT_TRUE(sameBox(got[0], {0, 0, 64, 66, 0x80, 0.5f}));
    EXPECT_TRUE(sameBox(got[3], {0, 30, 32, 32, 0x40, 1.0f}));
    EXPECT_TRUE(sameBox(got[6], {32, 62, 64, 64, 0x40, 1.0f}));
}

TEST(TileCollision, BuildingLeavesTheBoundMapAsItWas) {
    TileWorld w(3, 2);
    // Row 0 merges into one run, so the builder has to remember which cells it has used. It must
    // not do so by clearing them in BoundMap, as GetBound reads the same map later.
    const Rows rows = {{1, 1, 1}, {127, 0, 0}};
    w.layer.SetBoundMap(rows);
    EXPECT_EQ(w.layer.BoundMap, rows);
    EXPECT_EQ(w.layer.GetBound(1, 0), 1);
}

TEST(TileCollision, BoundMapIsCutAndPaddedToTheLayer) {
    TileWorld w(3, 2);
    w.layer.SetBoundMap({{15, 15, 15, 15, 15}, {15}, {15, 15, 15}});
    const Rows expected = {{15, 15, 15}, {15, 0, 0}};
    EXPECT_EQ(w.layer.BoundMap, expected);
    // The first row is cut from five cells to three, the second keeps its one, and the third row
    // is dropped: 3 + 1 = 4 full boxes.
    EXPECT_EQ(w.built().size(), 4u);
}

TEST(TileCollision, ASecondBoundMapReplacesTheBodiesOfTheFirst) {
    TileWorld w;
    w.layer.SetBoundMap({{15, 15}});
    ASSERT_EQ(w.bodies().size(), 2u);
    w.layer.SetBoundMap({{0, 15}});
    const std::vector<Built> got = w.built();
    ASSERT_EQ(got.size(), 1u);
    EXPECT_TRUE(sameBox(got[0], {32, 0, 64, 32, 0x80, 0.5f}));
    // Building again by hand from the same map must also remove the earlier bodies first;
    // otherwise the box would be there twice.
    EXPECT_EQ(buildTileCollision(w.layer), 1);
    EXPECT_EQ(w.bodies().size(), 1u);
    EXPECT_EQ(w.layer.world->world().GetBodyCount(), 2); // with the level boundary
}

TEST(TileCollision, AnEmptyMapChangesNothing) {
    TileWorld w;
    w.layer.SetBoundMap({{15}});
    // An empty map is ignored and does not clear anything: the earlier codes and their body both
    // stay. Removing all bodies takes a map of zeros.
    w.layer.SetBoundMap({});
    EXPECT_EQ(w.layer.BoundMap, (Rows{{15, 0, 0, 0}, {0, 0, 0, 0}, {0, 0, 0, 0}, {0, 0, 0, 0}}));
    EXPECT_EQ(w.bodies().size(), 1u);
}

TEST(TileCollision, ALayerWithoutAWorldOrWithEmptyTilesBuildsNothing) {
    TileWorld noWorld(2, 2, 32, false);
    noWorld.layer.SetBoundMap({{15, 1}});
    // The codes are still stored and padded without a world; only the building step is skipped.
    EXPECT_EQ(noWorld.layer.BoundMap, (Rows{{15, 1}, {0, 0}}));
    EXPECT_EQ(buildTileCollision(noWorld.layer), 0);
    EXPECT_TRUE(noWorld.layer.boundBodies.bodies.empty());

    TileWorld zeroTiles(2, 2, 0);
    zeroTiles.layer.SetBoundMap({{15, 1}});
    EXPECT_EQ(zeroTiles.bodies().size(), 0u);
}

TEST(TileCollision, BodiesOfAWorldThatWentAreForgottenNotDestroyed) {
    TileWorld w;
    w.layer.SetBoundMap({{15}});
    // A Box2D world frees its bodies when it is destroyed, so the pointers the layer remembers now
    // lead nowhere. The next build must drop them without calling DestroyBody on them. The new
    // world has the level's size, 4 x 32 = 128 pixels.
    w.layer.world = std::make_shared<PhysicsWorld>(128.0f, 128.0f); // the old world is gone
    EXPECT_EQ(buildTileCollision(w.layer), 1);
    EXPECT_EQ(w.bodies().size(), 1u);
}

TEST(TileCollision, ABallComesToRestOnAStrip) {
    TileWorld w;
    w.layer.SetBoundMap({{0, 0, 0, 0}, {0, 0, 0, 0}, {1, 1, 1, 1}});
    b2BodyDef def;
    def.type = b2_dynamicBody;
    // The ball starts with its centre at y = 40 and a radius of 6, so its lower edge is at 46, 18
    // pixels above the strip's top at 64.
    def.position.Set(64.0f / kPx, -40.0f / kPx);
    b2Body* ball = w.layer.world->world().CreateBody(&def);
    b2CircleShape circle;
    circle.m_radius = 6.0f / kPx;
    ball->CreateFixture(&circle, 1.0f);
    w.layer.world->world().SetGravity(b2Vec2(0.0f, -10.0f));
    // The drop of 18 pixels is 1.5 metres and takes a little over half a second at gravity 10. The
    // 240 steps cover 4 seconds, which leaves ample time to settle. The half-pixel tolerance
    // allows for the small overlap Box2D keeps between touching shapes.
    for (int i = 0; i < 240; ++i)
        w.layer.world->world().Step(1.0f / 60.0f, 8, 3);
    // The strip's top is the top of row 2 (64 px): the ball rests with its centre 6 px above.
    EXPECT_NEAR(-ball->GetPosition().y * kPx, 58.0f, 0.5f);
}

} // namespace
