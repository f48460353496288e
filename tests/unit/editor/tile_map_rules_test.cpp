/*
 * Exercises the tile map editor's arithmetic without a window: how a cell's number combines a tile
 * with a variant, how positions snap, how layers resize and are looked up, and how grid pictures
 * are drawn. Painting and picking are checked as opposites of each other, and the grid codes pair
 * up with the grid frames. The last tests run the reset, which writes working copies, loads from
 * them and then deletes them, with callbacks standing in for the writer and the loader. Most tests
 * also pin what zero, negative or oversized input gives.
 */
#include "editor/tile_map_rules.hpp"

#include "platform/file_limits.hpp"
#include "platform/gfx/pixmap.hpp"
#include "shell/tiles/layer.hpp"
#include "shell/tiles/map_file.hpp"
#include "support/temp_folder.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <memory>
#include <set>

namespace {

using namespace tile_map_rules;
using Rows = std::vector<std::vector<int>>;

// Number of tiles in the set, and so the distance between two variants of one tile: tile 5 is 5,
// 773, 1541 and so on.
constexpr int kSheet = 768;

struct PaintCase {
    int selected;
    int variant;
    int written;
};

// The code is the selection plus variant * 768, or minus it for a negative selection, so the sign
// survives: -1 with variant 3 becomes -1 - 2304 = -2305. Zero and selections beyond 768 in either
// direction are returned unchanged.
TEST(TileMapCodes, PaintingAddsTheVariantAwayFromZero) {
    const std::vector<PaintCase> cases = {
        {5, 1, 773},                 // S: tile 5 mirrored horizontally
        {5, 0, 5},                   // no key: the plain tile
        {5, 7, 5 + 7 * kSheet},      // J
        {-1, 3, -1 - 3 * kSheet},    // D on sequence 1
        {-4, 2, -4 - 2 * kSheet},    // Q or A on sequence 4
        {kSheet, 1, 2 * kSheet},     // the last tile still takes a variant
        {0, 5, 0},                   // the eraser stays 0
        {kSheet + 1, 1, kSheet + 1}, // a code beyond the set is written as it is
        {-(kSheet + 1), 1, -(kSheet + 1)},
    };
    for (const PaintCase& c : cases)
        EXPECT_EQ(paintCode(c.selected, c.variant, kSheet), c.written)
            << c.selected << " variant " << c.variant;
    EXPECT_EQ(paintCode(5, 1, 0), 5) << "a set without frames takes no variant";
}

// Picking takes the remainder by 768, which keeps the sign in C++: 773 gives 5 and -2305 gives -1.
// A remainder of zero on a filled cell stands for the last tile, so 1536 picks 768 and not the
// eraser's 0.
TEST(TileMapCodes, PickingGivesThePlainTileOrSequence) {
    const std::vector<std::pair<int, int>> cases = {
        {773, 5},
        {5, 5},
        {0, 0},
        {-2305, -1},
        {-1, -1},
        {2 * kSheet, kSheet},
        {kSheet, kSheet},
        {8 * kSheet, kSheet},
        {-2 * kSheet, kSheet},
    };
    for (const auto& [cell, picked] : cases)
        EXPECT_EQ(pickCode(cell, kSheet), picked) << cell;
    EXPECT_EQ(pickCode(773, 0), 773) << "a set without frames divides by nothing";
    // Every painted code picks back to what was selected.
    for (const int selected : {1, 5, 768, -1, -3})
        for (int variant = 0; variant < 8; ++variant)
            EXPECT_EQ(pickCode(paintCode(selected, variant, kSheet), kSheet), selected);
}

TEST(TileMapCodes, TheLastHeldVariantKeyWins) {
    // Replaces the keyboard with a set of keys. The set has no order of pressing, so "last" means
    // the later key in the function's own order: S with D gives 3, and J with S gives 7.
    const auto held = [](std::set<int> keys) {
        return variantFromKeys([keys](int key) { return keys.count(key) > 0; });
    };
    EXPECT_EQ(held({}), 0);
    EXPECT_EQ(held({'S'}), 1);
    EXPECT_EQ(held({'Q'}), 2);
    EXPECT_EQ(held({'A'}), 2);
    EXPECT_EQ(held({'D'}), 3);
    EXPECT_EQ(held({'F'}), 4);
    EXPECT_EQ(held({'G'}), 5);
    EXPECT_EQ(held({'H'}), 6);
    EXPECT_EQ(held({'J'}), 7);
    EXPECT_EQ(held({'J', 'S'}), 7);
    EXPECT_EQ(held({'S', 'D'}), 3);
    EXPECT_EQ(held({'X'}), 0);
}

struct SnapCase {
    float v;
    int grid;
    float zoom;
    float snapped;
};

// The step is half a tile times the zoom, and a position moves up only when it is more than half a
// step past the lower line. On 32-pixel tiles the step is 16: 40 is exactly 8 past 32 and stays at
// 32, while 41 goes to 48. Zoom 2 doubles both numbers, so 45 is 13 past 32, under the limit of
// 16, and falls back. Negative positions mirror this: -20 goes to -16.
TEST(TileMapSnap, PositionsSnapToTheNearestHalfTile) {
    const std::vector<SnapCase> cases = {
        {45.0f, 32, 1.0f, 48.0f},
        {40.0f, 32, 1.0f, 32.0f},
        {41.0f, 32, 1.0f, 48.0f},
        {32.0f, 32, 1.0f, 32.0f},
        {0.0f, 32, 1.0f, 0.0f},
        {7.0f, 32, 1.0f, 0.0f},
        {9.0f, 32, 1.0f, 16.0f},
        {-5.0f, 32, 1.0f, 0.0f},
        {-20.0f, 32, 1.0f, -16.0f},
        // Zoomed: the steps grow with the zoom scale.
        {45.0f, 32, 2.0f, 32.0f},
        {49.0f, 32, 2.0f, 64.0f},
        {45.0f, 32, 0.5f, 48.0f},
        // 64-pixel tiles: steps of 32, a quarter of 16.
        {80.0f, 64, 1.0f, 64.0f},
        {81.0f, 64, 1.0f, 96.0f},
        // The smallest grid that still snaps: steps of 1, a quarter of 0.
        {45.5f, 2, 1.0f, 46.0f},
        {45.0f, 2, 1.0f, 45.0f},
        // Grids of 1 or less have no half step: nothing snaps, nothing becomes NaN.
        {45.3f, 1, 1.0f, 45.3f},
        {45.3f, 0, 1.0f, 45.3f},
        {45.3f, -32, 1.0f, 45.3f},
        {45.3f, 32, 0.0f, 45.3f},
    };
    for (const SnapCase& c : cases) {
        const float got = snapAxis(c.v, c.grid, c.zoom);
        EXPECT_FALSE(std::isnan(got));
        EXPECT_FLOAT_EQ(got, c.snapped) << c.v << " on " << c.grid << " zoom " << c.zoom;
    }
}

// Zero is the answer for a refused side, so callers can tell it from a usable one, which is at
// least 1.
TEST(TileMapSnap, TileSidesBelowOneAreRefusedAndLargeOnesCapped) {
    EXPECT_EQ(tileSide(0), 0);
    EXPECT_EQ(tileSide(-4), 0);
    EXPECT_EQ(tileSide(1), 1);
    EXPECT_EQ(tileSide(32), 32);
    EXPECT_EQ(tileSide(1 << 20), file_limits::kMaxTileSide);
}

// Builds a layer over a small tile set. The default tile is wider than it is high, so a mix-up of
// the two sides shows in the results.
TLayer layerOf(const Rows& rows, int w, int h, int tileW = 32, int tileH = 16) {
    auto set = std::make_shared<TTileSet>();
    set->Init("tiles.png", tileW, tileH, 0, 10, {});
    TLayer layer;
    layer.Init(set, rows, w, h, 0);
    return layer;
}

// Cells keep their row and column counted from the top left; growth adds zeros on the right and
// below, and shrinking cuts there. The pixel extents follow as cells times tile side.
TEST(TileMapResize, KeptCellsKeepTheirCodesAndNewCellsAreEmpty) {
    TLayer layer = layerOf({{1, 2, 3}, {4, 5, 6}}, 3, 2);
    ASSERT_TRUE(resizeCells(layer, 4, 3, 32, 16));
    EXPECT_EQ(layer.MapData, (Rows{{1, 2, 3, 0}, {4, 5, 6, 0}, {0, 0, 0, 0}}));
    EXPECT_EQ(layer.MapW, 4);
    EXPECT_EQ(layer.MapH, 3);
    EXPECT_EQ(layer.maxLevelW, 4 * 32);
    EXPECT_EQ(layer.maxLevelH, 3 * 16);

    ASSERT_TRUE(resizeCells(layer, 2, 1, 64, 64));
    EXPECT_EQ(layer.MapData, (Rows{{1, 2}}));
    EXPECT_EQ(layer.maxLevelW, 2 * 64);
    EXPECT_EQ(layer.maxLevelH, 64);

    // Only the cell counts are compared: they are still 2 by 1, so the new tile side of 32 is not
    // taken over and the extent stays 128.
    EXPECT_FALSE(resizeCells(layer, 2, 1, 32, 32)) << "the same size changes nothing";
    EXPECT_EQ(layer.maxLevelW, 2 * 64);
}

// A refused size leaves the layer untouched. For a huge one the width is capped first, and the
// height then gets what the limit on total cells leaves for that width.
TEST(TileMapResize, SizesBelowOneAreRefusedAndLargeOnesCapped) {
    TLayer layer = layerOf({{7}}, 1, 1);
    EXPECT_FALSE(resizeCells(layer, 0, 5, 32, 32));
    EXPECT_FALSE(resizeCells(layer, 5, -1, 32, 32));
    EXPECT_EQ(layer.MapW, 1);
    EXPECT_EQ(layer.MapData, (Rows{{7}}));

    ASSERT_TRUE(resizeCells(layer, 1 << 20, 1 << 20, 32, 32));
    EXPECT_EQ(layer.MapW, file_limits::kMaxLayerSide);
    EXPECT_EQ(layer.MapH, static_cast<int>(file_limits::kMaxLayerCells / file_limits::kMaxLayerSide));
    EXPECT_EQ(static_cast<int>(layer.MapData.size()), layer.MapH);
    EXPECT_EQ(layer.MapData[0][0], 7);

    // Unusable tile sides do not stop the resize; they only make the pixel extents zero instead of
    // negative.
    TLayer zeroTiles = layerOf({{7}}, 1, 1);
    ASSERT_TRUE(resizeCells(zeroTiles, 3, 3, 0, -2));
    EXPECT_EQ(zeroTiles.maxLevelW, 0);
    EXPECT_EQ(zeroTiles.maxLevelH, 0);
}

// The point is divided by the tile side and wrapped by the map size: x = 161 is column 5, which
// wraps to 1 of 4, and y = 48 is row 3, which wraps to 0 of 3.
TEST(TileMapCells, TheCellUnderAPointWrapsInsideTheMap) {
    const TLayer layer = layerOf({}, 4, 3, 32, 16);
    int column = -1;
    int row = -1;
    ASSERT_TRUE(cellAt(layer, 45.0, 40.0, column, row));
    EXPECT_EQ(column, 1);
    EXPECT_EQ(row, 2);
    ASSERT_TRUE(cellAt(layer, 32.0 * 5 + 1.0, 16.0 * 3, column, row));
    EXPECT_EQ(column, 1);
    EXPECT_EQ(row, 0);
    // Negative points have to be refused before conversion to a whole number, since -0.5 would be
    // cut to 0 and pass for the first column.
    EXPECT_FALSE(cellAt(layer, -0.5, 10.0, column, row));
    EXPECT_FALSE(cellAt(layer, 10.0, -1.0, column, row));
    EXPECT_FALSE(cellAt(layer, std::nan(""), 10.0, column, row));
    EXPECT_FALSE(cellAt(layerOf({}, 4, 3, 0, 16), 10.0, 10.0, column, row)) << "tile width 0";
    EXPECT_FALSE(cellAt(layerOf({}, 0, 3), 10.0, 10.0, column, row)) << "no columns";
}

// Lines are dotted by position: a minor line leaves out each multiple of the dash, 4, and a major
// line each multiple of twice the dash, 8. On an 8-pixel side a minor line therefore lights 1 to 3
// and 5 to 7, and a major one 1 to 7.
TEST(TileMapGrid, TheFourFramesCarryMinorAndMajorLinesAndTheCentreCross) {
    const std::vector<platform::Pixmap> frames = gridFrames(8, 8, 1, 4);
    ASSERT_EQ(frames.size(), 4u);
    // The four colours differ only in their top byte.
    constexpr std::uint32_t clear = 0x00FFFFFF;
    constexpr std::uint32_t minor = 0x9FFFFFFF;
    constexpr std::uint32_t major = 0xFFFFFFFF;
    constexpr std::uint32_t centre = 0x6FFFFFFF;
    // (top row major, left column major) per frame.
    const std::vector<std::pair<bool, bool>> majors = {
        {false, false}, {true, true}, {true, false}, {false, true}};
    for (std::size_t f = 0; f < 4; ++f) {
        SCOPED_TRACE(f);
        const platform::Pixmap& p = frames[f];
        ASSERT_EQ(p.width(), 8);
        ASSERT_EQ(p.height(), 8);
        for (int i = 0; i < 8; ++i) {
            const std::uint32_t topExpected =
                majors[f].first ? (i % 8 != 0 ? major : clear) : (i % 4 != 0 ? minor : clear);
            const std::uint32_t leftExpected =
                majors[f].second ? (i % 8 != 0 ? major : clear) : (i % 4 != 0 ? minor : clear);
            EXPECT_EQ(p.readPixel(i, 0), topExpected) << "top " << i;
            // The corner belongs to both lines and was already read as part of the top one.
            if (i > 0) {
                EXPECT_EQ(p.readPixel(0, i), leftExpected) << "left " << i;
            }
        }
        EXPECT_EQ(p.readPixel(0, 0), clear);
        // The cross runs along row 4 and column 4, half of each side, with a dot period of half
        // the dash: 1 is lit and 2 is not. Pixel (3, 3) lies on neither arm.
        EXPECT_EQ(p.readPixel(1, 4), centre);
        EXPECT_EQ(p.readPixel(2, 4), clear);
        EXPECT_EQ(p.readPixel(4, 3), centre);
        EXPECT_EQ(p.readPixel(3, 3), clear);
    }
    EXPECT_EQ(gridFrames(8, 8, 0, 4)[0].readPixel(1, 4), clear) << "no centre cross without half";
}

TEST(TileMapGrid, DegenerateGridsMakeNoFramesOrNoDots) {
    EXPECT_TRUE(gridFrames(0, 32, 1, 4).empty());
    EXPECT_TRUE(gridFrames(32, 0, 1, 4).empty());
    EXPECT_TRUE(gridFrames(-1, -1, 1, 4).empty());
    // An oversized tile yields no frames at all, unlike tileSide, which cuts it down to the limit.
    EXPECT_TRUE(gridFrames(file_limits::kMaxTileSide + 1, 8, 1, 4).empty());
    // A dash of 1 sets no pixel of a minor line, and its half (0) divides nothing.
    const std::vector<platform::Pixmap> frames = gridFrames(4, 4, 1, 1);
    ASSERT_EQ(frames.size(), 4u);
    EXPECT_EQ(frames[0].readPixel(1, 0), 0x00FFFFFFu);
    EXPECT_EQ(frames[0].readPixel(1, 2), 0x00FFFFFFu);
    EXPECT_EQ(frames[1].readPixel(1, 0), 0xFFFFFFFFu) << "a major line dots with period 2";
}

// Each code is the index of a frame plus one, as 0 means an empty cell. Both coordinates divisible
// by 3 give 2, the frame with two major lines; only y gives 3, major on top; only x gives 4, major
// on the left; neither gives 1.
TEST(TileMapGrid, GridLayerCodesMarkEveryThirdBoundaryAsMajor) {
    const std::vector<std::tuple<int, int, int>> cases = {
        {0, 0, 2}, {3, 6, 2}, {0, 1, 4}, {3, 2, 4}, {1, 0, 3}, {5, 3, 3}, {1, 1, 1}, {4, 5, 1},
    };
    for (const auto& [x, y, code] : cases)
        EXPECT_EQ(gridCellCode(x, y), code) << x << "," << y;
}

// Lines lie on the last pixel column and row of each tile, so 32 by 16 tiles put them at x = 31
// and 63 and y = 15 and 31. The 40-pixel height ends in half a tile, which gets no line: (10, 39)
// stays clear. A tile side of 0 draws nothing.
TEST(TileMapGrid, SheetGridDrawsEveryTileBoundary) {
    const platform::Pixmap grid = sheetGrid(32, 16, 64, 40);
    ASSERT_EQ(grid.width(), 64);
    ASSERT_EQ(grid.height(), 40);
    for (const auto& [x, y] : std::vector<std::pair<int, int>>{{31, 5}, {63, 39}, {10, 15}, {10, 31}})
        EXPECT_EQ(grid.readPixel(x, y), 0xFFCCCCCCu) << x << "," << y;
    for (const auto& [x, y] : std::vector<std::pair<int, int>>{{30, 5}, {32, 14}, {10, 39}, {0, 0}})
        EXPECT_EQ(grid.readPixel(x, y), 0u) << x << "," << y;
    const platform::Pixmap none = sheetGrid(0, 0, 16, 16);
    for (int i = 0; i < 16; ++i)
        EXPECT_EQ(none.readPixel(i, i), 0u);
}

// Only whole tiles count: 100 / 32 is 3 each way, hence 9. The last case exceeds the limit and is
// capped.
TEST(TileMapGrid, SheetTileCount) {
    EXPECT_EQ(sheetTileCount(256, 128, 32, 32), 32);
    EXPECT_EQ(sheetTileCount(100, 100, 32, 32), 9);
    EXPECT_EQ(sheetTileCount(100, 100, 0, 32), 0);
    EXPECT_EQ(sheetTileCount(16, 16, 32, 32), 0);
    EXPECT_EQ(sheetTileCount(16384, 16384, 1, 1), file_limits::kMaxTileCount);
}

// The working copy the editor writes: real tile-layer files for the layers, plain files for the
// others (their writers belong to other rooms).
bool writeWorkingCopies(const TempFolder& folder) {
    auto set = std::make_shared<TTileSet>();
    set->Init("Kelvoran.png", 32, 32, 0, 768, {});
    TLayer layer;
    layer.Init(set, {{1, 2}}, 2, 1, 0);
    // Stops at the first layer that cannot be written, which can leave earlier copies on disk for
    // the caller to clear away.
    for (const char* file : {"background.xml", "mainground.xml", "foreground.xml"})
        if (MapFile::saveMap(*set, layer, folder.file(std::string("_") + file)) != 1) return false;
    for (const char* file : {"skins.xml", "audio.xml", "particles.xml", "entities.xml", "settings.xml"})
        folder.write(std::string("_") + file, "<Root/>");
    return true;
}

TEST(TileMapReset, ReloadsFromTheWorkingCopiesAndLeavesNoneBehind) {
    TempFolder folder;
    folder.write("mainground.xml", "original");
    int loadsWithAllCopies = 0;
    const bool reloaded = reloadFromWorkingCopies(
        folder.path().string(), [&] { return writeWorkingCopies(folder); },
        [&] {
            // Counted inside the load callback, because the copies exist only between writing and
            // the clean-up after loading.
            int present = 0;
            for (const char* file : kLevelFiles)
                present += std::filesystem::is_regular_file(folder.file(std::string("_") + file)) ? 1 : 0;
            // Eight is the three layers plus the five plain files written above.
            if (present == 8) ++loadsWithAllCopies;
        });
    EXPECT_TRUE(reloaded);
    EXPECT_EQ(loadsWithAllCopies, 1);
    for (const char* file : kLevelFiles)
        EXPECT_FALSE(std::filesystem::exists(folder.file(std::string("_") + file))) << file;
    // The level's own file is not touched; only names with the leading underscore are written and
    // deleted.
    EXPECT_EQ(TempFolder::read(folder.file("mainground.xml")), "original");
}

TEST(TileMapReset, AFailedWriteLoadsNothing) {
    TempFolder folder;
    folder.write("mainground.xml", "original");
    // A folder squatting on a working copy's name makes its write fail.
    std::filesystem::create_directory(folder.file("_mainground.xml"));
    int loads = 0;
    // The background copy is written first, then the main layer fails, so the callback returns
    // false with one copy already on disk. Loading must be skipped and that copy removed.
    const bool reloaded = reloadFromWorkingCopies(
        folder.path().string(), [&] { return writeWorkingCopies(folder); }, [&] { ++loads; });
    EXPECT_FALSE(reloaded);
    EXPECT_EQ(loads, 0);
    EXPECT_FALSE(std::filesystem::exists(folder.file("_background.xml"))) << "the partial copy goes";
    // The standard remove call would also delete an empty folder, so the clean-up has to check
    // what it is deleting.
    EXPECT_TRUE(std::filesystem::is_directory(folder.file("_mainground.xml"))) << "only files are deleted";
    EXPECT_EQ(TempFolder::read(folder.file("mainground.xml")), "original");
}

} // namespace
