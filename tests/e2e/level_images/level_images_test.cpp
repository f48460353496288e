// scripts/make-level-images run on the built program folder: a showcase level's screenshot at
// the window's size and its thumbnail at the level panel's preview size, both pictures of the
// level (many colours, the showcase's sky and earth); a level that does not exist gives no file.

#include "game_session.hpp"

#include "platform/gfx/pixmap.hpp"

#include "support/temp_folder.hpp"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <set>
#include <string>

namespace {

namespace fs = std::filesystem;

class LevelImages : public ::testing::Test {
  protected:
    TempFolder temp;
    const fs::path folder = temp.path();

    int run(const std::string& level, const fs::path& out, bool thumbnail) {
        std::string command = std::string("KELVORAN_THUMBNAIL='") + KELVORAN_THUMBNAIL + "' '" +
                              KELVORAN_MAKE_LEVEL_IMAGES + "' '" + KELVORAN_GAME_DIR + "' '" + level + "' '" +
                              out.string() + "'" + (thumbnail ? " --thumbnail" : "") + " >'" +
                              (folder / "output.txt").string() + "' 2>&1";
        const int status = std::system(command.c_str());
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }
    std::string output() { return e2e::readFile(folder / "output.txt"); }
};

std::size_t colours(const platform::Pixmap& picture) {
    std::set<std::uint32_t> seen;
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x) seen.insert(picture.readPixel(x, y) & 0xFFFFFF);
    return seen.size();
}

TEST_F(LevelImages, AScreenshotAndAThumbnailOfALevel) {
    struct Case {
        bool thumbnail;
        int width, height;
        std::size_t leastColours;
    };
    const Case cases[] = {{false, 1024, 768, 500}, {true, 160, 120, 200}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.thumbnail ? "thumbnail" : "screenshot");
        const fs::path out = folder / "pictures" / "ground.png";
        fs::remove(out);
        ASSERT_EQ(run("Showcase Ground", out, c.thumbnail), 0) << output();
        const auto picture = platform::Pixmap::load(out.string());
        ASSERT_TRUE(picture && !picture->empty()) << output();
        EXPECT_EQ(picture->width(), c.width);
        EXPECT_EQ(picture->height(), c.height);
        EXPECT_GT(colours(*picture), c.leastColours) << "a picture of the level, not a flat colour";
        // The showcase's sky at the top, its earth at the bottom.
        const e2e::Rgb sky = e2e::average(*picture, 0, 0, c.width, c.height / 8);
        const e2e::Rgb earth = e2e::average(*picture, 0, c.height * 7 / 8, c.width / 3, c.height / 8);
        EXPECT_GT(sky.b, sky.r + 30) << "sky";
        EXPECT_GT(earth.r, earth.b + 30) << "earth";
    }
}

TEST_F(LevelImages, ALevelThatDoesNotExistGivesNoPicture) {
    const fs::path out = folder / "none.png";
    for (const char* level : {"No Such Level", "../maps", ""}) {
        EXPECT_NE(run(level, out, false), 0) << level;
        EXPECT_FALSE(fs::exists(out)) << level;
    }
}

} // namespace
