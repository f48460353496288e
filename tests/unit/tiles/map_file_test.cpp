/*
 * Drives MapFile::LoadMap and MapFile::saveMap through real XML files in a temporary folder and
 * checks the tile set and layer that result. Most tests write a text, load it through the load()
 * helper and compare fields; the writer tests go the other way and search the saved text, then
 * load it again. Hooks stand in for image loading, physics and missing-file reports, so no test
 * decodes a picture or builds a physics world. Installed hooks and the file-size limit belong to
 * the whole process, so the tests that change them must put them back for the tests that follow.
 */
#include "shell/tiles/map_file.hpp"

#include "platform/gfx/image.hpp"
#include "support/temp_folder.hpp"

#include <gtest/gtest.h>

#include <csignal>
#include <functional>
#include <sys/resource.h>

namespace {

using Rows = std::vector<std::vector<int>>;

// A tile-layer file that sets every element the format knows.
const char* const kFullFixture = R"(<?xml version="1.0"?>
<Map>
  <TileImage>rocks/grey.png</TileImage>
  <TileWidth>24</TileWidth>
  <TileHeight>16</TileHeight>
  <Overlap>2</Overlap>
  <TileCount>40</TileCount>
  <Width>4</Width>
  <Height>3</Height>
  <ShiftX>12</ShiftX>
  <ShiftY>-8</ShiftY>
  <ScrollSpeedX>0.500</ScrollSpeedX>
  <ScrollSpeedY>1.250</ScrollSpeedY>
  <HorizontalRepeat>1</HorizontalRepeat>
  <VerticalRepeat>2</VerticalRepeat>
  <color red="10" green="20" blue="30" alpha="0.75" blend="4"/>
  <Data>
    <D>1,2,3,4</D>
    <D>41,0,-1,-42</D>
    <D>0,0,80,7</D>
  </Data>
  <Bound>
    <B>15,0,0,15</B>
  </Bound>
  <TileSequences>
    <S>678,2000,1,679,80,1</S>
    <S>0,100,1,7,50,1</S>
    <S>5,0,1,0,0,0</S>
  </TileSequences>
</Map>
)";

// Outcome of one load. Both pointers start out null, and a failed load does not set them, so a
// test has to check result before it dereferences either one.
struct Loaded {
    std::shared_ptr<TTileSet> tileSet;
    std::shared_ptr<TLayer> layer;
    int result = 0;
};

// Starts from empty references each time, so nothing from an earlier load can show up in the
// result. Tests that need references already filled call MapFile::LoadMap directly. Physics
// defaults to 0, which loads a background or foreground layer without calling attachPhysics.
Loaded load(const std::string& path, int physics = 0, const MapFileHooks& hooks = {}) {
    Loaded loaded;
    loaded.result = MapFile::LoadMap(loaded.tileSet, loaded.layer, path, physics, hooks);
    return loaded;
}

// Compares everything the file keeps (the bound map is not kept by design).
void expectSameContent(const Loaded& a, const Loaded& b) {
    // A failed ASSERT leaves only this helper, not the test that called it. It is needed because
    // the lines below dereference all four pointers.
    ASSERT_TRUE(a.tileSet && b.tileSet && a.layer && b.layer);
    EXPECT_EQ(a.tileSet->Identifier, b.tileSet->Identifier);
    EXPECT_EQ(a.tileSet->TileW, b.tileSet->TileW);
    EXPECT_EQ(a.tileSet->TileH, b.tileSet->TileH);
    EXPECT_EQ(a.tileSet->Overlap, b.tileSet->Overlap);
    EXPECT_EQ(a.tileSet->TileCount, b.tileSet->TileCount);
    EXPECT_EQ(a.tileSet->Sequences, b.tileSet->Sequences);
    EXPECT_EQ(a.tileSet->TotalFrames, b.tileSet->TotalFrames);
    EXPECT_EQ(a.layer->MapW, b.layer->MapW);
    EXPECT_EQ(a.layer->MapH, b.layer->MapH);
    EXPECT_EQ(a.layer->MapData, b.layer->MapData);
    EXPECT_EQ(a.layer->ShiftX, b.layer->ShiftX);
    EXPECT_EQ(a.layer->ShiftY, b.layer->ShiftY);
    // The file stores speeds with three decimals, so this comparison holds only for speeds that
    // three decimals can express, such as the fixture's 0.500 and 1.250. A speed of 1/3 would come
    // back as 0.333 and differ.
    EXPECT_FLOAT_EQ(a.layer->ScrollSpeedX, b.layer->ScrollSpeedX);
    EXPECT_FLOAT_EQ(a.layer->ScrollSpeedY, b.layer->ScrollSpeedY);
    EXPECT_EQ(a.layer->HorzRepPat, b.layer->HorzRepPat);
    EXPECT_EQ(a.layer->VertRepPat, b.layer->VertRepPat);
    EXPECT_EQ(a.layer->Color, b.layer->Color);
}

TEST(MapFile, ReadsEveryElementOfAFullFile) {
    TempFolder folder;
    const Loaded map = load(folder.write("full.xml", kFullFixture));
    ASSERT_EQ(map.result, 1);
    EXPECT_EQ(map.tileSet->Identifier, "rocks/grey.png");
    EXPECT_EQ(map.tileSet->TileW, 24);
    EXPECT_EQ(map.tileSet->TileH, 16);
    EXPECT_EQ(map.tileSet->Overlap, 2);
    EXPECT_EQ(map.tileSet->TileCount, 40);
    // Each sequence is a flat list of triples, with the tile first and its duration second. The
    // third sequence is given all six values because shorter ones are padded to the longest.
    EXPECT_EQ(map.tileSet->Sequences,
              (Rows{{678, 2000, 1, 679, 80, 1}, {0, 100, 1, 7, 50, 1}, {5, 0, 1, 0, 0, 0}}));
    // One total per sequence, the sum of the second value of each triple: 2000 + 80 = 2080, 100 +
    // 50 = 150, and 0 + 0 = 0.
    EXPECT_EQ(map.tileSet->TotalFrames, (std::vector<std::int64_t>{2080, 150, 0}));
    EXPECT_EQ(map.layer->TileSet, map.tileSet);
    EXPECT_EQ(map.layer->MapW, 4);
    EXPECT_EQ(map.layer->MapH, 3);
    // Cells are stored exactly as written, without a range check. 41 and 80 lie above the tile
    // count of 40, and -42 asks for a sequence where only three exist, yet all three values
    // survive the load.
    EXPECT_EQ(map.layer->MapData, (Rows{{1, 2, 3, 4}, {41, 0, -1, -42}, {0, 0, 80, 7}}));
    EXPECT_TRUE(map.layer->BoundMap.empty()) << "bound rows are read and discarded";
    EXPECT_EQ(map.layer->ShiftX, 12);
    EXPECT_EQ(map.layer->ShiftY, -8);
    EXPECT_FLOAT_EQ(map.layer->ScrollSpeedX, 0.5f);
    EXPECT_FLOAT_EQ(map.layer->ScrollSpeedY, 1.25f);
    EXPECT_EQ(map.layer->HorzRepPat, 1);
    EXPECT_EQ(map.layer->VertRepPat, 2);
    EXPECT_EQ(map.layer->Color, (LayerColor{10, 20, 30, 0.75f, 4}));
    // The level size in pixels is derived from cells times tile size, here 96 by 48. ShiftX and
    // ShiftY do not enter into it.
    EXPECT_EQ(map.layer->maxLevelW, 4 * 24);
    EXPECT_EQ(map.layer->maxLevelH, 3 * 16);
    EXPECT_EQ(map.layer->dynamic, 0);
    EXPECT_EQ(map.layer->ScrollX, 0);
}

TEST(MapFile, SavingThenLoadingKeepsEverythingButTheBoundMap) {
    TempFolder folder;
    const Loaded original = load(folder.write("full.xml", kFullFixture));
    ASSERT_EQ(original.result, 1);
    // The loader drops bound rows, so one has to be put back by hand for the writer to have a
    // Bound element to write. Assigning the field directly keeps the single row as it is, whereas
    // SetBoundMap would pad it to the layer's size.
    original.layer->BoundMap = {{15, 0, 0, 15}};
    ASSERT_EQ(MapFile::saveMap(*original.tileSet, *original.layer, folder.file("saved.xml")), 1);
    const Loaded reloaded = load(folder.file("saved.xml"));
    ASSERT_EQ(reloaded.result, 1);
    expectSameContent(original, reloaded);
    EXPECT_TRUE(reloaded.layer->BoundMap.empty());

    // Writing what was read gives the same file again.
    ASSERT_EQ(MapFile::saveMap(*reloaded.tileSet, *reloaded.layer, folder.file("again.xml")), 1);
    // The reloaded layer has lost its bound map, so again.xml has no Bound element and cannot
    // equal saved.xml. With the same row restored, the two texts must match byte for byte, which
    // also pins number formatting and indentation.
    reloaded.layer->BoundMap = {{15, 0, 0, 15}};
    ASSERT_EQ(MapFile::saveMap(*reloaded.tileSet, *reloaded.layer, folder.file("again_bound.xml")), 1);
    EXPECT_EQ(TempFolder::read(folder.file("saved.xml")), TempFolder::read(folder.file("again_bound.xml")));
}

TEST(MapFile, WriterUsesTheFileFormat) {
    TempFolder folder;
    auto set = std::make_shared<TTileSet>();
    // The sequences are chosen for their zeros: a first tile of 0, an all-zero sequence and an
    // empty one. A writer that skipped zeros would shift the triples or renumber the later
    // sequences, and negative cells find their sequence by its position.
    set->Init("Kelvoran.png", 32, 32, 0, 768, {{0, 100, 1, 678, 0, 1}, {0, 0, 0, 0, 0, 0}, {}});
    TLayer layer;
    layer.Init(set, {{1, 0, -1}, {0, 0, 0}}, 3, 2, 0);
    layer.ShiftX = -4;
    layer.ShiftY = 6;
    // One third has no exact decimal form, so it shows the rounding to three places: 0.333. The
    // alpha value is written with two places instead, so 0.5 becomes 0.50.
    layer.ScrollSpeedX = 1.0f / 3.0f;
    layer.ScrollSpeedY = 0.0f;
    layer.HorzRepPat = 1;
    layer.Color.Set(255, 255, 255, 0.5f, 3);
    ASSERT_EQ(MapFile::saveMap(*set, layer, folder.file("out.xml")), 1);
    const std::string text = TempFolder::read(folder.file("out.xml"));

    // With a start position of 0, rfind can only match at the very beginning, which makes this a
    // prefix test without scanning the rest of the text.
    EXPECT_EQ(text.rfind("<?xml version=\"1.0\"", 0), 0u) << text;
    const char* const inOrder[] = {
        "<Map>",
        "<TileImage>Kelvoran.png</TileImage>",
        "<TileWidth>32</TileWidth>",
        "<TileHeight>32</TileHeight>",
        "<Overlap>0</Overlap>",
        "<TileCount>768</TileCount>",
        "<Width>3</Width>",
        "<Height>2</Height>",
        "<ShiftX>-4</ShiftX>",
        "<ShiftY>6</ShiftY>",
        "<ScrollSpeedX>0.333</ScrollSpeedX>",
        "<ScrollSpeedY>0.000</ScrollSpeedY>",
        "<HorizontalRepeat>1</HorizontalRepeat>",
        "<VerticalRepeat>0</VerticalRepeat>",
        "<color red=\"255\" green=\"255\" blue=\"255\" alpha=\"0.50\" blend=\"3\"/>",
        "<Data>",
        "<D>1,0,-1</D>",
        "<D>0,0,0</D>",
        "</Data>",
        "<TileSequences>",
        // Every value is written, zeros included, so no triple moves and no sequence is renumbered.
        "<S>0,100,1,678,0,1</S>",
        "<S>0,0,0,0,0,0</S>",
        "<S></S>",
        "</TileSequences>",
        "</Map>",
    };
    // Each search starts one character after the start of the previous match. A piece therefore
    // has to begin later than the one before it, and the same match cannot count twice. Extra text
    // between pieces is allowed.
    std::size_t at = 0;
    for (const char* piece : inOrder) {
        const std::size_t found = text.find(piece, at);
        ASSERT_NE(found, std::string::npos) << piece << " missing or out of order in\n" << text;
        at = found + 1;
    }
    EXPECT_EQ(text.find("<Bound>"), std::string::npos) << "no bound map, no Bound element";
    EXPECT_NE(text.find("\n  <TileImage>"), std::string::npos) << "indented output";

    const Loaded reloaded = load(folder.file("out.xml"));
    ASSERT_EQ(reloaded.result, 1);
    // The empty sequence was written as an empty S element and comes back as six zeros, because
    // rows are padded to the longest one. It still holds place 3, so the numbering is unchanged.
    EXPECT_EQ(reloaded.tileSet->Sequences,
              (Rows{{0, 100, 1, 678, 0, 1}, {0, 0, 0, 0, 0, 0}, {0, 0, 0, 0, 0, 0}}));
    int variant = 0;
    // Cell (2, 0) holds -1, which selects the first sequence: tile 0 for 100, then tile 678 for 0.
    // At time 50 the first entry is showing. Time 150 wraps round the total of 100 to 50 and gives
    // tile 0 again, so the zero-length entry never appears.
    EXPECT_EQ(reloaded.layer->GetTile(2, 0, variant, 50), 0) << "sequence 1 starts with tile 0";
    EXPECT_EQ(reloaded.layer->GetTile(2, 0, variant, 150), 0);
}

// Leaving the element out loses nothing, because a file without a color element reads back as the
// default colour. The two halves depend on each other: changing the reader's default would alter
// layers saved without the element.
TEST(MapFile, DefaultColourIsNotWritten) {
    TempFolder folder;
    auto set = std::make_shared<TTileSet>();
    set->Init("t.png", 8, 8, 0, 4, {});
    TLayer layer;
    layer.Init(set, {{1}}, 1, 1, 0);
    ASSERT_EQ(MapFile::saveMap(*set, layer, folder.file("plain.xml")), 1);
    const std::string text = TempFolder::read(folder.file("plain.xml"));
    EXPECT_EQ(text.find("<color"), std::string::npos) << text;
    EXPECT_EQ(text.find("<TileSequences"), std::string::npos) << "no sequences, no element";
    const Loaded reloaded = load(folder.file("plain.xml"));
    ASSERT_EQ(reloaded.result, 1);
    EXPECT_TRUE(reloaded.layer->Color.isDefault());
}

// One row of the reader table. The body is wrapped in a root element, loaded without physics or
// hooks, and passed to check only after the load has succeeded and both pointers are set, so check
// may dereference them freely.
struct ReaderCase {
    const char* name;
    const char* body; // children of the root
    std::function<void(const Loaded&)> check;
};

TEST(MapFile, ReaderTable) {
    const ReaderCase cases[] = {
        {"short and long rows are padded and cut, missing rows are empty",
         "<Width>4</Width><Height>4</Height><Data><D>1,2</D><D>1,2,3,4,5,6</D><D></D></Data>",
         [](const Loaded& m) {
             // The width of 4 rules over the row text: two values gain two zeros, and six values
             // lose the last two. The fourth row is absent from Data and is filled with zeros to
             // reach the height of 4.
             EXPECT_EQ(m.layer->MapData, (Rows{{1, 2, 0, 0}, {1, 2, 3, 4}, {0, 0, 0, 0}, {0, 0, 0, 0}}));
         }},
        {"every element child of Data is a row, whatever its name",
         "<Width>2</Width><Height>3</Height><Data><D>1,1</D><!-- note --><Row>2,2</Row> text <x>3</x></Data>",
         [](const Loaded& m) {
             // The comment and the loose word between the elements do not use up a row, so the x
             // element becomes row 2 and its single 3 is padded to 3,0.
             EXPECT_EQ(m.layer->MapData, (Rows{{1, 1}, {2, 2}, {3, 0}}));
         }},
        {"missing scroll speeds give a layer fixed to the viewport", "<Width>1</Width><Height>1</Height>",
         [](const Loaded& m) {
             EXPECT_FLOAT_EQ(m.layer->ScrollSpeedX, 0.0f);
             EXPECT_FLOAT_EQ(m.layer->ScrollSpeedY, 0.0f);
         }},
        {"an empty file takes every default", "",
         [](const Loaded& m) {
             EXPECT_EQ(m.tileSet->Identifier, "");
             EXPECT_EQ(m.tileSet->TileW, 0);
             EXPECT_EQ(m.tileSet->TileCount, 0);
             EXPECT_TRUE(m.tileSet->Sequences.empty());
             EXPECT_EQ(m.layer->MapW, 0);
             EXPECT_EQ(m.layer->MapH, 0);
             EXPECT_EQ(m.layer->ShiftX, 0);
             EXPECT_EQ(m.layer->HorzRepPat, 0);
             EXPECT_TRUE(m.layer->Color.isDefault());
         }},
        {"non-numeric values read as 0 or by their numeric prefix",
         "<TileWidth>abc</TileWidth><TileHeight>16px</TileHeight><TileCount>$1F</TileCount>"
         "<Overlap>%11</Overlap><Width>  3</Width><Height>1</Height><ShiftX>-3.9</ShiftX>"
         "<ShiftY>seven</ShiftY><ScrollSpeedX>fast</ScrollSpeedX><ScrollSpeedY>0.25x</ScrollSpeedY>"
         "<Data><D>1,x,3</D></Data>",
         [](const Loaded& m) {
             EXPECT_EQ(m.tileSet->TileW, 0);
             EXPECT_EQ(m.tileSet->TileH, 16);
             // A dollar sign marks hexadecimal, so 1F gives 16 + 15 = 31. A percent sign marks
             // binary, so the overlap's 11 gives 2 + 1 = 3.
             EXPECT_EQ(m.tileSet->TileCount, 31);
             EXPECT_EQ(m.tileSet->Overlap, 3);
             EXPECT_EQ(m.layer->MapW, 3);
             // The fraction is cut towards zero rather than rounded, so -3.9 gives -3 and not -4.
             EXPECT_EQ(m.layer->ShiftX, -3);
             EXPECT_EQ(m.layer->ShiftY, 0);
             EXPECT_FLOAT_EQ(m.layer->ScrollSpeedX, 0.0f);
             EXPECT_FLOAT_EQ(m.layer->ScrollSpeedY, 0.25f);
             // An unreadable value in a row counts as 0 and keeps its column. Dropping it would
             // move the 3 one cell to the left.
             EXPECT_EQ(m.layer->MapData, (Rows{{1, 0, 3}}));
         }},
        {"an invalid repeat mode never reads outside the grid",
         "<TileCount>10</TileCount><Width>2</Width><Height>2</Height><HorizontalRepeat>5</HorizontalRepeat>"
         "<VerticalRepeat>-1</VerticalRepeat><Data><D>1,2</D><D>3,4</D></Data>",
         [](const Loaded& m) {
             // The loader keeps the unknown mode as it was read, so the protection has to come
             // from GetTile. Columns -1 and 2 and row 2 lie just outside the 2 by 2 grid and give
             // 0, while (1, 1) still gives its stored 4.
             EXPECT_EQ(m.layer->HorzRepPat, 5);
             int variant = 0;
             EXPECT_EQ(m.layer->GetTile(-1, 0, variant, 0), 0);
             EXPECT_EQ(m.layer->GetTile(2, 0, variant, 0), 0);
             EXPECT_EQ(m.layer->GetTile(0, 2, variant, 0), 0);
             EXPECT_EQ(m.layer->GetTile(1, 1, variant, 0), 4);
         }},
        {"tile count 0 with non-empty cells draws nothing",
         "<TileWidth>32</TileWidth><TileHeight>32</TileHeight><TileCount>0</TileCount><Width>2</Width>"
         "<Height>1</Height><Data><D>5,-1</D></Data><TileSequences><S>3,100,1</S></TileSequences>",
         [](const Loaded& m) {
             // Both kinds of cell are covered: 5 names a tile directly, and -1 goes through a
             // sequence whose tile is 3. With a tile count of 0 neither number is valid, so both
             // lookups give 0 and the visitor is not called.
             int variant = 0;
             EXPECT_EQ(m.layer->GetTile(0, 0, variant, 0), 0);
             EXPECT_EQ(m.layer->GetTile(1, 0, variant, 0), 0);
             int drawn = 0;
             m.layer->forEachVisibleTile({1, 1, 0, 0, 640, 480}, 0, [&](const VisibleTile&) { ++drawn; });
             EXPECT_EQ(drawn, 0);
         }},
        {"sequences containing 0 keep their places",
         "<TileCount>10</TileCount><Width>2</Width><Height>1</Height><Data><D>-1,-2</D></Data>"
         "<TileSequences><S>5,0,1,6,100,1</S><S>0,0,0</S><S>8,40</S></TileSequences>",
         [](const Loaded& m) {
             // Two triples in the longest sequence set the length to six values, so the others are
             // filled up with zeros. The all-zero sequence keeps place 2, which is what cell -2
             // refers to.
             EXPECT_EQ(m.tileSet->Sequences,
                       (Rows{{5, 0, 1, 6, 100, 1}, {0, 0, 0, 0, 0, 0}, {8, 40, 0, 0, 0, 0}}));
             EXPECT_EQ(m.tileSet->TotalFrames, (std::vector<std::int64_t>{100, 0, 40}));
             int variant = 0;
             // Cell -1 selects the first sequence, whose tile 5 lasts 0. Even at time 0 the lookup
             // passes over it and lands on tile 6, which holds for the whole 100.
             EXPECT_EQ(m.layer->GetTile(0, 0, variant, 0), 6) << "a zero-length entry is skipped";
             EXPECT_EQ(m.layer->GetTile(1, 0, variant, 12345), 0)
                 << "a sequence of length 0 shows its first tile";
         }},
        {"default colour omitted reads white, alpha 1, blend 3", "<Width>1</Width>",
         [](const Loaded& m) { EXPECT_EQ(m.layer->Color, LayerColor{}); }},
        {"colour attributes missing read as 0, others are clamped",
         R"(<color red="300" green="-5" blue="128" blend="9"/>)",
         [](const Loaded& m) {
             // Red 300 is cut to 255, green -5 is raised to 0 and blend 9 is cut to 6. A missing
             // alpha reads as 0, not as the default 1: the defaults apply only when the whole
             // element is absent.
             EXPECT_EQ(m.layer->Color, (LayerColor{255, 0, 128, 0.0f, 6}));
         }},
        {"names are compared lower-cased and later duplicates win",
         "<TILEWIDTH>8</TILEWIDTH><tilewidth>12</tilewidth><COLOR red=\"1\" green=\"2\" blue=\"3\" "
         "alpha=\"0.5\" "
         "blend=\"2\"/><Unknown>9</Unknown><Width>1</Width><Width>2</Width>",
         [](const Loaded& m) {
             // TILEWIDTH and tilewidth count as the same name, so the second value, 12, overwrites
             // 8. The Unknown element is passed over without failing the load.
             EXPECT_EQ(m.tileSet->TileW, 12);
             EXPECT_EQ(m.layer->MapW, 2);
             EXPECT_EQ(m.layer->Color, (LayerColor{1, 2, 3, 0.5f, 2}));
         }},
        {"a negative size gives an empty grid", "<Width>-3</Width><Height>2</Height><Data><D>1</D></Data>",
         [](const Loaded& m) {
             // The width of -3 is raised to 0 while the height of 2 stays, so the grid still has
             // two rows, each of them empty. The 1 in Data is cut off.
             EXPECT_EQ(m.layer->MapW, 0);
             EXPECT_EQ(m.layer->MapData, (Rows{{}, {}}));
         }},
    };
    TempFolder folder;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The root is called Level here and Map elsewhere, so the table also shows that the reader
        // accepts either root name. Each case overwrites the same file, which works because it is
        // loaded before the next one is written.
        const std::string path = folder.write("case.xml", std::string("<Level>") + c.body + "</Level>");
        const Loaded map = load(path);
        ASSERT_EQ(map.result, 1);
        ASSERT_TRUE(map.tileSet && map.layer);
        c.check(map);
    }
}

TEST(MapFile, MissingOrUnreadableFilesLeaveTheReferencesAlone) {
    TempFolder folder;
    Loaded previous = load(folder.write("previous.xml", kFullFixture));
    ASSERT_EQ(previous.result, 1);
    // These copies keep the old objects alive. If a failed load did replace them, the new objects
    // could not land at the same addresses and slip past the comparison at the end.
    const auto oldSet = previous.tileSet;
    const auto oldLayer = previous.layer;

    std::vector<std::string> reported;
    MapFileHooks hooks;
    hooks.reportMissingFile = [&](const std::string& path) { reported.push_back(path); };
    bool imageAsked = false;
    hooks.loadImage = [&](const TileImageRequest&) {
        imageAsked = true;
        return std::optional<TileImage>();
    };

    const std::string missing = folder.file("missing.xml");
    EXPECT_EQ(MapFile::LoadMap(previous.tileSet, previous.layer, missing, 0, hooks), 0);
    ASSERT_EQ(reported.size(), 1u);
    EXPECT_EQ(reported[0], missing);

    // A folder exists under that name but cannot be read as a file, so it takes the same path as a
    // missing file: result 0 and one more report.
    std::filesystem::create_directories(folder.path() / "a_folder.xml");
    EXPECT_EQ(MapFile::LoadMap(previous.tileSet, previous.layer, folder.file("a_folder.xml"), 0, hooks), 0);
    EXPECT_EQ(reported.size(), 2u);

    // An unclosed root, text without markup and a file of no bytes are all readable but not valid
    // XML. Physics is requested here too, and the references must still stay as they were.
    for (const char* text : {"<Map><Width>3</Width>", "not xml at all", ""}) {
        const std::string broken = folder.write("broken.xml", text);
        EXPECT_EQ(MapFile::LoadMap(previous.tileSet, previous.layer, broken, 1, hooks), 0) << text;
    }
    EXPECT_EQ(previous.tileSet, oldSet);
    EXPECT_EQ(previous.layer, oldLayer);
    EXPECT_FALSE(imageAsked);
}

TEST(MapFile, HooksLoadTheImageAndAttachPhysicsToTheMainLayerOnly) {
    TempFolder folder;
    const std::string path = folder.write("main.xml", kFullFixture);
    std::vector<TileImageRequest> requests;
    int attached = 0;
    MapFileHooks hooks;
    // An image without any pixmaps is enough, since the test only checks that the same pointer
    // ends up in the tile set.
    const auto image = std::make_shared<platform::Image>(std::vector<platform::Pixmap>{}, 0);
    hooks.loadImage = [&](const TileImageRequest& request) -> std::optional<TileImage> {
        requests.push_back(request);
        return TileImage{image, request.tileCount, request.tileW, request.tileH};
    };
    // Declared before the physics hook because the hook captures layer by reference. It compares
    // the layer it is given with the one LoadMap has already stored there.
    std::shared_ptr<TTileSet> set;
    std::shared_ptr<TLayer> layer;
    hooks.attachPhysics = [&](TLayer& main) {
        ++attached;
        // The layer is complete and already held by the reference when physics is attached.
        EXPECT_EQ(&main, layer.get());
        EXPECT_EQ(main.dynamic, 1);
        EXPECT_EQ(main.ShiftX, 12);
        EXPECT_FLOAT_EQ(main.ScrollSpeedY, 1.25f);
        EXPECT_EQ(main.Color.blend, 4);
        // The world box reaches 100 pixels beyond the level and is measured in metres of 12
        // pixels: (96 + 100) / 12 is about 16.33. Physics y points up, so the bottom edge is
        // negative: -(48 + 100) / 12, about -12.33.
        EXPECT_FLOAT_EQ(main.worldAABB.upperBound.x, (96.0f + 100.0f) / 12.0f);
        EXPECT_FLOAT_EQ(main.worldAABB.lowerBound.y, -(48.0f + 100.0f) / 12.0f);
    };

    ASSERT_EQ(MapFile::LoadMap(set, layer, path, 1, hooks), 1);
    EXPECT_EQ(attached, 1);
    ASSERT_EQ(requests.size(), 1u);
    // The image hook receives the name with the maps folder put in front, while Identifier keeps
    // the name as the file has it.
    EXPECT_EQ(requests[0].path, "maps/rocks/grey.png");
    EXPECT_EQ(requests[0].tileW, 24);
    EXPECT_EQ(requests[0].tileH, 16);
    EXPECT_EQ(requests[0].tileCount, 40);
    ASSERT_TRUE(set->TileSetImage);
    EXPECT_EQ(set->TileSetImage->handle, image);

    ASSERT_EQ(MapFile::LoadMap(set, layer, path, 0, hooks), 1);
    EXPECT_EQ(attached, 1) << "background and foreground layers own no world";
    EXPECT_EQ(layer->dynamic, 0);

    // The installed hooks serve the four-argument form.
    MapFile::setHooks(hooks);
    ASSERT_EQ(MapFile::LoadMap(set, layer, path, 1), 1);
    EXPECT_EQ(attached, 2);
    // The installed hooks hold references to this test's local variables, so they must be cleared
    // before it returns. A later load through the four-argument form would otherwise write into a
    // dead stack frame.
    MapFile::setHooks({});
}

TEST(MapFile, ImageNamesLeavingTheMapsFolderAreRefused) {
    TempFolder folder;
    int asked = 0;
    MapFileHooks hooks;
    // Returns a filled optional on purpose: if the loader did ask, the tile set would receive an
    // image and the check on TileSetImage would fail along with the counter.
    hooks.loadImage = [&](const TileImageRequest&) {
        ++asked;
        return std::optional<TileImage>(TileImage{});
    };
    // Three ways out of the folder: leading parent steps, an absolute path, and a path that enters
    // a and then climbs two levels. The map itself still loads with result 1 and keeps the name;
    // only the image is left out.
    for (const char* name : {"../../secret.png", "/etc/passwd", "a/../../b.png"}) {
        const std::string path = folder.write("escape.xml", std::string("<Map><TileImage>") + name +
                                                                "</TileImage><TileCount>4</TileCount></Map>");
        const Loaded map = load(path, 0, hooks);
        ASSERT_EQ(map.result, 1) << name;
        EXPECT_EQ(map.tileSet->Identifier, name);
        EXPECT_FALSE(map.tileSet->TileSetImage) << name;
    }
    EXPECT_EQ(asked, 0);
}

TEST(MapFile, FailedSaveReportsFailureAndKeepsTheOldFile) {
    TempFolder folder;
    auto set = std::make_shared<TTileSet>();
    set->Init("t.png", 8, 8, 0, 4, {});
    TLayer big;
    // Each row holds 200 three-digit numbers and 199 commas, 799 characters, so the 200 rows come
    // to 159,800. That is far beyond the 4096-byte limit set below, so the write cannot finish.
    big.Init(set, Rows(200, std::vector<int>(200, 123)), 200, 200, 0);

    EXPECT_EQ(MapFile::saveMap(*set, big, folder.file("no_such_folder/map.xml")), 0);

    // The folder is given a child so that it is not empty, which keeps a plain remove or rename
    // from clearing it out of the way. The save must fail and leave the child in place.
    std::filesystem::create_directories(folder.path() / "taken.xml" / "inside");
    EXPECT_EQ(MapFile::saveMap(*set, big, folder.file("taken.xml")), 0) << "a folder is in the way";
    EXPECT_TRUE(std::filesystem::is_directory(folder.path() / "taken.xml" / "inside"));

    // A file-size limit makes the write itself fail half-way, as a full disk would.
    const std::string target = folder.write("map.xml", "old contents");
    struct rlimit before {};
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &before), 0);
    // Passing the file-size limit raises SIGXFSZ, which ends the process by default. With the
    // signal ignored, the write call returns an error instead, and saveMap has to handle it.
    auto* previousHandler = std::signal(SIGXFSZ, SIG_IGN);
    struct rlimit small = before;
    // Only the soft limit is lowered. The hard limit stays as it was, so the process may raise the
    // soft one again afterwards without special rights.
    small.rlim_cur = 4096;
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
    const int result = MapFile::saveMap(*set, big, target);
    // The limit covers every file the process writes, so it is lifted before any expectation runs.
    // The result waits in a variable until then.
    setrlimit(RLIMIT_FSIZE, &before);
    std::signal(SIGXFSZ, previousHandler);

    EXPECT_EQ(result, 0);
    EXPECT_EQ(TempFolder::read(target), "old contents");
    // Counts plain files directly in the folder, so the taken.xml folder is skipped. Only map.xml
    // may remain; a second file would be a leftover of the broken save.
    std::size_t files = 0;
    for (const auto& entry : std::filesystem::directory_iterator(folder.path()))
        if (entry.is_regular_file()) ++files;
    EXPECT_EQ(files, 1u) << "no temporary file is left behind";

    // With room to write, the same save replaces the old file.
    EXPECT_EQ(MapFile::saveMap(*set, big, target), 1);
    const Loaded reloaded = load(target);
    ASSERT_EQ(reloaded.result, 1);
    EXPECT_EQ(reloaded.layer->MapData, big.MapData);
}

TEST(MapFile, TileImageNameWithMarkupCharactersRoundTrips) {
    TempFolder folder;
    auto set = std::make_shared<TTileSet>();
    // The ampersand and angle brackets have a meaning in XML, so the writer must escape them and
    // the reader must turn them back. Written raw, they would make the saved file malformed.
    set->Init("rock & <moss>.png", 8, 8, 0, 4, {});
    TLayer layer;
    layer.Init(set, {{1}}, 1, 1, 0);
    ASSERT_EQ(MapFile::saveMap(*set, layer, folder.file("named.xml")), 1);
    const Loaded reloaded = load(folder.file("named.xml"));
    ASSERT_EQ(reloaded.result, 1);
    EXPECT_EQ(reloaded.tileSet->Identifier, "rock & <moss>.png");
}

} // namespace
