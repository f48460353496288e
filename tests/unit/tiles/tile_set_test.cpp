/*
 * Checks a tile set's three jobs: storing its geometry with the length of each animation row,
 * turning a sequence code and a time into a tile number, and resolving an image name to a path for
 * a loader. Rows are flat lists of triples whose first value is the tile and whose second is its
 * duration in milliseconds. The loader is passed in as a function, so no test here reads an image
 * from disk.
 */
#include "shell/tiles/tile_set.hpp"

#include <gtest/gtest.h>

#include <optional>
#include <vector>

namespace {

TTileSet makeTileSet(std::vector<std::vector<int>> sequences) {
    TTileSet set;
    set.Init("tiles.png", 32, 32, 0, 768, std::move(sequences));
    return set;
}

// The pitch is the tile size less the overlap: 16 - 2 = 14 across and 24 - 2 = 22 down. The first
// row lasts 2000 + 80 = 2080 ms. Init gets no loader here, so no image is set.
TEST(TileSet, InitStoresValuesAndSumsCompleteTriples) {
    TTileSet set;
    set.Init("tiles.png", 16, 24, 2, 40, {{678, 2000, 1, 679, 80, 1}, {5, 100, 1, 6, 50}});
    EXPECT_EQ(set.Identifier, "tiles.png");
    EXPECT_EQ(set.TileW, 16);
    EXPECT_EQ(set.TileH, 24);
    EXPECT_EQ(set.Overlap, 2);
    EXPECT_EQ(set.TileCount, 40);
    EXPECT_EQ(set.pitchX(), 14);
    EXPECT_EQ(set.pitchY(), 22);
    ASSERT_EQ(set.TotalFrames.size(), 2u);
    EXPECT_EQ(set.TotalFrames[0], 2080);
    EXPECT_EQ(set.TotalFrames[1], 100); // the incomplete second triple does not count
    EXPECT_FALSE(set.TileSetImage);
}

struct FrameCase {
    std::int64_t code;
    std::int64_t timeMs;
    int tile;
};

TEST(TileSet, SequenceFramesOverTime) {
    const TTileSet set = makeTileSet({
        {678, 2000, 1, 679, 80, 1},
        {5, 0, 1, 6, 0, 1},    // durations sum to 0
        {0, 0, 0, 0, 0, 0},    // all-zero (padded) row
        {7, 100, 1, 0, 0, 0},  // padding after a real entry
        {9, 0, 1, 10, 100, 1}, // a zero duration is skipped while timing
    });
    // Code -1 names the first row, and 1 gives the same result. Time wraps around the row's total
    // in both directions: 4159 is 2080 + 2079 and shows 679, while -81 becomes 1999 and shows 678.
    // A row totalling 0 holds its first tile, and a code without a row gives 0.
    const FrameCase cases[] = {
        {-1, 0, 678},    {-1, 1999, 678}, {-1, 2000, 679}, {-1, 2079, 679},  {-1, 2080, 678},
        {-1, 4159, 679}, {1, 2000, 679},  {-1, -1, 679},   {-1, -81, 678},   {-2, 0, 5},
        {-2, 123456, 5}, {-3, 77, 0},     {-4, 0, 7},      {-4, 150, 7},     {-5, 0, 10},
        {-5, 99, 10},    {-6, 0, 0},      {0, 0, 0},       {-1000000, 5, 0},
    };
    for (const auto& c : cases)
        EXPECT_EQ(set.GetSequenceFrame(c.code, c.timeMs), c.tile) << "code " << c.code << " at " << c.timeMs;
}

TEST(TileSet, SequenceFrameOfAnEmptyOrShortRow) {
    const TTileSet set = makeTileSet({{}, {12, 40}});
    EXPECT_EQ(set.GetSequenceFrame(-1, 10), 0);
    EXPECT_EQ(set.GetSequenceFrame(-2, 10), 12);
}

struct PathCase {
    const char* name;
    std::optional<std::string> path;
};

// The path is normalised before it is judged, so "set/../rock.png" is accepted but
// "set/../../rock.png" climbs out and is refused. Names that resolve to a folder instead of a
// file, such as "set/..", are refused too.
TEST(TileSet, ImageNamesStayInsideTheMapsFolder) {
    const PathCase cases[] = {
        {"tiles.png", "maps/tiles.png"},
        {"Kelvoran.png", "maps/Kelvoran.png"},
        {"set/rock.png", "maps/set/rock.png"},
        {"set/../rock.png", "maps/rock.png"},
        {"./rock.png", "maps/rock.png"},
        {"../rock.png", std::nullopt},
        {"set/../../rock.png", std::nullopt},
        {"../../etc/passwd", std::nullopt},
        {"/etc/passwd", std::nullopt},
        {"", std::nullopt},
        {".", std::nullopt},
        {"set/..", std::nullopt},
        {"set/", std::nullopt},
    };
    for (const auto& c : cases)
        EXPECT_EQ(tileImagePath(c.name), c.path) << '"' << c.name << '"';
}

TEST(TileSet, ImageLoaderGetsTheResolvedRequest) {
    std::vector<TileImageRequest> requests;
    const TileImageLoader loader = [&](const TileImageRequest& request) -> std::optional<TileImage> {
        requests.push_back(request);
        return TileImage{nullptr, request.tileCount, request.tileW, request.tileH};
    };
    TTileSet set;
    set.Init("rocks/grey.png", 32, 16, 0, 12, {}, loader);
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].identifier, "rocks/grey.png");
    EXPECT_EQ(requests[0].path, "maps/rocks/grey.png");
    EXPECT_FALSE(requests[0].builtin);
    EXPECT_EQ(requests[0].tileW, 32);
    EXPECT_EQ(requests[0].tileH, 16);
    EXPECT_EQ(requests[0].tileCount, 12);
    // Frames count from 1 up to the tile count the loader returned, so 0 and 13 are out of range.
    EXPECT_TRUE(set.hasFrame(1));
    EXPECT_TRUE(set.hasFrame(12));
    EXPECT_FALSE(set.hasFrame(13));
    EXPECT_FALSE(set.hasFrame(0));

    set.Init(kDefaultTileImageName, 32, 32, 0, 768, {}, loader);
    ASSERT_EQ(requests.size(), 2u);
    EXPECT_TRUE(requests[1].builtin);

    // The set still holds the image from the previous Init, so this also checks that a refused
    // name drops it.
    set.Init("../outside.png", 32, 32, 0, 4, {}, loader);
    EXPECT_EQ(requests.size(), 2u) << "a name leaving the maps folder must not be loaded";
    EXPECT_FALSE(set.TileSetImage);
    EXPECT_FALSE(set.hasFrame(1));
}

TEST(TileSet, AnImageThatCannotBeLoadedLeavesNoFrames) {
    TTileSet set;
    set.Init("missing.png", 32, 32, 0, 4, {},
             [](const TileImageRequest&) { return std::optional<TileImage>(); });
    EXPECT_FALSE(set.TileSetImage);
    EXPECT_FALSE(set.hasFrame(1));
}

} // namespace
