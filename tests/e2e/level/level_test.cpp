// The real game under Xvfb showing its title level, each test in its own temporary copy of the
// program folder: the tile layers on screen, the reload key, and a title level whose main ground
// file is missing.

#include "game_session.hpp"

#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <set>
#include <sstream>
#include <thread>
#include <unistd.h>

namespace {

using namespace e2e;

class TitleLevel : public GameSession {
  protected:
    TitleLevel() : GameSession("level") {}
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

TEST_F(TitleLevel, F10FadesOutAndLoadsTheLevelAgain) {
    start();
    const platform::Pixmap before = screenshot();
    key("F10");
    std::this_thread::sleep_for(std::chrono::milliseconds(600));
    const platform::Pixmap fading = screenshot();
    EXPECT_GT(difference(before, fading), 20.0) << "the loading screen fades in over the level";
    std::this_thread::sleep_for(std::chrono::milliseconds(4000));
    const platform::Pixmap after = screenshot();
    EXPECT_LT(difference(before, after), 3.0) << "the same level is back";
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
