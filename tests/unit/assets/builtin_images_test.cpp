// The built-in images: every embedded name is registered, decodes as a PNG, has the frame grid
// of its skin, shows something in every frame, moves from frame to frame when animated, and
// tiles without a seam when the skin repeats.

#include "image_check.hpp"
#include "skin_table.hpp"

#include "platform/audio/sound.hpp"
#include "platform/embedded_files.hpp"
#include "platform/gfx/image.hpp"

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <utility>
#include <fcntl.h>
#include <unistd.h>
#include <cstdint>
#include <vector>
#include <fstream>
#include <cstdio>
#include <map>
#include <string>

namespace {

using kelvoran_test::Rgba8;

// Two tables drive the checks: the skin rows, whose frame size and count are held against decoded
// pixels, and the stem lists, which name the embedded files. The pixel tests get their picture
// from image(), and the frame grid turns a frame number into a corner in it. The two page tests
// work on the embedded bytes themselves and ask the kernel what is resident, so they read the
// bytes, release or decode, measure, and only then read again. The seam check is also tried on a
// picture made in memory, which shows that it can fail.
class BuiltinImages : public ::testing::Test {
protected:
    // Runs once, before the first test of the suite; the lookups by embedded name depend on it.
    static void SetUpTestSuite() { platform::registerBuiltinFiles(); }

    static std::optional<Rgba8> image(const kelvoran_test::SkinRow& row) {
        // A row with an empty stem is read from a PNG on disk, so it needs the game folder when
        // the test runs.
        if (row.stem[0] == '\0') {
            return kelvoran_test::decodePngFile(std::string(KELVORAN_GAME_DIR) + "/data/imagesets/dialogBoxPanel.png");
        }
        auto file = platform::findEmbeddedFile(std::string("data\\img\\") + row.stem + ".png");
        // An unregistered name gives nullopt, which the callers assert on before they touch a
        // pixel.
        if (!file) return std::nullopt;
        return kelvoran_test::decodePng(file->data, file->size);
    }

    // Calls check(x0, y0) for each of the skin's frames, laid out row by row.
    template <typename F> static void forEachFrame(const Rgba8& img, const kelvoran_test::SkinRow& row, F&& check) {
        // The picture must be at least one frame wide, because columns is a divisor. With a width
        // of 96 and frames of 32 by 32 there are 3 columns, so frame 4 starts at (32, 32).
        const int columns = img.width / row.frameW;
        for (int f = 0; f < row.frames; ++f) check(f, (f % columns) * row.frameW, (f / columns) * row.frameH);
    }
};

TEST_F(BuiltinImages, EveryEmbeddedNameIsRegisteredOnce) {
    for (const auto& stem : kelvoran_test::embeddedImageStems()) {
        EXPECT_TRUE(platform::findEmbeddedFile("data\\img\\" + stem + ".png")) << stem;
    }
    for (const auto& stem : kelvoran_test::embeddedSoundStems()) {
        EXPECT_TRUE(platform::findEmbeddedFile("data\\snd\\" + stem + ".ogg")) << stem;
    }
    EXPECT_EQ(kelvoran_test::embeddedImageStems().size(), 281u);
    EXPECT_EQ(kelvoran_test::embeddedSoundStems().size(), 66u);
    const std::size_t count = platform::embeddedFileCount();
    // The 281 images and 66 sounds make 347; it is a lower bound, so other registered files do not
    // fail the test.
    EXPECT_GE(count, 347u);
    platform::registerBuiltinFiles();
    EXPECT_EQ(platform::embeddedFileCount(), count) << "a second registration must add nothing";
}

// Resident kilobytes of the mapping that holds `address`, from /proc/self/smaps.
long residentKbAround(const void* address) {
    std::ifstream smaps("/proc/self/smaps");
    const auto at = reinterpret_cast<std::uintptr_t>(address);
    bool inside = false;
    for (std::string line; std::getline(smaps, line);) {
        unsigned long begin = 0, end = 0;
        // A mapping's first line, "begin-end perms offset 08:01 ...", has a space before its first
        // colon, while a field such as "Rss:   12 kB" has the colon first.
        if (std::sscanf(line.c_str(), "%lx-%lx ", &begin, &end) == 2 && line.find(':') > line.find(' ')) {
            // The end address is exclusive, so an address on the border belongs to the next
            // mapping.
            inside = at >= begin && at < end;
            continue;
        }
        // stol skips the blanks after "Rss:" and stops at " kB".
        if (inside && line.rfind("Rss:", 0) == 0) return std::stol(line.substr(4));
    }
    return -1;
}

TEST_F(BuiltinImages, TheirPagesGoBackToTheProgramFileAndReadTheSameAfterwards) {
    std::vector<platform::EmbeddedFile> files;
    std::size_t total = 0;
    for (const auto& stem : kelvoran_test::embeddedImageStems())
        if (auto file = platform::findEmbeddedFile("data\\img\\" + stem + ".png")) {
            files.push_back(*file);
            total += file->size;
        }
    ASSERT_FALSE(files.empty());
    // Multiplying by 31 makes the sum depend on byte order, and unsigned overflow simply wraps.
    // Reading every byte also brings the pages into memory, which the measurements below rely on.
    const auto checksum = [&] {
        std::uint64_t sum = 0;
        for (const auto& file : files)
            for (std::size_t i = 0; i < file.size; ++i) sum = sum * 31 + file.data[i];
        return sum;
    };
    const std::uint64_t before = checksum();
    const long residentRead = residentKbAround(files.front().data);
    ASSERT_GT(residentRead, static_cast<long>(total / 1024)) << "every byte has just been read";

    platform::releaseBuiltinFilePages();
    const long residentReleased = residentKbAround(files.front().data);
    // The figure covers the whole mapping, so the drop is compared, not the remainder: with 4000
    // KB of images, more than 3000 KB must go.
    EXPECT_LT(residentReleased, residentRead - static_cast<long>(total / 1024) * 3 / 4)
        << "the pages of the files left the process";
    // This read must come after residentReleased was taken, because it loads the pages again; the
    // next check expects that rise.
    EXPECT_EQ(checksum(), before) << "read again, the files are unchanged";
    EXPECT_GT(residentKbAround(files.front().data), residentReleased);
}

// How many of the whole pages within `bytes` are mapped into the process now (/proc/self/pagemap).
int presentWholePages(const platform::EmbeddedFile& file) {
    const auto page = static_cast<std::uintptr_t>(sysconf(_SC_PAGESIZE));
    const auto begin = reinterpret_cast<std::uintptr_t>(file.data);
    // The start is rounded up and the end down, so pages shared with neighbouring data are left
    // out. With 4096-byte pages, 10000 bytes at address 5000 give first 2 and last 3: only page 2
    // counts.
    const std::uintptr_t first = (begin + page - 1) / page, last = (begin + file.size) / page;
    const int pagemap = ::open("/proc/self/pagemap", O_RDONLY);
    // With -1 neither the "above 0" nor the "equal to 0" check of the caller can pass.
    if (pagemap < 0) return -1;
    int present = 0;
    for (std::uintptr_t p = first; p < last; ++p) {
        std::uint64_t entry = 0;
        // pagemap holds one 64-bit entry for each virtual page, and its top bit says that the page
        // is present. A failed or short read counts as not present.
        if (::pread(pagemap, &entry, sizeof entry, static_cast<off_t>(p * sizeof entry)) == sizeof entry &&
            (entry >> 63))
            ++present;
    }
    ::close(pagemap);
    return present;
}

// The largest embedded file among `stems` under `folder`, with its name.
std::pair<std::string, platform::EmbeddedFile> largest(const std::vector<std::string>& stems, const std::string& folder,
                                                       const std::string& extension) {
    // Starting from size 0 means that with no file found the result has a null pointer and size 0,
    // which the caller's size check stops. Among equal sizes the first one stays.
    std::pair<std::string, platform::EmbeddedFile> best{"", {nullptr, 0}};
    for (const auto& stem : stems)
        if (auto file = platform::findEmbeddedFile(folder + stem + extension))
            if (file->size > best.second.size) best = {folder + stem + extension, *file};
    return best;
}

TEST_F(BuiltinImages, APictureOrSoundDecodedOnDemandHandsItsFilesPagesBack) {
    struct Case {
        const char* what;
        std::pair<std::string, platform::EmbeddedFile> file;
        std::function<bool(const std::string& url)> decode; // true when it decoded something
    };
    const Case cases[] = {
        {"picture", largest(kelvoran_test::embeddedImageStems(), "data\\img\\", ".png"),
         [](const std::string& url) {
             auto image = platform::loadImage(url, 0);
             return image && !image->pixmap(0).empty();
         }},
        {"sound", largest(kelvoran_test::embeddedSoundStems(), "data\\snd\\", ".ogg"),
         [](const std::string& url) {
             auto sound = platform::Sound::load(url, 0);
             // The order matters: decoded() is asked before pcm(), to show that loading alone left
             // the sound undecoded.
             return sound && !sound->decoded() && sound->pcm().frameCount() > 1;
         }},
    };
    for (const Case& c : cases) {
        const platform::EmbeddedFile& file = c.file.second;
        // Wherever it starts, a file longer than four pages contains at least three whole ones, so
        // the counts below have something to measure.
        ASSERT_GT(file.size, 4u * static_cast<std::size_t>(sysconf(_SC_PAGESIZE))) << c.what;
        // Touching every byte maps the pages first; otherwise a count of 0 after decoding would
        // prove nothing.
        std::uint64_t sum = 0;
        for (std::size_t i = 0; i < file.size; ++i) sum += file.data[i];
        ASSERT_GT(presentWholePages(file), 0) << c.what << ": just read";
        ASSERT_TRUE(c.decode("incbin::" + c.file.first)) << c.what;
        EXPECT_EQ(presentWholePages(file), 0) << c.what << " " << c.file.first << ": decoded, its pages went back";
        std::uint64_t again = 0;
        for (std::size_t i = 0; i < file.size; ++i) again += file.data[i];
        EXPECT_EQ(again, sum) << c.what << ": read again, unchanged";
    }
}

TEST_F(BuiltinImages, EverySkinDecodesWithItsFrameGrid) {
    for (const auto& row : kelvoran_test::builtinSkins()) {
        SCOPED_TRACE(row.name);
        auto img = image(row);
        ASSERT_TRUE(img) << "does not decode";
        ASSERT_GT(img->width, 0);
        EXPECT_EQ(img->width % row.frameW, 0);
        EXPECT_EQ(img->height % row.frameH, 0);
        // Unused cells at the end are allowed: 128 by 64 with frames of 32 by 32 gives 8 cells,
        // enough for 7 frames.
        const int cells = (img->width / row.frameW) * (img->height / row.frameH);
        EXPECT_GE(cells, row.frames);
    }
}

TEST_F(BuiltinImages, EveryFrameShowsSomething) {
    for (const auto& row : kelvoran_test::builtinSkins()) {
        SCOPED_TRACE(row.name);
        auto img = image(row);
        ASSERT_TRUE(img);
        forEachFrame(*img, row, [&](int f, int x0, int y0) {
            int visible = 0;
            for (int y = 0; y < row.frameH; ++y) {
                // Index 3 is alpha; pixels at 16 or below are too faint to count as visible.
                for (int x = 0; x < row.frameW; ++x) visible += img->at(x0 + x, y0 + y)[3] > 16;
            }
            EXPECT_GT(visible, 0) << "frame " << f << " is empty";
        });
    }
}

TEST_F(BuiltinImages, AnimatedSkinsChangeFromFrameToFrame) {
    for (const auto& row : kelvoran_test::builtinSkins()) {
        if (row.frames < 2) continue;
        SCOPED_TRACE(row.name);
        auto img = image(row);
        ASSERT_TRUE(img);
        const int columns = img->width / row.frameW;
        // Only neighbours are compared; the step from the last frame back to the first is not.
        for (int f = 0; f + 1 < row.frames; ++f) {
            const int ax = (f % columns) * row.frameW, ay = (f / columns) * row.frameH;
            const int bx = ((f + 1) % columns) * row.frameW, by = ((f + 1) / columns) * row.frameH;
            long changed = 0;
            for (int y = 0; y < row.frameH; ++y) {
                // Counts differing pixel rows, alpha included, so a single changed byte is enough.
                changed += std::memcmp(img->at(ax, ay + y), img->at(bx, by + y), static_cast<std::size_t>(row.frameW) * 4) != 0;
            }
            EXPECT_GT(changed, 0) << "frames " << f << " and " << f + 1 << " are identical";
        }
    }
}

// The side bands of the block pieces are laid along their length only: the top and bottom
// bands repeat across, the left and right ones down.
bool tilesAcross(const std::string& stem) { return !(stem.size() > 2 && (stem.ends_with("LS") || stem.ends_with("RS"))); }
// The length test keeps a stem of just two letters from being taken for a band: "DS" alone tiles
// down.
bool tilesDown(const std::string& stem) { return !(stem.size() > 2 && (stem.ends_with("US") || stem.ends_with("DS"))); }

TEST_F(BuiltinImages, RepeatingSkinsTileWithoutSeams) {
    for (const auto& row : kelvoran_test::builtinSkins()) {
        if (row.repeat == 0) continue;
        SCOPED_TRACE(row.name);
        auto img = image(row);
        ASSERT_TRUE(img);
        const std::string stem = row.stem;
        forEachFrame(*img, row, [&](int f, int x0, int y0) {
            // seamless() fills both values, which are used only in the failure messages.
            double seam = 0, reference = 0;
            if (tilesAcross(stem)) {
                EXPECT_TRUE(kelvoran_test::seamless(*img, x0, y0, row.frameW, row.frameH, false, &seam, &reference))
                    << "frame " << f << " left/right seam " << seam << " against " << reference;
            }
            // A repeat of 1 is checked in both directions, any other non-zero value only across.
            if (row.repeat == 1 && tilesDown(stem)) {
                EXPECT_TRUE(kelvoran_test::seamless(*img, x0, y0, row.frameW, row.frameH, true, &seam, &reference))
                    << "frame " << f << " top/bottom seam " << seam << " against " << reference;
            }
        });
    }
}

TEST_F(BuiltinImages, MaskedSkinsHaveNoOpaqueBlack) {
    // With the mask flag the drawing layer makes its mask colour, black, transparent: such
    // images must not use pure black for anything they mean to show.
    for (const auto& row : kelvoran_test::builtinSkins()) {
        // Negative flags are ruled out first, since -1 has its lowest bit set and would pass for
        // the mask flag.
        if (row.flags < 0 || (row.flags & 1) == 0) continue;
        SCOPED_TRACE(row.name);
        auto img = image(row);
        ASSERT_TRUE(img);
        long black = 0;
        for (int y = 0; y < img->height; ++y) {
            for (int x = 0; x < img->width; ++x) {
                const std::uint8_t* p = img->at(x, y);
                // Black with alpha below 64 is tolerated, and one step in any colour channel, such
                // as (1, 0, 0), is no longer pure black.
                black += p[3] >= 64 && p[0] == 0 && p[1] == 0 && p[2] == 0;
            }
        }
        EXPECT_EQ(black, 0);
    }
}

TEST(SeamCheck, FindsAGradientThatDoesNotWrap) {
    // A left-to-right ramp repeats with a hard edge: the check must see it.
    Rgba8 ramp;
    ramp.width = 32;
    ramp.height = 8;
    ramp.pixels.resize(32 * 8 * 4);
    for (int y = 0; y < 8; ++y) {
        for (int x = 0; x < 32; ++x) {
            std::uint8_t* p = &ramp.pixels[(y * 32 + x) * 4];
            // Grey climbs by 8 from 0 to 248, so the wrap is a fall of 248 against steps of 8.
            p[0] = p[1] = p[2] = static_cast<std::uint8_t>(x * 8);
            p[3] = 255;
        }
    }
    EXPECT_FALSE(kelvoran_test::seamless(ramp, 0, 0, 32, 8, false));
    // All rows are equal, so the same picture does tile from top to bottom.
    EXPECT_TRUE(kelvoran_test::seamless(ramp, 0, 0, 32, 8, true));
}

} // namespace
