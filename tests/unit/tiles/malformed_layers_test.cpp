// Malformed tile layers: whatever a layer file holds, reading it and asking every cell at every
// time never reads outside what was allocated (run under Valgrind or AddressSanitizer to see
// it), and the grid the layer keeps is exactly Width x Height.

#include "shell/tiles/map_file.hpp"

#include "support/temp_folder.hpp"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

namespace {

// The name becomes part of the test's name; the body is the XML placed inside the Map element
// after the tile size.
struct MalformedCase {
    const char* name;
    const char* body;
};

// The bodies aim at the arithmetic behind a cell. Sequences of zeros have a total time of 0, which
// cannot be used as a divisor, and the durations -100 and 50 add up to less than zero. Rows such
// as "7" or "7,30" stop before a group of three is complete. -2147483648 cannot be negated in a
// 32-bit int, and 99999999999 does not fit into one.
const MalformedCase kCases[] = {
    {"sequences of zeros", "<TileCount>4</TileCount><Width>3</Width><Height>2</Height>"
                           "<Data><D>-1,-2,-3</D><D>-5,-6,-7</D></Data>"
                           "<TileSequences><S>0</S><S>0,0</S><S>0,0,0,0,0,0</S><S></S></TileSequences>"},
    {"sequence rows of one or two values",
     "<TileCount>3</TileCount><Width>2</Width><Height>1</Height>"
     "<Data><D>-1,-2</D></Data><TileSequences><S>7</S><S>7,30</S></TileSequences>"},
    {"negative durations",
     "<TileCount>9</TileCount><Width>2</Width><Height>1</Height><Data><D>-1,-2</D></Data>"
     "<TileSequences><S>2,-100,1,3,50,1</S><S>4,-5,1</S></TileSequences>"},
    {"missing cells", "<TileCount>4</TileCount><Width>5</Width><Height>4</Height>"
                      "<Data><D>,,</D><D></D><D>1,,,2</D></Data>"},
    {"non-numeric cells",
     "<TileCount>4</TileCount><Width>3</Width><Height>2</Height>"
     "<Data><D>a,b,c</D><D>-x,$,%</D></Data><TileSequences><S>q,w,e</S></TileSequences>"},
    {"data shorter than the layer, repeating",
     "<TileCount>4</TileCount><Width>6</Width><Height>5</Height>"
     "<HorizontalRepeat>1</HorizontalRepeat><VerticalRepeat>2</VerticalRepeat>"
     "<Data><D>1,2</D></Data>"},
    {"data longer than the layer, clamped",
     "<TileCount>4</TileCount><Width>2</Width><Height>1</Height>"
     "<HorizontalRepeat>2</HorizontalRepeat><VerticalRepeat>1</VerticalRepeat>"
     "<Data><D>1,2,3,4,5</D><D>1</D><D>2</D></Data>"},
    {"rows of very different lengths", "<TileCount>4</TileCount><Width>3</Width><Height>3</Height>"
                                       "<Data><D>1</D><D>1,2,3,4,5,6,7,8,9,10,11,12</D><D>2,2</D></Data>"},
    {"no size but data",
     "<TileCount>4</TileCount><Data><D>1,2</D></Data><HorizontalRepeat>1</HorizontalRepeat>"},
    {"extreme cell codes", "<TileCount>3</TileCount><Width>4</Width><Height>1</Height>"
                           "<Data><D>2147483647,-2147483648,99999999999,-99999999999</D></Data>"
                           "<TileSequences><S>1,10,1</S></TileSequences>"},
    {"tile count of one with animated cells",
     "<TileCount>1</TileCount><Width>2</Width><Height>1</Height>"
     "<Data><D>-1,-2</D></Data><TileSequences><S>1,10</S></TileSequences>"},
    {"negative tile count",
     "<TileCount>-4</TileCount><Width>2</Width><Height>1</Height><Data><D>-1,3</D></Data>"
     "<TileSequences><S>1,10,1</S></TileSequences>"},
    {"zero or negative pitch",
     "<TileWidth>4</TileWidth><TileHeight>4</TileHeight><Overlap>9</Overlap>"
     "<TileCount>2</TileCount><Width>2</Width><Height>2</Height><Data><D>1,2</D></Data>"},
    {"negative sizes", "<Width>-4</Width><Height>-9</Height><Data><D>1,2</D><D>3</D></Data>"},
    {"empty data and sequence elements", "<TileCount>2</TileCount><Width>2</Width><Height>2</Height>"
                                         "<Data/><TileSequences/>"},
};

class MalformedLayer : public ::testing::TestWithParam<MalformedCase> {};

TEST_P(MalformedLayer, EveryCellAtEveryTimeIsReadInsideTheGrid) {
    TempFolder folder;
    const std::string path = folder.write("layer.xml", std::string("<Map><TileWidth>16</TileWidth>"
                                                                   "<TileHeight>16</TileHeight>") +
                                                           GetParam().body + "</Map>");
    std::shared_ptr<TTileSet> tileSet;
    std::shared_ptr<TLayer> layer;
    // Malformed content still counts as a successful load, so 1 is expected for every case. These
    // checks must stop the test on failure, because the pointers are used right after them.
    ASSERT_EQ(MapFile::LoadMap(tileSet, layer, path, 0, {}), 1);
    ASSERT_TRUE(layer);

    // The cast turns a negative MapH into a huge number, so the check also fails if a negative
    // Height were kept from the file.
    ASSERT_EQ(layer->MapData.size(), static_cast<std::size_t>(layer->MapH));
    for (const auto& row : layer->MapData)
        EXPECT_EQ(row.size(), static_cast<std::size_t>(layer->MapW));
    // TotalFrames runs parallel to Sequences, so one index has to be valid in both.
    ASSERT_EQ(tileSet->TotalFrames.size(), tileSet->Sequences.size());

    // Every cell around and inside the grid at many times, with every repeat mode.
    for (int modeX : {0, 1, 2, 7})
        for (int modeY : {0, 1, 2, -1}) {
            // These modes replace the ones read from the file. 7 and -1 are unknown modes, which
            // must act like no repeat.
            layer->HorzRepPat = modeX;
            layer->VertRepPat = modeY;
            // Seven cells beyond each edge is more than three turns of a grid two cells wide, so
            // wrapping by a single width would not be enough. For an empty grid the loop still
            // asks for cells -7 to 6.
            for (int y = -7; y < layer->MapH + 7; ++y)
                for (int x = -7; x < layer->MapW + 7; ++x)
                    for (std::int64_t t : {std::int64_t{0}, std::int64_t{1}, std::int64_t{29},
                                           std::int64_t{999999}, std::int64_t{-5}}) {
                        // Time -5 lies before the start of any sequence, where the C++ remainder
                        // turns negative.
                        int variant = 0;
                        const int tile = layer->GetTile(x, y, variant, t);
                        // No upper limit is checked here: a sequence may name a tile above the
                        // tile count, as 7 does with a count of 3.
                        EXPECT_GE(tile, 0);
                        EXPECT_EQ(layer->GetBound(x, y), 0) << "no bound map is kept";
                    }
            // The walk used for drawing runs under the same modes, and cells that come out as 0
            // must not reach the callback.
            layer->forEachVisibleTile({1.0f, 1.0f, 0.0f, 0.0f, 200.0f, 150.0f}, 123,
                                      [&](const VisibleTile& tile) { EXPECT_GT(tile.tile, 0); });
        }
}

INSTANTIATE_TEST_SUITE_P(Layers, MalformedLayer, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<MalformedCase>& info) {
                             // GoogleTest accepts only letters, digits and underscores in these
                             // names, so "negative tile count" becomes "negativetilecount". Names
                             // must still differ once the other characters are dropped, since
                             // duplicates are refused.
                             std::string name;
                             for (const char* p = info.param.name; *p; ++p)
                                 if (std::isalnum(static_cast<unsigned char>(*p))) name += *p;
                             return name;
                         });

} // namespace
