// The limit table: every value a level file can size loads at its limit, and one past it the
// level is refused with a report while the running level stays exactly as it was.

#include "level_test_support.hpp"

#include "platform/file_limits.hpp"

#include <cstdint>
#include <functional>
#include <string>

namespace {

using level_test::LevelTest;
using level_test::Probe;
namespace limits = file_limits;
namespace fs = std::filesystem;

// A tile-layer file over the built-in sheet; `body` comes after the defaults, so an element of
// it overrides the default of the same name (a later duplicate wins).
std::string mapText(const std::string& body) {
    return "<?xml version=\"1.0\"?>\n<Map><TileImage>Kelvoran.png</TileImage><TileWidth>32</TileWidth>"
           "<TileHeight>32</TileHeight><TileCount>768</TileCount><Width>4</Width><Height>3</Height>" +
           body + "</Map>\n";
}

// Reserves the full length first, as the counts come from the limits and may be large. Zero times
// gives an empty string, which a case using n - 1 copies relies on when n is 1.
std::string repeated(const std::string& text, std::int64_t times) {
    std::string out;
    out.reserve(text.size() * static_cast<std::size_t>(times));
    for (std::int64_t i = 0; i < times; ++i)
        out += text;
    return out;
}

// One row of `values` cells "1,1,...".
std::string row(const char* element, std::int64_t values) {
    std::string text = std::string("<") + element + ">";
    text.reserve(static_cast<std::size_t>(values) * 2 + 8);
    // The comma goes before each value but the first, so 3 values give 1,1,1 without an empty cell
    // at either end.
    for (std::int64_t i = 0; i < values; ++i)
        text += i ? ",1" : "1";
    return text + "</" + element + ">";
}

// `text` padded with comments after its root to exactly `bytes` bytes.
std::string paddedTo(const std::string& text, std::size_t bytes) {
    const std::string open = "<!--", close = "-->\n";
    constexpr std::size_t kComment = 4096;
    std::string out = text;
    out.reserve(bytes);
    // The sizes are unsigned, so the text must be at least 8 bytes shorter than the target, the
    // length of one comment's markup, or the subtractions wrap. Stopping while up to two comments'
    // worth is left keeps room for the closing one: with 5000 bytes to go it holds 4992 spaces
    // plus its 8 bytes of markup.
    while (bytes - out.size() > 2 * kComment)
        out += open + std::string(kComment - open.size() - close.size(), ' ') + close;
    return out + open + std::string(bytes - out.size() - open.size() - close.size(), ' ') + close;
}

// The wrapper already holds one Gravity element, which is why the case that counts elements adds
// only n - 1 more.
std::string entities(const std::string& body) {
    return "<?xml version=\"1.0\"?>\n<Entities><Gravity x=\"0.0\" y=\"-96.0\"/>" + body + "</Entities>\n";
}

std::uint32_t crc32Of(const std::string& bytes) {
    std::uint32_t crc = 0xFFFFFFFFu;
    // The unsigned type matters: a signed char of 0x80 or above would be sign-extended and disturb
    // the upper bits of the checksum.
    for (unsigned char byte : bytes) {
        crc ^= byte;
        // Works low bit first. The term 0u - (crc & 1u) is all ones when the low bit is set and 0
        // when it is not, so the polynomial is mixed in without a branch.
        for (int bit = 0; bit < 8; ++bit)
            crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
    }
    return ~crc;
}

// PNG stores its integers with the highest byte first: 258 becomes the bytes 0, 0, 1, 2.
std::string big32(std::uint32_t v) {
    return {static_cast<char>(v >> 24), static_cast<char>(v >> 16), static_cast<char>(v >> 8),
            static_cast<char>(v)};
}

// The length counts the data alone, while the checksum covers the type and the data together, as
// PNG requires.
std::string chunk(const std::string& type, const std::string& data) {
    return big32(static_cast<std::uint32_t>(data.size())) + type + data + big32(crc32Of(type + data));
}

// A PNG whose header declares `w` x `h` pixels; only its header is ever read here.
std::string declaredPng(std::int64_t w, std::int64_t h) {
    // The strings that hold zero bytes are built with an explicit length, since the plain
    // constructor would stop at the first zero. The padding below is w x h / 16384 bytes, so 8192
    // x 2048 pixels would add 1024 spaces.
    const std::string header = big32(static_cast<std::uint32_t>(w)) + big32(static_cast<std::uint32_t>(h)) +
                               std::string("\x08\x06\x00\x00\x00", 5);
    // A comment makes the file as long as the densest picture data of that size: a file shorter
    // than that is refused as one that ends before its data, whatever its size.
    const std::string comment = std::string("Comment\0", 8) + std::string(static_cast<std::size_t>(w * h / 16384), ' ');
    return std::string("\x89PNG\r\n\x1a\n", 8) + chunk("IHDR", header) + chunk("tEXt", comment) +
           chunk("IDAT", std::string("\x78\x9c\x03\x00", 4)) + chunk("IEND", "");
}

// Which file of the level a case writes, and its text for a value n; with `image`, also the
// tile image "maps/strip.png" the layer names.
struct LimitCase {
    // Also becomes the test's name once reduced to letters and digits, so two cases must still
    // differ after that.
    const char* name;
    const char* file;
    // The largest n that must load; limit + 1 must be refused.
    std::int64_t limit;
    std::function<std::string(std::int64_t n)> text;
    // Empty for cases that need no picture, so it has to be checked before it is called.
    std::function<std::string(std::int64_t n)> image = {};
};

// Where the limit is a product, one factor is fixed and the limit divided by it. With 2048
// columns, kMaxLayerCells / 2048 rows stay within the cell limit and one more row passes it, even
// if the division leaves a remainder.
const LimitCase kCases[] = {
    {"Width", "mainground.xml", limits::kMaxLayerSide,
     [](std::int64_t n) { return mapText("<Width>" + std::to_string(n) + "</Width><Height>1</Height>"); }},
    {"Height", "background.xml", limits::kMaxLayerSide,
     [](std::int64_t n) { return mapText("<Width>1</Width><Height>" + std::to_string(n) + "</Height>"); }},
    {"Width x Height", "mainground.xml", limits::kMaxLayerCells / 2048,
     [](std::int64_t n) { return mapText("<Width>2048</Width><Height>" + std::to_string(n) + "</Height>"); }},
    {"Data rows", "foreground.xml", limits::kMaxLayerSide,
     [](std::int64_t n) { return mapText("<Data>" + repeated("<D>1</D>", n) + "</Data>"); }},
    {"Values in a data row", "mainground.xml", limits::kMaxLayerSide,
     [](std::int64_t n) { return mapText("<Data>" + row("D", n) + "</Data>"); }},
    // Short rows padded to one long row: the padded rows count, not the cells written.
    {"Data rows x longest row", "mainground.xml", limits::kMaxLayerCells / limits::kMaxLayerSide,
     [](std::int64_t n) {
         // The n - 1 short rows and the one long row make n rows, each counted as kMaxLayerSide
         // wide.
         return mapText("<Data>" + repeated("<D>1</D>", n - 1) + row("D", limits::kMaxLayerSide) + "</Data>");
     }},
    {"Tile sequences", "mainground.xml", limits::kMaxTileSequences,
     [](std::int64_t n) {
         return mapText("<TileSequences>" + repeated("<S>1,100,1</S>", n) + "</TileSequences>");
     }},
    {"Values in a tile sequence", "background.xml", limits::kMaxSequenceValues,
     [](std::int64_t n) { return mapText("<TileSequences>" + row("S", n) + "</TileSequences>"); }},
    {"TileWidth", "mainground.xml", limits::kMaxTileSide,
     [](std::int64_t n) { return mapText("<TileWidth>" + std::to_string(n) + "</TileWidth>"); }},
    {"TileHeight", "foreground.xml", limits::kMaxTileSide,
     [](std::int64_t n) { return mapText("<TileHeight>" + std::to_string(n) + "</TileHeight>"); }},
    {"Overlap", "mainground.xml", limits::kMaxTileSide,
     [](std::int64_t n) { return mapText("<Overlap>-" + std::to_string(n) + "</Overlap>"); }},
    {"TileCount", "mainground.xml", limits::kMaxTileCount,
     [](std::int64_t n) { return mapText("<TileCount>" + std::to_string(n) + "</TileCount>"); }},
    {"TileImage bytes", "foreground.xml", static_cast<std::int64_t>(limits::kMaxTextBytes),
     [](std::int64_t n) {
         // The test writes no picture of this name, so at the limit a layer without its image must
         // still load with no report.
         return mapText("<TileImage>" + std::string(static_cast<std::size_t>(n), 'a') + "</TileImage>");
     }},
    {"Tile image side", "mainground.xml", limits::kMaxImageSide,
     [](std::int64_t) { return mapText("<TileImage>strip.png</TileImage><TileCount>0</TileCount>"); },
     [](std::int64_t n) { return declaredPng(n, 1); }},
    {"Tile image pixels", "background.xml", limits::kMaxImagePixels / 8192,
     [](std::int64_t) { return mapText("<TileImage>strip.png</TileImage><TileCount>0</TileCount>"); },
     [](std::int64_t n) { return declaredPng(8192, n); }},
    {"Layer file bytes", "mainground.xml", static_cast<std::int64_t>(limits::kMaxXmlFileBytes),
     [](std::int64_t n) { return paddedTo(mapText(""), static_cast<std::size_t>(n)); }},
    {"Entities file bytes", "entities.xml", static_cast<std::int64_t>(limits::kMaxXmlFileBytes),
     [](std::int64_t n) { return paddedTo(entities(""), static_cast<std::size_t>(n)); }},
    {"Entity elements", "entities.xml", limits::kMaxEntityElements,
     [](std::int64_t n) { return entities(repeated("<Gravity x=\"0.0\" y=\"-96.0\"/>", n - 1)); }},
    {"Attribute bytes", "entities.xml", static_cast<std::int64_t>(limits::kMaxTextBytes),
     [](std::int64_t n) {
         return entities("<Gravity x=\"0.0\" y=\"-96.0\" note=\"" +
                         std::string(static_cast<std::size_t>(n), 'a') + "\"/>");
     }},
    {"Text bytes", "entities.xml", static_cast<std::int64_t>(limits::kMaxTextBytes),
     [](std::int64_t n) {
         return entities("<Note>" + std::string(static_cast<std::size_t>(n), 'a') + "</Note>");
     }},
    {"Skin entries", "skins.xml", limits::kMaxCatalogueEntries,
     [](std::int64_t n) {
         return "<?xml version=\"1.0\"?>\n<Skins>" + repeated("<Skin/>", n) + "</Skins>\n";
     }},
    {"Sound entries", "audio.xml", limits::kMaxCatalogueEntries,
     [](std::int64_t n) {
         return "<?xml version=\"1.0\"?>\n<Audio>" + repeated("<Audio/>", n) + "</Audio>\n";
     }},
    {"Particle entries", "particles.xml", limits::kMaxCatalogueEntries,
     [](std::int64_t n) {
         // Elements called note count towards the limit too, so the number of children decides
         // here and not their name.
         return "<?xml version=\"1.0\"?>\n<particles>" + repeated("<note/>", n) + "</particles>\n";
     }},
};

class FileLimitTable : public LevelTest, public ::testing::WithParamInterface<LimitCase> {};

// Loads a level at the limit, marks its state, then tries one past the limit and compares the
// state with what was there before.
TEST_P(FileLimitTable, AtTheLimitTheLevelLoadsOnePastItIsRefusedAndTheRunningLevelStays) {
    const LimitCase& c = GetParam();
    writeLevel("AtLimit");
    // Written after writeLevel, so that the case's text is what the load finds under this name.
    folder.write("maps/AtLimit/" + std::string(c.file), c.text(c.limit));
    if (c.image) folder.write("maps/strip.png", c.image(c.limit));
    load("AtLimit");
    // The message is evaluated only when the expectation fails, so front() is not called on an
    // empty list.
    EXPECT_TRUE(errors.empty()) << errors.front();

    // The running level: its layers, its world and one entity in it.
    auto probe = Probe::make("p", {3, -3});
    const auto background = level->backgroundLayer;
    const auto main = level->mainLayer;
    const auto foreground = level->foregroundLayer;
    PhysicsWorld* world = TLevel::mainWorld();
    level->globalZoomFactor = 2.0f;

    writeLevel("PastLimit");
    const std::string path = "maps/PastLimit/" + std::string(c.file);
    folder.write(path, c.text(c.limit + 1));
    // Both levels name the same picture, so this also replaces, on disk, the one the running level
    // was loaded from.
    if (c.image) folder.write("maps/strip.png", c.image(c.limit + 1));
    // Taken after the last write and before the load, so that a write by the load itself would
    // show as a newer time.
    const auto before = fs::last_write_time(folder.path() / path);
    EXPECT_EQ(TLevel::Load("PastLimit", 0), 0);
    // An assertion that stops the test, because the next line reads errors[0]. The first load left
    // the list empty, so the one report comes from the refused level.
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find(path), std::string::npos) << errors[0];
    EXPECT_EQ(level->currentLevelName, "AtLimit");
    EXPECT_EQ(level->backgroundLayer, background);
    EXPECT_EQ(level->mainLayer, main);
    EXPECT_EQ(level->foregroundLayer, foreground);
    EXPECT_EQ(TLevel::mainWorld(), world);
    EXPECT_FALSE(probe->removed);
    // The one object counted is the probe; entities left over from the refused level would raise
    // the number.
    EXPECT_EQ(TB2Object::Count(), 1);
    EXPECT_FLOAT_EQ(level->globalZoomFactor, 2.0f);
    EXPECT_EQ(fs::last_write_time(folder.path() / path), before) << "nothing is written";
}

INSTANTIATE_TEST_SUITE_P(Limits, FileLimitTable, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<LimitCase>& info) {
                             std::string name;
                             // GoogleTest accepts only letters, digits and underscores in these
                             // names, so the rest is dropped: "Width x Height" becomes
                             // WidthxHeight. The cast is needed because isalnum is undefined for
                             // negative char values.
                             for (const char* p = info.param.name; *p; ++p)
                                 if (std::isalnum(static_cast<unsigned char>(*p))) name += *p;
                             return name;
                         });

TEST(FileLimits, ImageSizesAreBoundedBySideAndByPixels) {
    EXPECT_TRUE(limits::imageSizeAllowed(limits::kMaxImageSide, 1));
    EXPECT_TRUE(limits::imageSizeAllowed(1, limits::kMaxImageSide));
    EXPECT_FALSE(limits::imageSizeAllowed(limits::kMaxImageSide + 1, 1));
    EXPECT_FALSE(limits::imageSizeAllowed(1, limits::kMaxImageSide + 1));
    // Both sides are within the side limit here, so the pixel count alone decides: one more row of
    // 8192 is refused.
    EXPECT_TRUE(limits::imageSizeAllowed(8192, limits::kMaxImagePixels / 8192));
    EXPECT_FALSE(limits::imageSizeAllowed(8192, limits::kMaxImagePixels / 8192 + 1));
    // Zero and negative sides are refused although their product is far below the pixel limit.
    EXPECT_FALSE(limits::imageSizeAllowed(0, 1));
    EXPECT_FALSE(limits::imageSizeAllowed(1, -1));
}

} // namespace
