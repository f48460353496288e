// The real game under Xvfb showing its title level, each test in its own temporary copy of the
// program folder: the tile layers on screen, the reload key, and a title level whose main ground
// file is missing.

#include "game_process.hpp"
#include "x_desktop.hpp"

#include "platform/gfx/pixmap.hpp"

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

namespace fs = std::filesystem;

constexpr int kWindowTimeoutMs = 30000;
constexpr int kExitTimeoutMs = 20000;
// The title level's 1123 ms fade-in, with room to spare.
constexpr int kFadeInMs = 1600;

// The default configuration with the silent sound driver.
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

// The average colour of a rectangle of a screenshot.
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

// Mean difference of the channels of two screenshots of the same size, 0..255.
double difference(const platform::Pixmap& a, const platform::Pixmap& b) {
    double total = 0;
    for (int y = 0; y < a.height(); y += 2)
        for (int x = 0; x < a.width(); x += 2) {
            const std::uint32_t p = a.readPixel(x, y), q = b.readPixel(x, y);
            for (int shift : {0, 8, 16})
                total += std::abs(int((p >> shift) & 255) - int((q >> shift) & 255));
        }
    return total / (3.0 * (a.width() / 2) * (a.height() / 2));
}

class TitleLevel : public ::testing::Test {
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
            fs::temp_directory_path() / ("kelvoran_e2e_level_" + std::to_string(::getpid()) + "_" +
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

    /// Starts the game and waits for its window and its title level.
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
        // The start-up has ended once a key reaches the frame loop (the title level's load
        // discards the key hits before it): F11 until a screenshot appears; then the fade-in.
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

    /// A screenshot through the game's own F11 key.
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
