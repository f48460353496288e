/*
 * Checks how pictures are loaded, cut into frames, masked, saved and turned into textures, using a
 * driver that records its calls and the pixmaps it is given. Cases make or name a picture, load it
 * through the platform calls and compare pixels with colours computed here or with a second image
 * of the same cells. The later cases follow a frame's pixels through their life: absent after a
 * load by name, held after a decode, let go once a texture has them, decoded again when asked for.
 * Mask colour, automatic flags and the embedded file registry are global, so they are set before
 * the loads that depend on them.
 */
#include "drawing_fixture.hpp"

#include "platform/embedded_files.hpp"
#include "platform/file_bytes.hpp"
#include "platform/gfx/image.hpp"
#include "platform/gfx/png_reader.hpp"

#include <algorithm>
#include <cstring>
#include <iterator>
#include <filesystem>
#include <fstream>
#include <unistd.h>

namespace gfxtest {
namespace {

namespace fs = std::filesystem;

// Opaque magenta in ARGB order, the colour setMaskColor(255, 0, 255) names, so masking has one
// pixel to clear in each cell.
constexpr std::uint32_t kMagenta = 0xFFFF00FF;

// Colour of cell `cell` of the sheet below: every cell its own colour.
std::uint32_t cellColor(int cell) { return 0xFF000000u | (std::uint32_t(cell * 20) << 16) | (255u - cell * 20); }

// A 4 x 2 sheet of 8 x 6 cells; the top-left pixel of each cell is magenta.
platform::Pixmap sheet() {
    // 4 cells of 8 pixels make the width of 32, 2 cells of 6 the height of 12.
    platform::Pixmap p(32, 12);
    // Cells count along the rows: pixel (17, 7) lies in cell (7 / 6) * 4 + 17 / 8 = 6, whose
    // colour is 0xFF780087.
    for (int y = 0; y < 12; ++y)
        for (int x = 0; x < 32; ++x) p.writePixel(x, y, cellColor((y / 6) * 4 + x / 8));
    // Written after the fill, which would otherwise paint over the corners. Cell 5, for example,
    // has its corner at (8, 6).
    for (int cell = 0; cell < 8; ++cell) p.writePixel((cell % 4) * 8, (cell / 4) * 6, kMagenta);
    return p;
}

// Adds a folder on disk to the drawing fixture. It is made after the base has set up and removed
// before the base tears down, so a test can use files and graphics together.
class ImageFiles : public DrawingTest {
protected:
    fs::path folder;

    void SetUp() override {
        DrawingTest::SetUp();
        // The process id keeps test programs running at the same time out of each other's folder.
        folder = fs::temp_directory_path() / ("kelvoran_image_test_" + std::to_string(::getpid()));
        fs::create_directories(folder);
    }
    void TearDown() override {
        fs::remove_all(folder);
        DrawingTest::TearDown();
    }
    // Saves the sheet into the folder and gives its path. A failed save is reported here but the
    // path is still returned, so the load that follows fails as well.
    std::string sheetFile() {
        const std::string path = (folder / "sheet.png").string();
        EXPECT_TRUE(sheet().savePng(path));
        return path;
    }
};

TEST_F(ImageFiles, FramesAreCutRowByRowFromTheFirstCell) {
    // Takes cells 2 to 6, which cross a row end: frames 0 and 1 are the last two cells of the top
    // row, frame 2 is cell 4 at the left of the second.
    auto image = platform::loadAnimImage(sheetFile(), 8, 6, 2, 5, 0);
    ASSERT_TRUE(image);
    EXPECT_EQ(image->frameCount(), 5);
    EXPECT_EQ(image->width(), 8);
    EXPECT_EQ(image->height(), 6);
    for (int i = 0; i < 5; ++i) {
        const platform::Pixmap& frame = image->pixmap(i);
        ASSERT_EQ(frame.width(), 8);
        EXPECT_EQ(frame.readPixel(3, 3), cellColor(i + 2)) << "frame " << i;
        // The last pixel of the cell: a cut shifted by one pixel to the right or down would show a
        // neighbour's colour here.
        EXPECT_EQ(frame.readPixel(7, 5), cellColor(i + 2)) << "frame " << i;
        EXPECT_EQ(frame.readPixel(0, 0), kMagenta) << "no mask without MASKEDIMAGE";
    }
    // An index equal to the frame count gives an empty pixmap instead of reading past the frames.
    EXPECT_TRUE(image->pixmap(5).empty());
}

TEST_F(ImageFiles, CellsThatDoNotFitGiveNoImage) {
    const std::string file = sheetFile();
    // The sheet holds 8 cells, so first plus count may reach 8 but not pass it: 0 + 8 loads, while
    // 0 + 9 and 7 + 2 are refused whole rather than cut short.
    EXPECT_TRUE(platform::loadAnimImage(file, 8, 6, 0, 8, 0));
    EXPECT_FALSE(platform::loadAnimImage(file, 8, 6, 0, 9, 0));
    EXPECT_FALSE(platform::loadAnimImage(file, 8, 6, 7, 2, 0));
    EXPECT_FALSE(platform::loadAnimImage(file, 0, 6, 0, 1, 0));
    // One pixel wider than the 32 pixels of the sheet, so not a single cell fits.
    EXPECT_FALSE(platform::loadAnimImage(file, 33, 6, 0, 1, 0));
    EXPECT_FALSE(platform::loadAnimImage((folder / "missing.png").string(), 8, 6, 0, 1, 0));
}

TEST_F(ImageFiles, MaskColourBecomesTransparentOnlyWithTheMaskFlag) {
    // Set before the loads, so that the masked image finds this colour when its pixels are
    // cleared.
    platform::setMaskColor(255, 0, 255);
    const std::string file = sheetFile();
    auto masked = platform::loadImage(file, platform::MASKEDIMAGE);
    auto plain = platform::loadImage(file, platform::FILTEREDIMAGE);
    ASSERT_TRUE(masked && plain);
    // Masking clears the whole pixel and not its alpha alone: 0xFFFF00FF becomes 0, not
    // 0x00FF00FF.
    EXPECT_EQ(masked->pixmap(0).readPixel(0, 0), 0u);
    // loadImage makes one frame of the whole sheet, so (8, 6) is the magenta corner of cell 5.
    EXPECT_EQ(masked->pixmap(0).readPixel(8, 6), 0u);
    EXPECT_EQ(masked->pixmap(0).readPixel(1, 0), cellColor(0));
    EXPECT_EQ(plain->pixmap(0).readPixel(0, 0), kMagenta);
    EXPECT_EQ(masked->flags(), platform::MASKEDIMAGE);
    EXPECT_EQ(plain->flags(), platform::FILTEREDIMAGE);
}

TEST_F(ImageFiles, AutomaticFlagsAndMidHandleApplyToImagesMadeAfterwards) {
    const std::string file = sheetFile();
    // With no flags given, the load takes the automatic ones, which the checks below expect to be
    // masked and filtered until they are changed.
    auto before = platform::loadAnimImage(file, 8, 6, 0, 2);
    platform::setAutoImageFlags(platform::FILTEREDIMAGE | platform::MIPMAPPEDIMAGE);
    platform::setAutoMidHandle(true);
    auto after = platform::loadAnimImage(file, 8, 6, 0, 2);
    ASSERT_TRUE(before && after);
    // The image made before the change keeps its flags and handle: the automatic settings are read
    // when an image is made, not when it is used.
    EXPECT_EQ(before->flags(), platform::MASKEDIMAGE | platform::FILTEREDIMAGE);
    EXPECT_EQ(before->handleX(), 0.0f);
    EXPECT_EQ(after->flags(), platform::FILTEREDIMAGE | platform::MIPMAPPEDIMAGE);
    // Half of the 8 x 6 cell, giving (4, 3). Half of the whole sheet would be (16, 6).
    EXPECT_EQ(after->handleX(), 4.0f);
    EXPECT_EQ(after->handleY(), 3.0f);
}

TEST_F(ImageFiles, EmbeddedFilesAndByteBuffersOpenLikeFiles) {
    const std::string file = sheetFile();
    auto bytes = platform::loadBytes(file);
    ASSERT_TRUE(bytes);
    // The registry keeps a pointer to the bytes for the whole run.
    static std::vector<std::uint8_t> kept;
    // Filled before the registration below and not touched afterwards, since a later change of
    // size could move the bytes and leave the registry's pointer dangling.
    kept = *bytes;
    platform::registerEmbeddedFile("data\\img\\gfxSheetTest.png", kept.data(), kept.size());

    // The prefix sends the load to the registry, and the rest of the name is the one registered
    // above. Cells 4 to 7 are the whole second row of the sheet.
    auto embedded = platform::loadAnimImage("incbin::data\\img\\gfxSheetTest.png", 8, 6, 4, 4, 0);
    auto buffered = platform::loadAnimImage(std::span<const std::uint8_t>(kept), 8, 6, 4, 4, 0);
    ASSERT_TRUE(embedded && buffered);
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(embedded->pixmap(i).readPixel(4, 4), cellColor(4 + i));
        EXPECT_EQ(buffered->pixmap(i).readPixel(4, 4), cellColor(4 + i));
    }
    EXPECT_TRUE(platform::loadImage("incbin::data\\img\\gfxSheetTest.png", 0));
    EXPECT_FALSE(platform::loadImage("incbin::data\\img\\noSuchImage.png", 0));
    // As long as a PNG signature but not one, so the bytes are turned down by content and the load
    // gives null.
    const std::uint8_t garbage[] = {1, 2, 3, 4, 5, 6, 7, 8};
    EXPECT_FALSE(platform::loadImage(std::span<const std::uint8_t>(garbage), 0));
}

TEST_F(ImageFiles, PngWithoutAlphaReadsBackOpaque) {
    platform::Pixmap p(3, 2);
    p.writePixel(0, 0, 0x80102030);
    // A colour under zero alpha: saving without alpha must keep it, so 0x00405060 comes back as
    // 0xFF405060 and not as black.
    p.writePixel(2, 1, 0x00405060);
    const std::string path = (folder / "opaque.png").string();
    ASSERT_TRUE(p.savePng(path, false));
    auto back = platform::Pixmap::load(path);
    ASSERT_TRUE(back);
    EXPECT_EQ(back->readPixel(0, 0), 0xFF102030u);
    EXPECT_EQ(back->readPixel(2, 1), 0xFF405060u);

    // Saved over the first file, this time with alpha, so the half transparent pixel must come
    // back unchanged.
    ASSERT_TRUE(p.savePng(path, true));
    back = platform::Pixmap::load(path);
    ASSERT_TRUE(back);
    EXPECT_EQ(back->readPixel(0, 0), 0x80102030u);
}

TEST_F(ImageFiles, FailedSaveReportsFailureAndLeavesNoFile) {
    platform::Pixmap p(2, 2);
    // Saving does not make missing folders, and the empty pixmap on the next line has no pixels to
    // write. Both report false.
    EXPECT_FALSE(p.savePng((folder / "no_such_folder" / "x.png").string()));
    EXPECT_FALSE(platform::Pixmap().savePng((folder / "empty.png").string()));
    // The folder was made for this test alone, so anything in it now would be left over from one
    // of the two saves.
    EXPECT_TRUE(fs::is_empty(folder));
}

TEST(Pixmap, PixelsOutsideAreIgnoredAndCopiesAreClipped) {
    platform::Pixmap p(4, 4);
    // (-1, 0) lies just before the first pixel and (4, 4) just past the last one on both axes.
    // Such writes must be dropped, and a read outside gives 0.
    p.writePixel(-1, 0, 0xFFFFFFFF);
    p.writePixel(4, 4, 0xFFFFFFFF);
    p.writePixel(3, 3, 0xFF0000FF);
    EXPECT_EQ(p.readPixel(-1, 0), 0u);
    EXPECT_EQ(p.readPixel(3, 3), 0xFF0000FFu);
    // The rectangle runs to 6 on both axes while the source ends at 4. The result keeps the size
    // asked for: source pixel (3, 3) lands at (1, 1), and the part with no source stays 0.
    platform::Pixmap part = p.copyRect(2, 2, 4, 4);
    EXPECT_EQ(part.width(), 4);
    EXPECT_EQ(part.readPixel(1, 1), 0xFF0000FFu);
    EXPECT_EQ(part.readPixel(3, 3), 0u);
}

using ImageDrawing = DrawingTest;

TEST_F(ImageDrawing, FramesAreMadeOnceForEachGraphics) {
    auto image = platform::createAnimImage(sheet(), 8, 6, 0, 8, platform::FILTEREDIMAGE);
    ASSERT_TRUE(image);
    // 8 frames have the indices 0 to 7, so 8 gives no frame and makes no texture.
    EXPECT_FALSE(image->frame(8));
    auto first = image->frame(3);
    // The second request gets the stored frame, which is why the driver has seen just one
    // CreateFrame.
    EXPECT_EQ(image->frame(3), first);
    ASSERT_EQ(fake.named("CreateFrame").size(), 1u);
    EXPECT_EQ(fake.framePixmaps.back().readPixel(2, 2), cellColor(3));

    // Opening again replaces the graphics, and the textures made for the earlier ones cannot serve
    // the new ones.
    ASSERT_TRUE(platform::openGraphics(320, 240));
    EXPECT_NE(image->frame(3), first) << "new graphics need new textures";
    // One more and not eight: a frame's texture is made when that frame is asked for, not for the
    // whole image.
    EXPECT_EQ(fake.named("CreateFrame").size(), 2u);
}

// One drawing call with the numbers the driver should record for it.
struct ImageCallCase {
    const char* name;
    std::function<void(platform::Image&)> draw;
    std::vector<float> frameDraw; // x0 y0 x1 y1 tx ty sx sy sw sh
};

TEST_F(ImageDrawing, ImageCallsPlaceTheFrameByItsHandle) {
    auto image = platform::createAnimImage(sheet(), 8, 6, 0, 8, 0);
    // Different on the two axes, so that swapping them would show.
    image->setHandle(2, 3);
    platform::setOrigin(100, 200);
    platform::setHandle(50, 50); // the drawing handle plays no part in images
    // The origin moves (10, 20) to (110, 220) in each case. "Image" spans 0 - 2 to 8 - 2 across.
    // "Rect" stretches 8 x 6 to 16 x 3, and the handle with it, to (4, 1.5). "SubRect" uses the
    // handle (1, 1) of the call, doubled because 4 x 3 pixels fill 8 x 6. "QuadMirrored" passes
    // its corners on unsorted, so that x0 = 6 beyond x1 = -2 mirrors the picture.
    const ImageCallCase cases[] = {
        {"Image", [](platform::Image& i) { platform::drawImage(i, 10, 20, 1); }, {-2, -3, 6, 3, 110, 220, 0, 0, 8, 6}},
        {"Rect", [](platform::Image& i) { platform::drawImageRect(i, 10, 20, 16, 3, 1); },
         {-4, -1.5f, 12, 1.5f, 110, 220, 0, 0, 8, 6}},
        {"SubRect", [](platform::Image& i) { platform::drawSubImageRect(i, 10, 20, 8, 6, 2, 1, 4, 3, 1, 1, 1); },
         {-2, -2, 6, 4, 110, 220, 2, 1, 4, 3}},
        {"QuadMirrored",
         [](platform::Image& i) { platform::drawImageQuad(i, 1, 6, -3, -2, 3, 10, 20, 0, 0, 8, 6); },
         {6, -3, -2, 3, 110, 220, 0, 0, 8, 6}},
    };
    for (const auto& c : cases) {
        fake.calls.clear();
        c.draw(*image);
        const auto draws = fake.named("FrameDraw");
        ASSERT_EQ(draws.size(), 1u) << c.name;
        // The first recorded argument is skipped, as the expected numbers start at x0.
        EXPECT_EQ(std::vector<float>(draws[0].args.begin() + 1, draws[0].args.end()), c.frameDraw) << c.name;
    }
    fake.calls.clear();
    platform::drawImage(*image, 0, 0, 8);
    EXPECT_TRUE(fake.named("FrameDraw").empty()) << "no such frame";
}

// A plain PNG file is decoded when a frame is first needed; once a frame's texture holds its
// pixels they are let go, and made again from the file for new graphics. Pixels, masking and
// wrap modes come out as a file decoded at once gives them.
TEST_F(ImageFiles, PlainPngFramesAreDecodedWhenFirstNeededAndLetGoOnceUploaded) {
    // A built-in picture: the plain form (the image library's own files are not).
    platform::registerBuiltinFiles();
    const std::string file = "incbin::data\\img\\bunny.png";
    const auto bytes = platform::loadBytes(file);
    ASSERT_TRUE(bytes);
    const int flags = platform::MASKEDIMAGE;
    // The same cells loaded two ways: by name the decode is put off, from bytes in memory it is
    // done during the load. The second image is the yardstick for the first.
    auto deferred = platform::loadAnimImage(file, 32, 32, 2, 5, flags);
    auto atOnce = platform::loadAnimImage(std::span<const std::uint8_t>(*bytes), 32, 32, 2, 5, flags);
    ASSERT_TRUE(deferred && atOnce);
    EXPECT_EQ(deferred->frameCount(), 5);
    EXPECT_EQ(deferred->width(), 32);
    EXPECT_EQ(deferred->height(), 32);
    for (int i = 0; i < 5; ++i) {
        EXPECT_FALSE(deferred->holdsPixels(i)) << "nothing decoded at load, frame " << i;
        EXPECT_TRUE(atOnce->holdsPixels(i));
    }

    // No frame exists yet, so the image has to remember the wrap and pass it on when it makes one.
    deferred->setWrap(platform::TextureWrap::Repeat, platform::TextureWrap::ClampToEdge);
    EXPECT_EQ(fake.framesMade, 0) << "no texture before the first draw";
    ASSERT_TRUE(deferred->frame(1));
    EXPECT_EQ(fake.framesMade, 1);
    EXPECT_FALSE(deferred->holdsPixels(1)) << "the texture holds frame 1";
    EXPECT_TRUE(deferred->holdsPixels(3)) << "decoded with frame 1, waiting for its own draw";
    ASSERT_EQ(fake.named("FrameWrap").size(), 1u) << "the wrap set before reaches the frame made after";
    const std::vector<float> wrap = fake.last("FrameWrap").args;
    ASSERT_EQ(wrap.size(), 3u);
    EXPECT_EQ(wrap[1], 1.0f) << "repeats horizontally";
    EXPECT_EQ(wrap[2], 0.0f) << "clamped vertically";

    // What the texture got, and what the pixmaps give, equals the frames decoded at once.
    EXPECT_TRUE(samePixels(fake.framePixmaps.back(), atOnce->pixmap(1)));
    // Frame 1 has let its pixels go, so asking for its pixmap decodes it again.
    for (int i = 0; i < 5; ++i)
        EXPECT_TRUE(samePixels(deferred->pixmap(i), atOnce->pixmap(i))) << "frame " << i;

    // New graphics: the frame is decoded again from the file for its new texture.
    ASSERT_TRUE(deferred->frame(0));
    // Frame 0 held pixels until this upload. With them gone, the new graphics below can get their
    // texture only by another decode.
    EXPECT_FALSE(deferred->holdsPixels(0));
    platform::closeGraphics();
    ASSERT_TRUE(platform::openGraphics(640, 480));
    const int before = fake.framesMade;
    ASSERT_TRUE(deferred->frame(0));
    EXPECT_EQ(fake.framesMade, before + 1);
    EXPECT_TRUE(samePixels(fake.framePixmaps.back(), atOnce->pixmap(0)));
    EXPECT_FALSE(deferred->holdsPixels(0));

    // Images made from pixmaps have nothing to decode again from: they keep their pixels.
    ASSERT_TRUE(atOnce->frame(2));
    EXPECT_TRUE(atOnce->holdsPixels(2));
}

TEST_F(ImageFiles, FramesOutOfUseAreDecodedOnlyWhenAskedFor) {
    platform::registerBuiltinFiles();
    const std::string file = "incbin::data\\img\\bunny.png";
    const auto bytes = platform::loadBytes(file);
    ASSERT_TRUE(bytes);
    auto atOnce = platform::loadAnimImage(std::span<const std::uint8_t>(*bytes), 32, 32, 0, 6, 0);
    auto deferred = platform::loadAnimImage(file, 32, 32, 0, 6, 0);
    ASSERT_TRUE(deferred && atOnce);
    // Given before the first decode, since it decides which frames that decode takes: 0 and 2 are
    // in use, 1 and 3 are not, 4 and 5 lie past the list.
    deferred->setFramesInUse({true, false, true, false});

    // Drawing frame 0 decodes frame 2 with it, the frames out of use stay undecoded (frames past
    // the set given count as out of use).
    ASSERT_TRUE(deferred->frame(0));
    // Frame 0 is false because its texture has the pixels, frame 2 is true because it was decoded
    // and not yet drawn, and the others were never decoded.
    const std::vector<bool> held = {false, false, true, false, false, false};
    for (int i = 0; i < 6; ++i) EXPECT_EQ(deferred->holdsPixels(i), held[i]) << "frame " << i;

    // A frame out of use is decoded on its own when drawn, with the same pixels.
    ASSERT_TRUE(deferred->frame(3));
    EXPECT_TRUE(samePixels(fake.framePixmaps.back(), atOnce->pixmap(3)));
    EXPECT_FALSE(deferred->holdsPixels(3));
    // Decoding frame 3 on its own brings no other unused frame with it, and frame 2 keeps what it
    // had.
    EXPECT_FALSE(deferred->holdsPixels(1));
    EXPECT_TRUE(deferred->holdsPixels(2));
    for (int i = 0; i < 6; ++i)
        EXPECT_TRUE(samePixels(deferred->pixmap(i), atOnce->pixmap(i))) << "frame " << i;

    // Back to every frame in use: the next decode takes every frame it lacks.
    auto again = platform::loadAnimImage(file, 32, 32, 0, 6, 0);
    again->setFramesInUse({true});
    // An empty list lifts the limit instead of putting every frame out of use.
    again->setFramesInUse({});
    ASSERT_TRUE(again->frame(1));
    for (int i = 0; i < 6; ++i) EXPECT_EQ(again->holdsPixels(i), i != 1) << "frame " << i;
}

TEST_F(ImageFiles, WholePictureFramesDecodeOnDemandAsThePictureReads) {
    // A built-in picture whose one frame is the whole picture, loaded both ways a skin can be.
    platform::registerBuiltinFiles();
    const std::string file = "incbin::data\\img\\k.png";
    const auto bytes = platform::loadBytes(file);
    ASSERT_TRUE(bytes);
    // The picture row by row, as a sheet's frames are cut from it.
    platform::PngReader reader;
    ASSERT_TRUE(reader.open(*bytes));
    // Needs no clearing, as the rows read next cover it all: pitch bytes for each of its rows.
    platform::Pixmap rows = platform::Pixmap::unfilled(reader.width(), reader.height());
    ASSERT_TRUE(reader.readRows([&](int y, const std::uint8_t* row) {
        std::memcpy(rows.pixels() + y * rows.pitch(), row, rows.pitch());
    }));
    // The mask colour is one the picture has, so that masking shows.
    const std::uint32_t middle = rows.readPixel(rows.width() / 2, rows.height() / 2);
    // A middle pixel of 0 would look the same masked and unmasked, and the last check of each case
    // would prove nothing.
    ASSERT_NE(middle & 0xFF000000u, 0u);
    // Takes the channels out of the ARGB value: 0xFF336699 would give 51, 102 and 153.
    platform::setMaskColor(int(middle >> 16) & 255, int(middle >> 8) & 255, int(middle) & 255);
    struct Case {
        const char* what;
        int flags;
        bool anim;
    };
    const Case cases[] = {{"plain image", 0, false},
                          {"masked image", platform::MASKEDIMAGE, false},
                          {"one-frame sheet", platform::MASKEDIMAGE, true}};
    for (const Case& c : cases) {
        auto deferred = c.anim ? platform::loadAnimImage(file, rows.width(), rows.height(), 0, 1, c.flags)
                               : platform::loadImage(file, c.flags);
        // Made from the rows read above under the same mask colour, so it shows what a decode put
        // off until now has to give.
        auto expected = platform::createImage(rows, c.flags);
        ASSERT_TRUE(deferred && expected) << c.what;
        EXPECT_FALSE(deferred->holdsPixels(0)) << c.what;
        ASSERT_TRUE(deferred->frame(0)) << c.what;
        EXPECT_TRUE(samePixels(fake.framePixmaps.back(), expected->pixmap(0))) << c.what;
        EXPECT_FALSE(deferred->holdsPixels(0)) << c.what << ": the texture holds the pixels";
        EXPECT_TRUE(samePixels(deferred->pixmap(0), expected->pixmap(0))) << c.what << ": decoded again";
        const bool masked = c.flags & platform::MASKEDIMAGE;
        EXPECT_EQ(deferred->pixmap(0).readPixel(rows.width() / 2, rows.height() / 2), masked ? 0u : middle)
            << c.what;
    }
    // The mask colour is global, so the picture's own colour must not stay set.
    platform::setMaskColor(0, 0, 0);
}

TEST_F(ImageFiles, BackgroundDecodeGivesTheFramesInUseTheirPixelsWithoutATexture) {
    platform::registerBuiltinFiles();
    const std::string bunny = "incbin::data\\img\\bunny.png";
    const std::string whole = "incbin::data\\img\\k.png";
    const auto bunnyBytes = platform::loadBytes(bunny);
    const auto wholeBytes = platform::loadBytes(whole);
    ASSERT_TRUE(bunnyBytes && wholeBytes);
    struct Case {
        const char* what;
        std::shared_ptr<platform::Image> image;
        std::shared_ptr<platform::Image> expected; // the same frames decoded at once
        std::vector<bool> inUse;
    };
    // Hides the sheet() function above: in this test it loads the bunny picture by name, with the
    // decode put off.
    auto sheet = [&](int flags) { return platform::loadAnimImage(bunny, 32, 32, 2, 5, flags); };
    auto sheetAtOnce = [&](int flags) {
        return platform::loadAnimImage(std::span<const std::uint8_t>(*bunnyBytes), 32, 32, 2, 5, flags);
    };
    std::vector<Case> cases;
    cases.push_back({"sheet", sheet(0), sheetAtOnce(0), {}});
    cases.push_back({"masked sheet", sheet(platform::MASKEDIMAGE), sheetAtOnce(platform::MASKEDIMAGE), {}});
    // Four entries for five frames: 1 and 3 are in use, and frame 4 counts as out of use because
    // the list ends before it.
    cases.push_back({"sheet, some frames in use", sheet(0), sheetAtOnce(0), {false, true, false, true}});
    cases.push_back({"whole picture", platform::loadImage(whole, 0),
                     platform::loadImage(std::span<const std::uint8_t>(*wholeBytes), 0), {}});
    std::vector<std::shared_ptr<platform::Image>> images;
    for (Case& c : cases) {
        ASSERT_TRUE(c.image && c.expected) << c.what;
        // Has to come before the decode is started, which takes only the frames in use.
        if (!c.inUse.empty()) c.image->setFramesInUse(c.inUse);
        images.push_back(c.image);
    }
    {
        platform::BackgroundDecode decode(images);
        decode.finish();
        decode.finish(); // a second finish has nothing left to hand over
    }
    EXPECT_EQ(fake.framesMade, 0) << "decoding makes no texture";
    for (const Case& c : cases)
        for (int i = 0; i < c.image->frameCount(); ++i) {
            // Repeats the image's rule: an empty list means every frame, and a frame past the end
            // of a list is out of use.
            const bool inUse = c.inUse.empty() || (static_cast<std::size_t>(i) < c.inUse.size() && c.inUse[i]);
            // Asked before the pixmap on the next line, because pixmap() decodes a frame that
            // lacks its pixels and would make this true for frames the background decode left
            // alone.
            EXPECT_EQ(c.image->holdsPixels(i), inUse) << c.what << ", frame " << i;
            EXPECT_TRUE(samePixels(c.image->pixmap(i), c.expected->pixmap(i))) << c.what << ", frame " << i;
        }

    // Drawn as usual afterwards: the texture gets the decoded pixels, which then go.
    ASSERT_TRUE(cases[0].image->frame(3));
    EXPECT_EQ(fake.framesMade, 1);
    EXPECT_TRUE(samePixels(fake.framePixmaps.back(), cases[0].expected->pixmap(3)));
    EXPECT_FALSE(cases[0].image->holdsPixels(3));
}

TEST_F(ImageFiles, ImagesUsedWhileTheirBackgroundDecodeRunsKeepWhatTheyGot) {
    platform::registerBuiltinFiles();
    const std::string bunny = "incbin::data\\img\\bunny.png";
    auto image = platform::loadAnimImage(bunny, 32, 32, 0, 4, 0);
    // Loaded by name as well, so it is decoded only when its pixmaps are asked for below. It takes
    // no part in the background decode.
    auto atOnce = platform::loadAnimImage(bunny, 32, 32, 0, 4, 0);
    ASSERT_TRUE(image && atOnce);
    platform::BackgroundDecode decode({image});
    // Drawn before the decode is handed over: frame 0 is decoded here (with the others) and
    // uploaded, which lets its pixels go.
    ASSERT_TRUE(image->frame(0));
    EXPECT_FALSE(image->holdsPixels(0));
    // The background result holds frame 0 too. Handing it over must skip that frame, and the
    // others must end up with the same pixels whichever decode supplied them.
    decode.finish();
    EXPECT_FALSE(image->holdsPixels(0)) << "the texture holds frame 0: no second copy beside it";
    for (int i = 1; i < 4; ++i) {
        EXPECT_TRUE(image->holdsPixels(i)) << "frame " << i;
        EXPECT_TRUE(samePixels(image->pixmap(i), atOnce->pixmap(i))) << "frame " << i;
    }
}

TEST_F(ImageFiles, FaultyPicturesDecodedInTheBackgroundStayUndecoded) {
    // A built-in picture (the plain form) with a byte of its compressed data changed: its
    // structure reads, its pixels do not (the chunk's checksum no longer holds).
    platform::registerBuiltinFiles();
    const auto original = platform::loadBytes("incbin::data\\img\\bunny.png");
    ASSERT_TRUE(original);
    std::vector<char> bytes(original->begin(), original->end());
    const std::string idat = "IDAT";
    // Finds the first data chunk by its type name. The four bytes before the name are the chunk's
    // length and stay as they are.
    const auto at = std::search(bytes.begin(), bytes.end(), idat.begin(), idat.end());
    ASSERT_NE(at, bytes.end());
    // 4 steps over the type name and 40 goes into the compressed data, so the chunk's length and
    // type still read correctly.
    at[4 + 40] ^= 0x55;
    const std::string faulty = (folder / "faulty.png").string();
    // The stream is a temporary that closes at the end of this statement, so the file is complete
    // before it is loaded.
    std::ofstream(faulty, std::ios::binary).write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    auto image = platform::loadAnimImage(faulty, 32, 32, 0, 4, 0);
    ASSERT_TRUE(image) << "the structure reads: decoded on demand";
    {
        // finish() is not called, so the checks below also cover a decode that just goes out of
        // scope.
        platform::BackgroundDecode decode({image});
    }
    for (int i = 0; i < 4; ++i) EXPECT_FALSE(image->holdsPixels(i)) << "frame " << i;
    // Asking for the pixels tries the decode again on demand. It fails too, giving an empty pixmap
    // and no frame instead of a damaged picture.
    EXPECT_TRUE(image->pixmap(0).empty());
    EXPECT_FALSE(image->frame(0));
}

} // namespace
} // namespace gfxtest
