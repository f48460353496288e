/*
 * Exercises a tile layer built in memory, with no map file and no drawing. The tests follow a
 * cell's path: the repeat modes turn any column and row into a grid cell, the cell's code gives a
 * tile and a variant, and the variant gives mirroring and rotation. The later tests take a view
 * and check which cells are visited and where they land on screen. The helpers build the layers,
 * and Init has to run before a layer's grid is asked for anything.
 */
#include "shell/tiles/layer.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

namespace {

constexpr int kTileCount = 10;

// Each sequence is a flat list read in groups of three, a tile first and then how long it shows.
// The default of ten tiles makes cell codes easy to read, since the tens then select the variant.
std::shared_ptr<TTileSet> tileSet(int tileW = 32, int tileH = 32, int overlap = 0, int tileCount = kTileCount,
                                  std::vector<std::vector<int>> sequences = {}) {
    auto set = std::make_shared<TTileSet>();
    set->Init("tiles.png", tileW, tileH, overlap, tileCount, std::move(sequences));
    return set;
}

// A one-row layer holding `code` in its only cell.
TLayer oneCell(int code, std::shared_ptr<TTileSet> set) {
    TLayer layer;
    layer.Init(std::move(set), {{code}}, 1, 1, 0);
    return layer;
}

TEST(Layer, InitCutsAndPadsRowsToTheGrid) {
    TLayer layer;
    // Two rows are given for a grid of 4 x 3: the short one is padded with 0, the long one cut,
    // and the absent third row filled with 0. MapData can then be indexed by MapW and MapH without
    // looking at row lengths.
    layer.Init(tileSet(32, 16), {{1, 2}, {1, 2, 3, 4, 5, 6}}, 4, 3, 0);
    EXPECT_EQ(layer.MapW, 4);
    EXPECT_EQ(layer.MapH, 3);
    const std::vector<std::vector<int>> expected = {{1, 2, 0, 0}, {1, 2, 3, 4}, {0, 0, 0, 0}};
    EXPECT_EQ(layer.MapData, expected);
    EXPECT_EQ(layer.maxLevelW, 4 * 32);
    EXPECT_EQ(layer.maxLevelH, 3 * 16);
    EXPECT_TRUE(layer.Color.isDefault());
    EXPECT_EQ(layer.dynamic, 0);

    // Init runs again on the same layer: negative sizes count as 0, and the grid from the first
    // call must be gone.
    layer.Init(tileSet(), {{1}}, -3, -1, 0);
    EXPECT_EQ(layer.MapW, 0);
    EXPECT_EQ(layer.MapH, 0);
    EXPECT_TRUE(layer.MapData.empty());
}

TEST(Layer, InitResetsScrollShiftColourAndRepeat) {
    TLayer layer;
    // The fields checked below first get values other than their defaults, so the test passes only
    // if Init itself resets them.
    layer.ScrollTo(5, 6);
    layer.ShiftX = 7;
    layer.ShiftY = 8;
    layer.HorzRepPat = 1;
    layer.VertRepPat = 2;
    layer.Color.Set(1, 2, 3, 0.5f, 4);
    layer.Init(tileSet(), {}, 2, 2, 0);
    EXPECT_EQ(layer.ScrollX, 0);
    EXPECT_EQ(layer.ScrollY, 0);
    EXPECT_EQ(layer.ShiftX, 0);
    EXPECT_EQ(layer.ShiftY, 0);
    EXPECT_EQ(layer.HorzRepPat, 0);
    EXPECT_EQ(layer.VertRepPat, 0);
    EXPECT_TRUE(layer.Color.isDefault());
}

TEST(Layer, PhysicsLayerGetsWorldBoundsAroundTheLevel) {
    TLayer layer;
    layer.Init(tileSet(32, 32), {}, 20, 10, 1);
    EXPECT_EQ(layer.dynamic, 1);
    // The level is 20 x 32 = 640 pixels wide and 10 x 32 = 320 high. The bounds add 100 pixels on
    // every side and divide by 12. The y axis is flipped, so the level lies between -320 and 0 and
    // the lower bound is -420 / 12 = -35.
    EXPECT_FLOAT_EQ(layer.worldAABB.lowerBound.x, -100.0f / 12.0f);
    EXPECT_FLOAT_EQ(layer.worldAABB.lowerBound.y, -(320.0f + 100.0f) / 12.0f);
    EXPECT_FLOAT_EQ(layer.worldAABB.upperBound.x, (640.0f + 100.0f) / 12.0f);
    EXPECT_FLOAT_EQ(layer.worldAABB.upperBound.y, 100.0f / 12.0f);
}

struct CellCase {
    int code;
    int tile;
    int variant;
};

TEST(Layer, CellCodesGiveTileAndVariant) {
    // Sequence 1 shows tile 5 first, sequence 2 tile 7.
    const auto set = tileSet(32, 32, 0, kTileCount, {{5, 100, 1, 6, 100, 1}, {7, 50, 1, 0, 0, 0}});
    // A positive code gives tile (code - 1) % 10 + 1 and variant (code - 1) / 10, so 34 is tile 4,
    // variant 3. A negative code takes its sequence from the remainder and its variant from the
    // quotient: -32 is sequence 2, variant -3. A negative multiple of ten has no remainder and
    // shows the last tile, with the variant one lower than the quotient: -20 gives -3.
    const CellCase cases[] = {
        {0, 0, 0},
        {1, 1, 0},
        {kTileCount, kTileCount, 0},
        {kTileCount + 1, 1, 1},          // tile 1 mirrored horizontally
        {2 * kTileCount, kTileCount, 1}, // last tile mirrored horizontally
        {2 * kTileCount + 1, 1, 2},
        {3 * kTileCount + 4, 4, 3},
        {4 * kTileCount + 2, 2, 4},
        {5 * kTileCount + 2, 2, 5},
        {6 * kTileCount + 2, 2, 6},
        {7 * kTileCount + 2, 2, 7},
        {8 * kTileCount + 2, 2, 8}, // beyond the known variants: drawn plain
        {-1, 5, 0},
        {-2, 7, 0},
        {-3, 0, 0}, // no third sequence
        {-(kTileCount - 1), 0, 0},
        {-kTileCount - 1, 5, -1},
        {-3 * kTileCount - 2, 7, -3},
        {-kTileCount, kTileCount, -2}, // remainder 0: the last tile
        {-2 * kTileCount, kTileCount, -3},
    };
    for (const auto& c : cases) {
        const TLayer layer = oneCell(c.code, set);
        // 99 is no variant in the table, so it exposes a GetTile that leaves the variant unset,
        // for instance for the empty code 0.
        int variant = 99;
        EXPECT_EQ(layer.GetTile(0, 0, variant, 0), c.tile) << "code " << c.code;
        EXPECT_EQ(variant, c.variant) << "code " << c.code;
    }
}

TEST(Layer, FramesShownAreTheTilesItsCellsShowAtAnyTime) {
    // Sequence 1 plays tiles 5 and 6, sequence 2 tile 7 (its second entry lasts no time).
    const auto set = tileSet(32, 32, 0, kTileCount, {{5, 100, 1, 6, 100, 1}, {7, 50, 1, 0, 0, 0}});
    const std::vector<std::vector<int>> grids[] = {
        {{0}},
        {{1}},
        {{kTileCount}},
        {{2 * kTileCount + 3}},
        {{-1}},
        {{-2}},
        {{-3}},
        {{-(kTileCount - 1)}},
        {{-3 * kTileCount - 2}},
        {{-kTileCount}},
        {{-2 * kTileCount}},
        {{1, 2, 0, -1}, {kTileCount + 4, -kTileCount - 2, 4, 2}},
    };
    for (const auto& grid : grids) {
        // Sampling GetTile over time builds the expected marks without markFramesShown, which ties
        // the two ways of reading a cell together. Sequence 1 lasts 100 + 100, so times 0 to 390
        // cover two turns, and steps of 10 miss no entry.
        TLayer layer;
        layer.Init(set, grid, static_cast<int>(grid[0].size()), static_cast<int>(grid.size()), 0);
        std::vector<bool> marked;
        layer.markFramesShown(marked);
        // What the cells show over two turns of every sequence.
        std::vector<bool> shown(kTileCount);
        for (int y = 0; y < layer.MapH; ++y)
            for (int x = 0; x < layer.MapW; ++x)
                for (int t = 0; t < 400; t += 10) {
                    int variant = 0;
                    // Tiles count from 1 and marks from 0, hence tile - 1; tile 0 means nothing is
                    // shown and has no mark.
                    if (const int tile = layer.GetTile(x, y, variant, t); tile > 0) shown[tile - 1] = true;
                }
        // The marks may end at the highest tile shown, and vectors of different length are never
        // equal, so the list is padded with false first.
        marked.resize(kTileCount);
        EXPECT_EQ(marked, shown) << "first cell " << grid[0][0];
    }
    // Marks add up over layers; a layer without a tile set marks nothing.
    std::vector<bool> both;
    // Code 3 marks index 2, and code -2 plays tile 7 and marks index 6. The list therefore ends at
    // seven entries although the set has ten tiles.
    oneCell(3, set).markFramesShown(both);
    oneCell(-2, set).markFramesShown(both);
    TLayer bare;
    bare.markFramesShown(both);
    ASSERT_EQ(both.size(), 7u);
    EXPECT_EQ(both, (std::vector<bool>{false, false, true, false, false, false, true}));
}

TEST(Layer, AnimatedCellsFollowTheClock) {
    const TLayer layer = oneCell(-1, tileSet(32, 32, 0, kTileCount, {{5, 100, 1, 6, 100, 1}}));
    int variant = 0;
    // An entry lasting 100 holds from 0 to 99 and gives way at exactly 100. At 200 the sequence is
    // over and starts again with tile 5.
    EXPECT_EQ(layer.GetTile(0, 0, variant, 0), 5);
    EXPECT_EQ(layer.GetTile(0, 0, variant, 99), 5);
    EXPECT_EQ(layer.GetTile(0, 0, variant, 100), 6);
    EXPECT_EQ(layer.GetTile(0, 0, variant, 200), 5);
}

TEST(Layer, TileSetWithoutFramesShowsNothing) {
    // Codes are split by the tile count, so a count of 0 or less leaves nothing to split by. Even
    // code -1, which has a sequence to play, must then give tile 0 and variant 0.
    for (int count : {0, -4}) {
        const auto set = tileSet(32, 32, 0, count, {{5, 100, 1}});
        for (int code : {1, 5, 40, -1, -7}) {
            const TLayer layer = oneCell(code, set);
            int variant = 99;
            EXPECT_EQ(layer.GetTile(0, 0, variant, 0), 0) << "count " << count << " code " << code;
            EXPECT_EQ(variant, 0);
        }
    }
}

struct VariantCase {
    int variant;
    TileVariantDraw draw;
};

TEST(Layer, VariantsMapToMirrorsAndRotations) {
    // Variants 1 to 3 mirror, 4 to 7 turn by 90 or 270 degrees, with a horizontal mirror as well
    // in 5 and 6. Anything outside 0 to 7 is drawn plain, which includes the negative variants
    // that animated cells produce.
    const VariantCase cases[] = {
        {0, {false, false, 0}},  {1, {true, false, 0}},   {2, {false, true, 0}},   {3, {true, true, 0}},
        {4, {false, false, 90}}, {5, {true, false, 90}},  {6, {true, false, 270}}, {7, {false, false, 270}},
        {8, {false, false, 0}},  {-1, {false, false, 0}}, {-3, {false, false, 0}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(tileVariantDraw(c.variant), c.draw) << "variant " << c.variant;
}

struct RepeatCase {
    int mode;
    int column;
    int tile; // 0: nothing drawn
};

TEST(Layer, RepeatModesForColumnsOutsideTheGrid) {
    // Ten columns holding tiles 1 to 10, with a second row to show that rows are separate.
    TLayer layer;
    // The set has 100 tiles so that codes 11 to 20 stay tiles of their own; with ten tiles they
    // would be tiles 1 to 10 mirrored. An index running out of the first row would thus show up as
    // a tile above 10.
    layer.Init(tileSet(32, 32, 0, 100),
               {{1, 2, 3, 4, 5, 6, 7, 8, 9, 10}, {11, 12, 13, 14, 15, 16, 17, 18, 19, 20}}, 10, 2, 0);
    // Mode 1 wraps: column 25 becomes 5 and shows tile 6, and -11 becomes 9, where the plain C++
    // remainder would be -1. Mode 2 holds the nearest edge, so -50 shows tile 1 and 999 tile 10.
    // Other modes, such as 3 and -1, act like 0 and show nothing outside the grid.
    const RepeatCase cases[] = {
        {0, 0, 1},    {0, 9, 10}, {0, -1, 0},  {0, 10, 0}, {0, -100, 0}, {1, -1, 10}, {1, 10, 1},
        {1, -11, 10}, {1, 25, 6}, {1, -20, 1}, {2, -1, 1}, {2, -50, 1},  {2, 10, 10}, {2, 999, 10},
        {2, 4, 5},    {3, -1, 0}, {3, 10, 0},  {3, 5, 6},  {-1, -1, 0},  {-1, 10, 0},
    };
    for (const auto& c : cases) {
        layer.HorzRepPat = c.mode;
        int variant = 0;
        EXPECT_EQ(layer.GetTile(c.column, 0, variant, 0), c.tile)
            << "mode " << c.mode << " column " << c.column;
    }
}

TEST(Layer, RepeatModesForRowsAndTheOrderOfAxes) {
    TLayer layer;
    layer.Init(tileSet(32, 32, 0, 100), {{1, 2}, {3, 4}, {5, 6}}, 2, 3, 0);
    struct Case {
        int horz, vert, x, y;
        bool found;
        int cellX, cellY;
    };
    // Both axes have to succeed. Column -1 without repeat fails although row 1 is inside, and
    // column 3 wrapping to 1 does not help when row 3 has the unknown mode 7. With three rows,
    // wrapping takes row 4 to 1 and row -1 to 2.
    const Case cases[] = {
        {0, 0, 1, 2, true, 1, 2},   {0, 0, 1, 3, false, 0, 0}, {0, 1, 1, 3, true, 1, 0},
        {0, 1, 0, -1, true, 0, 2},  {0, 2, 1, -9, true, 1, 0}, {0, 2, 0, 40, true, 0, 2},
        {1, 1, -1, -1, true, 1, 2}, {2, 2, 7, 7, true, 1, 2},  {0, 1, -1, 1, false, 0, 0},
        {5, 1, 0, 4, true, 0, 1},   {1, 7, 3, 3, false, 0, 0},
    };
    for (const auto& c : cases) {
        layer.HorzRepPat = c.horz;
        layer.VertRepPat = c.vert;
        // FindPositionInMap writes the grid cell back into its arguments, so it gets copies; they
        // are compared only when a cell was found.
        int x = c.x, y = c.y;
        EXPECT_EQ(layer.FindPositionInMap(x, y), c.found) << c.horz << c.vert << ' ' << c.x << ',' << c.y;
        if (c.found) {
            EXPECT_EQ(x, c.cellX);
            EXPECT_EQ(y, c.cellY);
        }
    }
}

TEST(Layer, AnEmptyGridHasNoCellsInAnyMode) {
    TLayer layer;
    layer.Init(tileSet(), {}, 0, 0, 0);
    // Wrapping over a size of 0 would divide by zero and holding the edge would give index -1, so
    // an empty grid has to be turned down in the repeating modes too.
    for (int mode : {0, 1, 2}) {
        layer.HorzRepPat = layer.VertRepPat = mode;
        int x = 3, y = -2;
        EXPECT_FALSE(layer.FindPositionInMap(x, y)) << "mode " << mode;
        int variant = 0;
        EXPECT_EQ(layer.GetTile(-1, 5, variant, 0), 0);
    }
}

TEST(Layer, BoundMapValuesFollowTheRepeatRules) {
    TLayer layer;
    layer.Init(tileSet(), {{1, 1, 1}}, 3, 1, 0);
    EXPECT_EQ(layer.GetBound(0, 0), 0) << "no bound map";
    // Init leaves no bound map, so the test assigns one directly. Outside the grid the bound is 0
    // until the column wraps: with three columns, -1 becomes 2 and reads 127.
    layer.BoundMap = {{15, 0, 127}};
    EXPECT_EQ(layer.GetBound(0, 0), 15);
    EXPECT_EQ(layer.GetBound(2, 0), 127);
    EXPECT_EQ(layer.GetBound(-1, 0), 0);
    layer.HorzRepPat = 1;
    EXPECT_EQ(layer.GetBound(-1, 0), 127);
}

TEST(Layer, MapSizeOnScreenUsesThePitchAndZoom) {
    TLayer layer;
    layer.Init(tileSet(32, 24, 4), {}, 10, 5, 0);
    int w = 0, h = 0;
    // The pitch is the tile size less the overlap, 32 - 4 = 28 and 24 - 4 = 20. Zoom is applied
    // per axis: 280 x 0.5 = 140 and 100 x 2.5 = 250.
    layer.GetMapSize(w, h, 1.0f, 1.0f);
    EXPECT_EQ(w, 10 * 28);
    EXPECT_EQ(h, 5 * 20);
    layer.GetMapSize(w, h, 0.5f, 2.5f);
    EXPECT_EQ(w, 140);
    EXPECT_EQ(h, 250);
}

TEST(Layer, ParallaxScrollPerCamera) {
    TLayer layer;
    layer.Init(tileSet(), {}, 1, 1, 0);
    struct Case {
        float speed;
        int mainScroll, viewX, expected;
    };
    // The expected value is (mainScroll + viewX) x speed - viewX, cut towards zero. For speed 0.5,
    // scroll 100 and view 320 that is 420 x 0.5 - 320 = -110; for speed 0.25 and scroll -7, -1.75
    // becomes -1.
    const Case cases[] = {
        {1.0f, 100, 0, 100},    {0.5f, 100, 0, 50}, {0.5f, 100, 320, 210 - 320},
        {0.0f, 100, 320, -320}, {0.25f, -7, 0, -1}, {2.0f, 10, 5, 25},
    };
    for (const auto& c : cases) {
        layer.ScrollSpeedX = layer.ScrollSpeedY = c.speed;
        layer.scrollForCamera(c.mainScroll, c.mainScroll, c.viewX, c.viewX);
        EXPECT_EQ(layer.ScrollX, c.expected) << c.speed << ' ' << c.mainScroll << ' ' << c.viewX;
        EXPECT_EQ(layer.ScrollY, c.expected);
    }
}

// Collects the visited tiles at time 0, in the order the layer reports them.
std::vector<VisibleTile> visibleTiles(const TLayer& layer, const TileView& view) {
    std::vector<VisibleTile> tiles;
    layer.forEachVisibleTile(view, 0, [&](const VisibleTile& tile) { tiles.push_back(tile); });
    return tiles;
}

TLayer filledLayer(std::shared_ptr<TTileSet> set, int width, int height, int repeat) {
    TLayer layer;
    layer.Init(std::move(set), std::vector<std::vector<int>>(height, std::vector<int>(width, 1)), width,
               height, 0);
    layer.HorzRepPat = layer.VertRepPat = repeat;
    return layer;
}

TEST(Layer, VisibleCellsDependOnTheViewNotTheLevelSize) {
    struct Case {
        int tileW, tileH, overlap;
        float zoom;
        int scrollX, scrollY, shiftX, shiftY;
        TileView view;
    };
    // The zoom stands both in the case and in its view, and the two must agree because the
    // expected pitch is worked out from the case.
    const Case cases[] = {
        {32, 32, 0, 1.0f, 5000, 3000, 0, 0, {1.0f, 1.0f, 0, 0, 640, 480}},
        {32, 32, 0, 2.0f, 90000, 40000, 0, 0, {2.0f, 2.0f, 0, 0, 640, 480}},
        {32, 32, 4, 0.5f, 7777, 3333, 3, -5, {0.5f, 0.5f, 0, 0, 1024, 768}},
        {48, 16, 0, 1.0f, 12345, 5432, 0, 0, {1.0f, 1.0f, 320, 240, 320, 240}},
        {32, 32, 0, 0.125f, 1000, 500, 0, 0, {0.125f, 0.125f, 0, 0, 800, 600}},
    };
    for (const auto& c : cases) {
        const auto set = tileSet(c.tileW, c.tileH, c.overlap, 100);
        // The small layer wraps so every visible cell holds a tile, like the large one.
        TLayer small = filledLayer(set, 3, 2, 1);
        // The large layer does not repeat, so it must reach past every view here. The farthest
        // starts near column 90000 / 64 = 1406, well inside 2000 columns.
        TLayer large = filledLayer(set, 2000, 1000, 0);
        for (TLayer* layer : {&small, &large}) {
            layer->ScrollTo(c.scrollX, c.scrollY);
            layer->ShiftX = c.shiftX;
            layer->ShiftY = c.shiftY;
        }
        const VisibleGrid smallGrid = small.visibleGrid(c.view);
        const VisibleGrid largeGrid = large.visibleGrid(c.view);
        EXPECT_GT(largeGrid.columns, 0);
        EXPECT_EQ(smallGrid.columns, largeGrid.columns);
        EXPECT_EQ(smallGrid.rows, largeGrid.rows);
        const auto smallTiles = visibleTiles(small, c.view);
        const auto largeTiles = visibleTiles(large, c.view);
        EXPECT_EQ(smallTiles.size(), largeTiles.size());
        EXPECT_EQ(largeTiles.size(), static_cast<std::size_t>(largeGrid.columns) * largeGrid.rows);

        // The grid covers the view from one tile before its edges, and no more than one extra.
        const double pitchX = c.zoom * (c.tileW - c.overlap);
        const double pitchY = c.zoom * (c.tileH - c.overlap);
        EXPECT_LE(largeGrid.x0, 0.0);
        EXPECT_GT(largeGrid.x0, -2.0 * pitchX - 1e-6);
        // Together the two checks fix the column count: the grid reaches the right edge of the
        // view, yet its last column still starts before that edge.
        EXPECT_GE(largeGrid.x0 + largeGrid.columns * pitchX, c.view.viewW);
        EXPECT_LT(largeGrid.x0 + (largeGrid.columns - 1) * pitchX, c.view.viewW);
        EXPECT_GE(largeGrid.y0 + largeGrid.rows * pitchY, c.view.viewH);
        EXPECT_LT(largeGrid.y0 + (largeGrid.rows - 1) * pitchY, c.view.viewH);

        // Each column's left edge lies at c x pitch - (viewX + ScrollX + ShiftX x sx).
        for (const auto& tile : largeTiles) {
            // Zoom scales the shift but not the scroll: in the third case the offset is 7777 + 3 x
            // 0.5 = 7778.5.
            EXPECT_NEAR(tile.x, tile.column * pitchX - (c.view.viewX + c.scrollX + c.shiftX * c.zoom), 1e-2);
            EXPECT_NEAR(tile.y, tile.row * pitchY - (c.view.viewY + c.scrollY + c.shiftY * c.zoom), 1e-2);
            // The centre comes from the full tile size, not from the pitch, so an overlap does not
            // move it.
            EXPECT_NEAR(tile.centreX, tile.x + c.zoom * c.tileW / 2.0, 1e-3);
            EXPECT_NEAR(tile.centreY, tile.y + c.zoom * c.tileH / 2.0, 1e-3);
        }
    }
}

TEST(Layer, NothingOutsideANonRepeatingLayerIsVisited) {
    const auto set = tileSet(32, 32, 0, 100);
    TLayer layer = filledLayer(set, 4, 3, 0);
    // The negative scroll puts the layer's corner at 100, 50 in the view. Its 128 x 96 pixels fit
    // entirely inside, so all 4 x 3 = 12 cells are seen, with empty space on every side.
    layer.ScrollTo(-100, -50);
    const auto tiles = visibleTiles(layer, {1.0f, 1.0f, 0, 0, 640, 480});
    EXPECT_EQ(tiles.size(), 12u);
    for (const auto& tile : tiles) {
        EXPECT_GE(tile.column, 0);
        EXPECT_LT(tile.column, 4);
        EXPECT_GE(tile.row, 0);
        EXPECT_LT(tile.row, 3);
    }
}

TEST(Layer, ZeroOrNegativePitchDrawsNothing) {
    struct Case {
        int tileW, tileH, overlap;
        float zoom;
    };
    // One unusable axis is enough: 32 x 16 with overlap 16 has a pitch of 0 only vertically. NaN
    // is not caught by a test for zero or less, and infinity passes a test for more than zero, so
    // both need a check of their own.
    const Case cases[] = {
        {32, 32, 32, 1.0f},         {32, 32, 40, 1.0f},    {0, 0, 0, 1.0f},
        {32, 16, 16, 1.0f},         {32, 32, 0, 0.0f},     {32, 32, 0, -1.0f},
        {32, 32, 0, std::nanf("")}, {32, 32, 0, INFINITY},
    };
    for (const auto& c : cases) {
        // The layer wraps in both directions, so an empty result cannot come from the view missing
        // the grid.
        TLayer layer = filledLayer(tileSet(c.tileW, c.tileH, c.overlap, 100), 5, 5, 1);
        const TileView view{c.zoom, c.zoom, 0, 0, 640, 480};
        EXPECT_EQ(layer.visibleGrid(view).columns, 0);
        EXPECT_TRUE(visibleTiles(layer, view).empty());
    }
}

TEST(Layer, EmptyCellsAreNotDrawn) {
    TLayer layer;
    // Code 0 is an empty cell: the view covers all four cells, but only the one holding 3 is
    // reported.
    layer.Init(tileSet(32, 32, 0, 100), {{0, 3}, {0, 0}}, 2, 2, 0);
    const auto tiles = visibleTiles(layer, {1.0f, 1.0f, 0, 0, 640, 480});
    ASSERT_EQ(tiles.size(), 1u);
    EXPECT_EQ(tiles[0].column, 1);
    EXPECT_EQ(tiles[0].row, 0);
    EXPECT_EQ(tiles[0].tile, 3);
}

} // namespace
