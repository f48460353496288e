// The real game under Xvfb showing its title level, each test in its own temporary copy of the
// program folder: the tile layers and the title scene on screen (the game's name, the pond, the
// ground polygons, creatures on the move), the reload key, and a title level whose main ground
// file is missing. Every wait is for a state seen on screen, never a fixed time.

#include "game_session.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <set>
#include <sstream>
#include <unistd.h>

namespace {

using namespace e2e;

class TitleLevel : public GameSession {
  protected:
    TitleLevel() : GameSession("level") {}

    // The game's screenshot files in its folder.
    std::set<std::string> pictureFiles() const {
        std::set<std::string> names;
        for (const auto& entry : fs::directory_iterator(folder)) {
            const std::string name = entry.path().filename().string();
            if (name.rfind("kelvoran", 0) == 0 && entry.path().extension() == ".png") names.insert(name);
        }
        return names;
    }

    // A screenshot while the level loads: the load drops the keys pressed while it runs, so F11
    // is pressed again until a new picture file appears.
    platform::Pixmap freshScreenshot() {
        const std::set<std::string> known = pictureFiles();
        std::string fresh;
        const auto appeared = [&] {
            for (const std::string& name : pictureFiles())
                if (!known.count(name) && fs::file_size(folder / name) > 0) {
                    fresh = name;
                    return true;
                }
            return false;
        };
        for (int press = 0; press < 20; ++press) {
            key("F11");
            if (!waitFor(appeared, 2000)) continue;
            pause(200); // the file is written whole
            if (auto shot = platform::Pixmap::load((folder / fresh).string())) return *shot;
        }
        ADD_FAILURE() << "no screenshot";
        return platform::Pixmap(1024, 768);
    }
};

TEST_F(TitleLevel, ItsTileLayersAreOnScreenAfterStartUp) {
    start();
    const platform::Pixmap shot = screenshot();
    ASSERT_EQ(shot.width(), 1024);
    // Night sky above, grass and earth below: a picture of tiles, not a flat colour.
    const Rgb sky = average(shot, 400, 100, 120, 60);
    const Rgb earth = average(shot, 20, 640, 140, 100);
    EXPECT_GT(sky.b, sky.r + 30) << "blue sky";
    EXPECT_GT(earth.r, earth.b + 30) << "brown earth";
    std::set<std::uint32_t> colours;
    for (int y = 0; y < shot.height(); y += 3)
        for (int x = 0; x < shot.width(); x += 3)
            colours.insert(shot.readPixel(x, y) & 0xFFFFFF);
    EXPECT_GT(colours.size(), 500u);
    EXPECT_FALSE(fs::exists(folder / "data" / "error.png")) << "the title level loads without errors\n"
                                                            << readFile(folder / "data" / "Tirsk.log");
}

// Pixels of a rectangle of a screenshot for which `wanted` holds.
int countPixels(const platform::Pixmap& shot, int x0, int y0, int w, int h,
                const std::function<bool(int r, int g, int b)>& wanted) {
    int count = 0;
    for (int y = y0; y < y0 + h; ++y)
        for (int x = x0; x < x0 + w; ++x) {
            const std::uint32_t c = shot.readPixel(x, y);
            count += wanted(static_cast<int>((c >> 16) & 0xFF), static_cast<int>((c >> 8) & 0xFF),
                            static_cast<int>(c & 0xFF));
        }
    return count;
}

TEST_F(TitleLevel, ItsSceneShowsTheNameThePondTheGroundAndCreaturesOnTheMove) {
    start();
    const platform::Pixmap shot = screenshot();
    ASSERT_EQ(shot.width(), 1024);
    // The game's name across the middle of the sky: golden letters on the night blue.
    const auto golden = [](int r, int g, int b) { return r > 200 && g > 90 && g < 230 && b < 120; };
    EXPECT_GT(countPixels(shot, 290, 196, 450, 72, golden), 3000) << "the letters of KELVORAN";
    EXPECT_LT(countPixels(shot, 290, 100, 450, 60, golden), 400) << "and above them the sky";
    // The pond between the two slopes, the earth of the ground polygons on either side.
    const Rgb pond = average(shot, 490, 660, 140, 60);
    EXPECT_GT(pond.b, pond.r + 60) << "water";
    for (const int x : {200, 760}) {
        const Rgb earth = average(shot, x, 660, 120, 80);
        EXPECT_GT(earth.r, earth.b + 30) << "earth at " << x;
    }
    // The ground's grass edge follows the slope down to the pond: green just under its surface.
    const auto grass = [](int r, int g, int b) { return g > r + 30 && g > b + 30; };
    EXPECT_GT(countPixels(shot, 340, 590, 90, 24, grass), 100) << "the slope's grass edge";

    // The creatures move: a later picture differs outside the lantern, whose light flickers,
    // and the pond, whose water waves. Taken until it does: a busy machine draws fewer frames.
    const auto still = [](int x, int y) {
        const bool lantern = x >= 290 && x < 380 && y >= 360 && y < 440;
        const bool pond = x >= 430 && x < 690 && y >= 580;
        return !lantern && !pond;
    };
    int changed = 0;
    waitFor(
        [&] {
            const platform::Pixmap later = screenshot();
            changed = 0;
            for (int y = 0; y < 768; y += 2)
                for (int x = 0; x < 1024; x += 2)
                    changed +=
                        still(x, y) && (shot.readPixel(x, y) & 0xFFFFFF) != (later.readPixel(x, y) & 0xFFFFFF);
            return changed > 40;
        },
        kWindowTimeoutMs);
    EXPECT_GT(changed, 40) << "bunnies, birds and the snail move over the scene";
    EXPECT_TRUE(game->running()) << errors();
}

TEST_F(TitleLevel, F10FadesOutAndLoadsTheLevelAgain) {
    start();
    const platform::Pixmap before = screenshot();
    key("F10");
    // The states in their order, each waited for rather than timed: the loading screen fades in
    // over the level, the level is read again, and the loading screen fades out.
    double fading = 0.0;
    EXPECT_TRUE(waitFor([&] { return (fading = difference(before, freshScreenshot())) > 20.0; }, kWindowTimeoutMs))
        << "the loading screen fades in over the level: " << fading;
    double back = 0.0;
    EXPECT_TRUE(waitFor([&] { return (back = difference(before, freshScreenshot())) < 3.0; }, kWindowTimeoutMs))
        << "the same level is back: " << back;
    EXPECT_TRUE(game->running()) << errors();
}

TEST_F(TitleLevel, WithoutItsMainGroundTheGameStartsWithAWarning) {
    fs::remove(folder / "maps" / "Kelvoran" / "mainground.xml");
    start();
    EXPECT_TRUE(waitFor([&] { return fs::exists(folder / "data" / "error.png"); }, kWindowTimeoutMs))
        << "the error screenshot";
    const std::string log = readFile(folder / "data" / "Tirsk.log");
    EXPECT_NE(log.find("maps/Kelvoran/mainground.xml"), std::string::npos) << log;
    // The other layers are drawn all the same.
    const platform::Pixmap shot = screenshot();
    const Rgb sky = average(shot, 400, 100, 120, 60);
    EXPECT_GT(sky.b, sky.r + 30);
    EXPECT_TRUE(game->running()) << errors();
}

} // namespace
