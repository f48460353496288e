// The real game under Xvfb with the showcase level standing in for the title level, in a
// temporary copy of the program folder: the terrain polygons' textured fill, grass lips and dirt
// fringe are on screen over a background of plain sky, the pond is drawn, and the props (a
// floating crate, a sinking anvil, a domino row, spiked balls, a crate on a trigger button) fall
// and come to rest.

#include "game_process.hpp"
#include "x_desktop.hpp"

#include "platform/gfx/pixmap.hpp"

#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <set>
#include <sstream>
#include <thread>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;

constexpr int kWindowTimeoutMs = 30000;
constexpr int kExitTimeoutMs = 20000;
constexpr int kFadeInMs = 1600;

const char* const kConfig = R"(<?xml version="1.0" encoding="UTF-8"?>
<Setup>
  <resolution width="1024" height="768" fullscreen="0" vsync="1"/>
  <performance filtering="2" qualityRendering="1" waterCaustic="1"/>
  <audio masterVolume="1.0" musicPlay="1" switchAudioDriver="2"/>
  <various language="en" drawPlayerName="1" golfBallCamera="1" golfBallCompass="1" drawParInterface="1"/>
  <P1_Control type="5" up="38" down="40" left="37" right="39" btn0="163" btn1="38" joy0="0" joy1="2"/>
  <P2_Control type="0" up="90" down="83" left="81" right="68" btn0="69" btn1="82" joy0="0" joy1="2"/>
  <P3_Control type="0" up="84" down="71" left="70" right="72" btn0="89" btn1="85" joy0="0" joy1="2"/>
  <P4_Control type="1" up="73" down="75" left="74" right="76" btn0="79" btn1="80" joy0="0" joy1="2"/>
</Setup>
)";

std::string readFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

bool waitFor(const std::function<bool()>& done, int timeoutMs) {
    const long long end = nowMs() + timeoutMs;
    while (!done()) {
        if (nowMs() > end) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return true;
}

struct Rgb {
    double r = 0, g = 0, b = 0;
};

Rgb average(const platform::Pixmap& shot, int x0, int y0, int w, int h) {
    Rgb sum;
    for (int y = y0; y < y0 + h; ++y)
        for (int x = x0; x < x0 + w; ++x) {
            const std::uint32_t p = shot.readPixel(x, y);
            sum.r += (p >> 16) & 255;
            sum.g += (p >> 8) & 255;
            sum.b += p & 255;
        }
    const double n = static_cast<double>(w) * h;
    return {sum.r / n, sum.g / n, sum.b / n};
}

std::size_t distinctColours(const platform::Pixmap& shot, int x0, int y0, int w, int h) {
    std::set<std::uint32_t> colours;
    for (int y = y0; y < y0 + h; ++y)
        for (int x = x0; x < x0 + w; ++x)
            colours.insert(shot.readPixel(x, y) & 0xFFFFFF);
    return colours.size();
}

class Showcase : public ::testing::Test {
  protected:
    fs::path folder;
    std::unique_ptr<GameProcess> game;
    std::unique_ptr<XDesktop> desktop;
    std::string windowId;
    int shots = 0;

    void SetUp() override {
        waitFor(
            [&] {
                desktop = std::make_unique<XDesktop>();
                return desktop->ok();
            },
            5000);
        ASSERT_TRUE(desktop->ok()) << "no X display";
        folder =
            fs::temp_directory_path() / ("kelvoran_e2e_showcase_" + std::to_string(::getpid()) + "_" +
                                         ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(folder);
        fs::create_directories(folder);
        const fs::path source = KELVORAN_GAME_DIR;
        fs::copy_file(source / "kelvoran", folder / "kelvoran");
        fs::copy(source / "data", folder / "data", fs::copy_options::recursive);
        fs::copy(source / "maps", folder / "maps", fs::copy_options::recursive);
        for (const char* left : {"Tirsk.log", "error.png", "savegame.xml"})
            fs::remove(folder / "data" / left);
        std::ofstream(folder / "data" / "config.xml") << kConfig;
        // The showcase takes the title level's place: the game loads "Kelvoran" at start-up.
        const fs::path title = folder / "maps" / "Kelvoran";
        ASSERT_TRUE(fs::is_directory(folder / "maps" / "Showcase Ground"));
        fs::remove_all(title);
        fs::copy(folder / "maps" / "Showcase Ground", title, fs::copy_options::recursive);
    }

    void TearDown() override {
        if (game && game->running() && !windowId.empty()) {
            desktop->requestClose(std::stoul(windowId));
            game->waitForExit(kExitTimeoutMs);
        }
        game.reset();
        fs::remove_all(folder);
    }

    std::string errors() { return readFile(folder / "stderr.txt"); }
    std::string log() { return readFile(folder / "data" / "Tirsk.log"); }

    void start() {
        game = std::make_unique<GameProcess>((folder / "kelvoran").string(), std::vector<std::string>{},
                                             folder.string(), (folder / "stdout.txt").string(),
                                             (folder / "stderr.txt").string());
        ASSERT_TRUE(game->started());
        unsigned long id = 0;
        waitFor(
            [&] {
                id = desktop->find("Kelvoran");
                return id != 0 || !game->running();
            },
            kWindowTimeoutMs);
        ASSERT_NE(id, 0u) << errors();
        windowId = std::to_string(id);
        const fs::path probe = folder / "kelvoran000.png";
        ASSERT_TRUE(waitFor(
            [&] {
                key("F11");
                std::this_thread::sleep_for(std::chrono::milliseconds(200));
                return fs::exists(probe) || !game->running();
            },
            kWindowTimeoutMs));
        ASSERT_TRUE(game->running()) << errors();
        std::this_thread::sleep_for(std::chrono::milliseconds(kFadeInMs));
        for (const auto& entry : fs::directory_iterator(folder))
            if (entry.path().extension() == ".png") fs::remove(entry.path());
    }

    void key(const std::string& name) { runTool({"xdotool", "key", "--window", windowId, name}); }

    platform::Pixmap screenshot() {
        char name[32];
        std::snprintf(name, sizeof name, "kelvoran%03d.png", shots++);
        const fs::path file = folder / name;
        key("F11");
        EXPECT_TRUE(waitFor([&] { return fs::exists(file) && fs::file_size(file) > 0; }, kWindowTimeoutMs))
            << errors();
        std::this_thread::sleep_for(std::chrono::milliseconds(200));
        auto shot = platform::Pixmap::load(file.string());
        EXPECT_TRUE(shot);
        return shot ? *shot : platform::Pixmap(1024, 768);
    }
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
}

} // namespace
