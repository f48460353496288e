// The thumbnail tool run as a level author runs it: real PNG files in a temporary folder, the
// tool's exit code, the size and the colours of the picture it writes.

#include "support/temp_folder.hpp"

#include <FreeImage.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

namespace {

namespace fs = std::filesystem;

// Each test paints a PNG with writePng, starts the tool in a shell through the fixture's run, and
// decodes the result with readPng into a top-down list of pixels. Sources use flat colour areas,
// so a few sample points are enough to show a wrong cut, a flip or swapped channels. Sizes are
// asserted before pixels are sampled, because lookups into a Picture are not range checked.
struct Rgb {
    int r = 0, g = 0, b = 0;
};

// A picture of size w x h whose colour at (x, y) (y from the top) comes from paint.
template <class Paint>
void writePng(const fs::path& path, int w, int h, Paint paint) {
    FIBITMAP* bits = FreeImage_Allocate(w, h, 24);
    ASSERT_NE(bits, nullptr);
    for (int y = 0; y < h; ++y) {
        // FreeImage stores scanlines bottom up, so row y from the top is scanline h - 1 - y; with
        // h = 48, y = 0 goes to scanline 47.
        BYTE* line = FreeImage_GetScanLine(bits, h - 1 - y);
        for (int x = 0; x < w; ++x) {
            const Rgb c = paint(x, y);
            // The FI_RGBA constants give the channel's byte offset, as the order of red and blue
            // depends on the platform.
            line[x * 3 + FI_RGBA_RED] = static_cast<BYTE>(c.r);
            line[x * 3 + FI_RGBA_GREEN] = static_cast<BYTE>(c.g);
            line[x * 3 + FI_RGBA_BLUE] = static_cast<BYTE>(c.b);
        }
    }
    ASSERT_TRUE(FreeImage_Save(FIF_PNG, bits, path.c_str(), PNG_DEFAULT));
    FreeImage_Unload(bits);
}

struct Picture {
    int width = 0, height = 0;
    std::vector<Rgb> pixels;
    // Rows lie one after another from the top: at width 160, (40, 30) is index 30 * 160 + 40 =
    // 4840.
    Rgb at(int x, int y) const { return pixels[static_cast<size_t>(y * width + x)]; }
};

// Returns a 0 x 0 picture if loading fails, so the caller's size assertion stops the test before
// any pixel is read.
Picture readPng(const fs::path& path) {
    Picture out;
    EXPECT_EQ(FreeImage_GetFileType(path.c_str(), 0), FIF_PNG) << path;
    FIBITMAP* raw = FreeImage_Load(FIF_PNG, path.c_str(), PNG_DEFAULT);
    if (!raw) return out;
    FIBITMAP* bits = FreeImage_ConvertTo24Bits(raw);
    FreeImage_Unload(raw);
    out.width = static_cast<int>(FreeImage_GetWidth(bits));
    out.height = static_cast<int>(FreeImage_GetHeight(bits));
    for (int y = 0; y < out.height; ++y) {
        const BYTE* line = FreeImage_GetScanLine(bits, out.height - 1 - y);
        for (int x = 0; x < out.width; ++x)
            out.pixels.push_back({line[x * 3 + FI_RGBA_RED], line[x * 3 + FI_RGBA_GREEN], line[x * 3 + FI_RGBA_BLUE]});
    }
    FreeImage_Unload(bits);
    return out;
}

// The tolerance of 8 per channel leaves room for rounding in the rescale, yet is far smaller than
// the gaps between the test colours.
void expectNear(const Rgb& got, const Rgb& want, const std::string& where) {
    EXPECT_NEAR(got.r, want.r, 8) << where;
    EXPECT_NEAR(got.g, want.g, 8) << where;
    EXPECT_NEAR(got.b, want.b, 8) << where;
}

class Thumbnail : public ::testing::Test {
  protected:
    TempFolder temp;
    // Initialised from temp, so it must stay declared after it.
    const fs::path folder = temp.path();

    int run(const std::string& arguments) {
        const std::string command = std::string("'") + KELVORAN_THUMBNAIL + "' " + arguments + " 2>/dev/null";
        const int status = std::system(command.c_str());
        // std::system returns a wait status, not the exit code; -1 marks a tool that did not exit
        // normally and cannot be mistaken for a code from 0 to 255.
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }
    // Keeps spaces in a path from splitting the argument, as in "no folder" below; the path itself
    // must hold no single quote.
    std::string quoted(const fs::path& p) { return "'" + p.string() + "'"; }
};

const Rgb kRed{220, 30, 30}, kGreen{30, 200, 40}, kBlue{30, 60, 220}, kYellow{240, 220, 40};

// Four quadrants of a game-sized screenshot, each kept in its corner of the thumbnail.
Rgb quadrants(int x, int y, int w, int h) {
    if (y < h / 2) return x < w / 2 ? kRed : kGreen;
    return x < w / 2 ? kBlue : kYellow;
}

TEST_F(Thumbnail, ScalesAScreenshotToThePreviewSizeKeepingWhereEachColourIs) {
    struct Case {
        int sourceW, sourceH;
        std::string size;  // extra arguments
        int wantW, wantH;
    };
    const Case cases[] = {
        {1024, 768, "", 160, 120},       // the game's window, the preview's size
        {1024, 768, "256 192", 256, 192},  // a larger picture of the same shape
        {800, 600, "", 160, 120},
    };
    for (const Case& c : cases) {
        const fs::path in = folder / "kelvoran000.png", out = folder / "thumbnail.png";
        // Every case writes to the same name, so a picture left by the previous case must not pass
        // for this one's.
        fs::remove(out);
        writePng(in, c.sourceW, c.sourceH, [&](int x, int y) { return quadrants(x, y, c.sourceW, c.sourceH); });
        ASSERT_EQ(run(quoted(in) + " " + quoted(out) + " " + c.size), 0) << c.sourceW << "x" << c.sourceH;
        const Picture p = readPng(out);
        ASSERT_EQ(p.width, c.wantW);
        ASSERT_EQ(p.height, c.wantH);
        // Quarter points are the quadrants' centres, (40, 30) to (120, 90) at 160 x 120, well away
        // from the borders where the filter mixes colours.
        const int qx = c.wantW / 4, qy = c.wantH / 4;
        expectNear(p.at(qx, qy), kRed, "top left");
        expectNear(p.at(3 * qx, qy), kGreen, "top right");
        expectNear(p.at(qx, 3 * qy), kBlue, "bottom left");
        expectNear(p.at(3 * qx, 3 * qy), kYellow, "bottom right");
    }
}

TEST_F(Thumbnail, AWiderPictureIsCutAroundItsCentreToThePreviewShape) {
    // 1280 x 720: the 4:3 middle (960 wide) is green, the bands at the sides are red.
    const fs::path in = folder / "wide.png", out = folder / "thumbnail.png";
    // At full width the cut would need 1280 * 120 / 160 = 960 rows, more than 720, so the tool
    // keeps all rows and 720 * 160 / 120 = 960 columns, starting at (1280 - 960) / 2 = 160.
    writePng(in, 1280, 720, [](int x, int) { return x < 160 || x >= 1120 ? kRed : kGreen; });
    ASSERT_EQ(run(quoted(in) + " " + quoted(out)), 0);
    const Picture p = readPng(out);
    ASSERT_EQ(p.width, 160);
    ASSERT_EQ(p.height, 120);
    // Columns 1 and 158 lie close to the cut edges, where a shifted cut or a squeezed full picture
    // would show red.
    for (int x : {1, 80, 158}) expectNear(p.at(x, 60), kGreen, "column " + std::to_string(x));
}

TEST_F(Thumbnail, RefusesWhatItCannotReadOrMakeAndWritesNothing) {
    const fs::path good = folder / "good.png", out = folder / "thumbnail.png";
    writePng(good, 64, 48, [](int, int) { return kBlue; });
    // The temporary stream closes at the end of this statement, so the text is on disk before the
    // tool runs.
    std::ofstream(folder / "text.png") << "not a picture";
    const std::string cases[] = {
        quoted(folder / "missing.png") + " " + quoted(out),
        quoted(folder / "text.png") + " " + quoted(out),
        quoted(good) + " " + quoted(out) + " 0 120",
        quoted(good) + " " + quoted(out) + " 160",
        quoted(good) + " " + quoted(out) + " 160 12x",
        quoted(good),
    };
    // The first two cases fail on loading, the others on the argument count or on a side that is 0
    // or has trailing characters.
    for (const std::string& arguments : cases) {
        EXPECT_NE(run(arguments), 0) << arguments;
        EXPECT_FALSE(fs::exists(out)) << arguments;
    }
    // Here the input is valid and scaling succeeds; only the save fails, since the target's folder
    // does not exist.
    EXPECT_NE(run(quoted(good) + " " + quoted(folder / "no folder" / "thumbnail.png")), 0);
}

}  // namespace
