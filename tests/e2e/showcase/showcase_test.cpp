// The real game under Xvfb with the showcase level standing in for the title level, in a
// temporary copy of the program folder: the terrain polygons' textured fill, grass lips and dirt
// fringe are on screen over a background of plain sky, the pond is drawn, and the props (a
// floating crate, a sinking anvil, a domino row, spiked balls, a crate on a trigger button) fall
// and come to rest.

#include "game_session.hpp"

#include "platform/gfx/pixmap.hpp"

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <cmath>
#include <set>
#include <string>
#include <thread>
#include <utility>

namespace {

namespace fs = std::filesystem;
using e2e::average;
using e2e::Rgb;

std::size_t distinctColours(const platform::Pixmap& shot, int x0, int y0, int w, int h) {
    std::set<std::uint32_t> colours;
    for (int y = y0; y < y0 + h; ++y)
        for (int x = x0; x < x0 + w; ++x)
            colours.insert(shot.readPixel(x, y) & 0xFFFFFF);
    return colours.size();
}

class Showcase : public e2e::GameSession {
  protected:
    Showcase() : GameSession("showcase") {}
    void SetUp() override {
        GameSession::SetUp();
        // The showcase takes the title level's place: the game loads "Kelvoran" at start-up.
        ASSERT_TRUE(folderCopy->standInForTitle("Showcase Ground"));
    }
    std::string log() const { return folderCopy->log(); }
};

bool blueSky(const Rgb& c) {
    return c.b > c.r + 30 && c.b > c.g;
}
bool earth(const Rgb& c) {
    return c.r > c.b + 25 && c.r >= c.g;
}
bool grass(const Rgb& c) {
    return c.g > c.r + 15 && c.g > c.b + 15;
}

TEST_F(Showcase, TheTerrainIsDrawnTexturedWithItsBorders) {
    start();
    // Let it run a while: the ground stays where it is.
    std::this_thread::sleep_for(std::chrono::milliseconds(1500));
    const platform::Pixmap shot = screenshot();
    ASSERT_EQ(shot.width(), 1024);
    const std::string context = "\n" + log();

    // Above the hills the background is nothing but sky; everything else comes from the terrain.
    EXPECT_TRUE(blueSky(average(shot, 60, 80, 200, 100))) << "sky" << context;
    // The rolling ground's dirt fill, textured (not one flat colour).
    const Rgb fill = average(shot, 60, 640, 200, 100);
    EXPECT_TRUE(earth(fill)) << "dirt fill " << fill.r << " " << fill.g << " " << fill.b << context;
    EXPECT_GT(distinctColours(shot, 60, 640, 200, 100), 20u) << "a texture, not a flat fill";
    // The far hill's darker earth shows above the rolling ground on the right.
    const Rgb farHill = average(shot, 760, 450, 60, 40);
    EXPECT_TRUE(earth(farHill) || farHill.r + farHill.g + farHill.b < fill.r + fill.g + fill.b)
        << "far hill " << farHill.r << " " << farHill.g << " " << farHill.b;
    EXPECT_FALSE(blueSky(farHill)) << "the far hill covers the sky there";
    // The grass lip just under the surface of the flat stretch (200, 500)-(360, 500).
    const Rgb lip = average(shot, 230, 502, 100, 3);
    EXPECT_TRUE(grass(lip)) << "grass lip " << lip.r << " " << lip.g << " " << lip.b;
    // The floating ledge: dirt inside, grass on top, and the sky right above it.
    EXPECT_TRUE(earth(average(shot, 650, 292, 100, 20))) << "ledge fill";
    EXPECT_TRUE(grass(average(shot, 640, 278, 120, 2))) << "ledge grass";
    EXPECT_TRUE(blueSky(average(shot, 640, 240, 120, 20))) << "sky over the ledge";
    // Its dirt fringe hangs below it, where the sky would show otherwise.
    EXPECT_FALSE(blueSky(average(shot, 660, 326, 80, 6))) << "dirt fringe under the ledge";

    // A second look a moment later shows the same ground.
    std::this_thread::sleep_for(std::chrono::milliseconds(500));
    const platform::Pixmap again = screenshot();
    const Rgb fillAgain = average(again, 60, 640, 200, 100);
    EXPECT_NEAR(fillAgain.r, fill.r, 2.0);
    EXPECT_NEAR(fillAgain.g, fill.g, 2.0);
    EXPECT_FALSE(fs::exists(folder / "data" / "error.png")) << "the showcase loads without errors" << context;
}

// Share of the pixels of a rectangle that are not sky.
double coverage(const platform::Pixmap& shot, int x0, int y0, int w, int h) {
    int covered = 0;
    for (int y = y0; y < y0 + h; ++y)
        for (int x = x0; x < x0 + w; ++x) {
            const std::uint32_t p = shot.readPixel(x, y);
            const Rgb c{double((p >> 16) & 255), double((p >> 8) & 255), double(p & 255)};
            if (!blueSky(c)) ++covered;
        }
    return static_cast<double>(covered) / (w * h);
}

// Centre of the pixels of a rectangle that are not sky, relative to its corner.
std::pair<double, double> centroid(const platform::Pixmap& shot, int x0, int y0, int w, int h) {
    double sx = 0, sy = 0;
    int n = 0;
    for (int y = y0; y < y0 + h; ++y)
        for (int x = x0; x < x0 + w; ++x) {
            const std::uint32_t p = shot.readPixel(x, y);
            const Rgb c{double((p >> 16) & 255), double((p >> 8) & 255), double(p & 255)};
            if (blueSky(c)) continue;
            sx += x - x0;
            sy += y - y0;
            ++n;
        }
    return n ? std::pair{sx / n, sy / n} : std::pair{0.0, 0.0};
}

// How far the props in a rectangle moved between two screenshots, pixels. Props resting on each
// other or against a wall keep trembling by a fraction of a pixel, which filtered drawing shows
// on their edges; where they are counts.
double moved(const platform::Pixmap& a, const platform::Pixmap& b, int x0, int y0, int w, int h) {
    const auto [ax, ay] = centroid(a, x0, y0, w, h);
    const auto [bx, by] = centroid(b, x0, y0, w, h);
    return std::hypot(ax - bx, ay - by);
}

TEST_F(Showcase, ThePondIsDrawnAndThePropsComeToRest) {
    start();
    struct Rest {
        const char* what;
        int x, y, w, h;
        double covered; // least share of the rectangle the resting props cover
    };
    const Rest rests[] = {{"fallen dominoes", 228, 478, 150, 22, 0.25},
                          {"spiked balls at the wall", 960, 455, 64, 30, 0.3},
                          {"crate on the button", 686, 246, 30, 28, 0.8},
                          {"boulder at the wall", 0, 522, 36, 30, 0.5}};
    // Falling, toppling, sinking and floating take a few seconds (more on a busy machine, where
    // the game runs fewer steps per second): look once a second until nothing moves.
    std::this_thread::sleep_for(std::chrono::milliseconds(3000));
    platform::Pixmap previous = screenshot();
    platform::Pixmap shot = previous;
    bool resting = false;
    std::string moves;
    for (int look = 0; look < 20 && !resting; ++look) {
        std::this_thread::sleep_for(std::chrono::milliseconds(1000));
        shot = screenshot();
        resting = true;
        moves.clear();
        for (const Rest& r : rests) {
            const double distance = moved(previous, shot, r.x, r.y, r.w, r.h);
            moves += std::string(" ") + r.what + " " + std::to_string(distance);
            resting = resting && distance < 0.5;
        }
        previous = shot;
    }
    const std::string context = "\n" + log();
    EXPECT_TRUE(resting) << "the props come to rest:" << moves;
    for (const Rest& r : rests)
        EXPECT_GT(coverage(shot, r.x, r.y, r.w, r.h), r.covered) << r.what;

    // The pond tints the far hill's dark earth behind it blue.
    const Rgb pond = average(shot, 455, 600, 90, 50);
    EXPECT_GT(pond.b, pond.r + 20) << "pond " << pond.r << " " << pond.g << " " << pond.b;
    // Where the spiked ball and the crate started there is only sky now.
    EXPECT_TRUE(blueSky(average(shot, 838, 418, 24, 24))) << "the spiked ball fell";
    EXPECT_TRUE(blueSky(average(shot, 688, 188, 24, 24))) << "the crate fell";
    EXPECT_FALSE(fs::exists(folder / "data" / "error.png")) << context;

    // Quitting with a level full of entities ends cleanly: they are freed while the lists and
    // catalogues they leave still exist.
    ASSERT_TRUE(game->sendSignal(SIGTERM));
    ASSERT_TRUE(game->waitForExit(10000));
    EXPECT_EQ(game->exitCode(), 0) << context;
}

} // namespace
