/*
 * Gives each end-to-end test a private copy of the program folder, runs the game there and drives
 * it from outside. GameFolder makes and deletes the copy, and GameSession ties it to an X
 * connection and a GameProcess. SetUp() prepares the folder, a test may then swap the title level,
 * and start() must come before any key, click or screenshot, since it fills windowId. Input goes
 * through xdotool; pictures come back as PNG files the game writes on F11, which the pixel helpers
 * then measure.
 */
#include "game_session.hpp"

#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <thread>
#include <unistd.h>

namespace e2e {

// The start-up test compares the file the game writes with this text byte for byte, and
// silentConfig() searches it for one exact element, so spacing and attribute order matter.
const std::string& defaultConfig() {
    static const std::string text = R"(<?xml version="1.0" encoding="UTF-8"?>
<Setup>
  <resolution width="1024" height="768" fullscreen="0" vsync="1"/>
  <performance filtering="2" qualityRendering="1" waterCaustic="1"/>
  <audio masterVolume="1.0" musicPlay="1"/>
  <various language="en" drawPlayerName="1" golfBallCamera="1" golfBallCompass="1" drawParInterface="1"/>
  <P1_Control type="5" up="38" down="40" left="37" right="39" btn0="163" btn1="38" joy0="0" joy1="2"/>
  <P2_Control type="0" up="90" down="83" left="81" right="68" btn0="69" btn1="82" joy0="0" joy1="2"/>
  <P3_Control type="0" up="84" down="71" left="70" right="72" btn0="89" btn1="85" joy0="0" joy1="2"/>
  <P4_Control type="1" up="73" down="75" left="74" right="76" btn0="79" btn1="80" joy0="0" joy1="2"/>
</Setup>
)";
    return text;
}

std::string silentConfig() {
    std::string text = defaultConfig();
    const std::string audio = R"(<audio masterVolume="1.0" musicPlay="1"/>)";
    // The audio element must match defaultConfig() exactly: if it is not found, find() returns
    // npos and replace() throws std::out_of_range.
    text.replace(text.find(audio), audio.size(), R"(<audio masterVolume="1.0" musicPlay="1" switchAudioDriver="2"/>)");
    return text;
}

// A file that is missing or cannot be opened reads as an empty string.
std::string readFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// The condition is tested before the clock, so it runs at least once even with a timeout of 0. It
// is called again about every 20 ms, so anything it does besides testing is repeated.
bool waitFor(const std::function<bool()>& done, int timeoutMs) {
    const long long end = nowMs() + timeoutMs;
    while (!done()) {
        if (nowMs() > end) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return true;
}

void pause(int ms) {
    std::this_thread::sleep_for(std::chrono::milliseconds(ms));
}

// Pixels hold red in bits 16 to 23, green in 8 to 15 and blue in 0 to 7: 0x204060 adds 32, 64 and
// 96. The rectangle must not be empty, because the sums are divided by its area.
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

// Mean difference per colour channel, from 0 for equal pictures to 255 for black against white.
// Only every second pixel in both directions is read, so a 1024x768 picture gives 512 * 384
// samples of three channels. The loops follow the size of a, so b must be at least as large.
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

std::string readText(const platform::Pixmap& shot, int x, int y, int w, int h, const std::string& lang, int scale) {
    const platform::Pixmap crop = shot.copyRect(x, y, w, h);
    platform::Pixmap big(crop.width() * scale, crop.height() * scale);
    // Enlarges by repeating pixels: with scale 3, columns 0 to 2 all come from column 0 of the
    // crop. Alpha is forced to opaque.
    for (int py = 0; py < big.height(); ++py)
        for (int px = 0; px < big.width(); ++px)
            big.writePixel(px, py, crop.readPixel(px / scale, py / scale) | 0xFF000000u);
    // mkstemp creates an empty file to reserve a unique name; the picture goes beside it with .png
    // added, so both are removed at the end.
    char name[] = "/tmp/kelvoran-ocr-XXXXXX";
    const int fd = ::mkstemp(name);
    if (fd < 0) return {};
    ::close(fd);
    const std::string png = std::string(name) + ".png";
    std::string text;
    // One thread: on a busy machine the recogniser's worker threads can spin past the timeout.
    if (big.savePng(png, false))
        text = runTool({"env", "OMP_THREAD_LIMIT=1", "tesseract", png, "stdout", "-l", lang, "--psm", "6"}, 60000);
    fs::remove(png);
    fs::remove(name);
    return text;
}

// Turns each run of white space into one space and drops it at both ends: "\n a \n b\f" becomes "a
// b".
std::string foldSpaces(const std::string& text) {
    std::string out;
    for (char c : text) {
        const bool space = c == ' ' || c == '\n' || c == '\t' || c == '\r' || c == '\f';
        if (space) {
            if (!out.empty() && out.back() != ' ') out += ' ';
        } else
            out += c;
    }
    while (!out.empty() && out.back() == ' ') out.pop_back();
    return out;
}

// Tag, process id and test name together keep the folders of parallel runs apart. The name comes
// from the running test, so a GameFolder can only be made while one runs.
GameFolder::GameFolder(const std::string& tag) {
    m_path = fs::temp_directory_path() / ("kelvoran_e2e_" + tag + "_" + std::to_string(::getpid()) + "_" +
                                          ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(m_path);
    fs::create_directories(m_path);
    const fs::path source = KELVORAN_GAME_DIR;
    fs::copy_file(source / "kelvoran", m_path / "kelvoran");
    fs::copy(source / "data", m_path / "data", fs::copy_options::recursive);
    fs::copy(source / "maps", m_path / "maps", fs::copy_options::recursive);
    // Leftovers of earlier runs in the source folder would otherwise pass for this test's results,
    // error.png above all. Removing a file that is not there is no error.
    for (const char* left : {"config.xml", "Tirsk.log", "error.png", "savegame.xml"})
        fs::remove(m_path / "data" / left);
}

GameFolder::~GameFolder() {
    // The overload with an error code keeps a failed removal from throwing out of the destructor.
    std::error_code ignored;
    fs::remove_all(m_path, ignored);
}

void GameFolder::writeConfig(const std::string& text) const { std::ofstream(m_path / "data" / "config.xml") << text; }

bool GameFolder::standInForTitle(const std::string& level) const {
    const fs::path maps = m_path / "maps";
    // Checked before anything is deleted, so an unknown level leaves the title level in place.
    if (!fs::is_directory(maps / level)) return false;
    fs::remove_all(maps / "Kelvoran");
    fs::copy(maps / level, maps / "Kelvoran", fs::copy_options::recursive);
    return true;
}

GameSession::GameSession(const std::string& tag) : m_tag(tag) {}

void GameSession::SetUp() {
    // The server may refuse a connection for a moment while the previous test's game goes.
    waitFor(
        [&] {
            // Each attempt needs a new object, as the connection is made on construction.
            desktop = std::make_unique<XDesktop>();
            return desktop->ok();
        },
        5000);
    ASSERT_TRUE(desktop->ok()) << "no X display";
    folderCopy = std::make_unique<GameFolder>(m_tag);
    folder = folderCopy->path();
    folderCopy->writeConfig(silentConfig());
}

// The game is first asked to close and given time to end; if it still runs, game.reset() kills it.
// Only then is the folder it works in deleted.
void GameSession::TearDown() {
    if (game && game->running() && !windowId.empty()) {
        desktop->requestClose(std::stoul(windowId));
        game->waitForExit(kExitTimeoutMs);
    }
    game.reset();
    folderCopy.reset();
}

void GameSession::start() {
    game = std::make_unique<GameProcess>((folder / "kelvoran").string(), std::vector<std::string>{}, folder.string(),
                                         (folder / "stdout.txt").string(), (folder / "stderr.txt").string());
    ASSERT_TRUE(game->started());
    unsigned long id = 0;
    waitFor(
        [&] {
            id = desktop->find("Kelvoran");
            // Also stops when the game has ended, so a crash at start-up fails at once instead of
            // using up the timeout.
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
    // The probing may have left several pictures. screenshot() waits for a file name from its own
    // count, so a leftover with that name would be taken for the new picture.
    for (const auto& entry : fs::directory_iterator(folder))
        if (entry.path().extension() == ".png") fs::remove(entry.path());
}

void GameSession::key(const std::string& name) { runTool({"xdotool", "key", "--window", windowId, name}); }

void GameSession::click(int x, int y, int button) {
    runTool({"xdotool", "mousemove", "--window", windowId, std::to_string(x), std::to_string(y), "click",
             std::to_string(button)});
}

// Down is held while walking left, released for aiming, then held again around the shot. The pause
// between mousedown and mouseup sets the charge, so changing its 200 ms changes how far the ball
// goes.
void GameSession::shootTheShowcaseTeeBall() {
    runTool({"xdotool", "keydown", "--window", windowId, "Down"});
    holdKey("Left", 700);
    runTool({"xdotool", "keyup", "--window", windowId, "Down"});
    pause(400);
    runTool({"xdotool", "mousemove", "--window", windowId, "800", "687"});
    pause(300);
    runTool({"xdotool", "keydown", "--window", windowId, "Down"});
    runTool({"xdotool", "mousedown", "--window", windowId, "1"});
    pause(200);
    runTool({"xdotool", "mouseup", "--window", windowId, "1"});
    pause(300);
    runTool({"xdotool", "keyup", "--window", windowId, "Down"});
}

// The key stays down somewhat longer than ms, since the time xdotool takes to run is added.
void GameSession::holdKey(const std::string& name, int ms) {
    runTool({"xdotool", "keydown", "--window", windowId, name});
    std::this_thread::sleep_for(std::chrono::milliseconds(ms));
    runTool({"xdotool", "keyup", "--window", windowId, name});
}

platform::Pixmap GameSession::screenshot() {
    char name[32];
    // The count advances with every call, even a failed one: with shots at 7 the call waits for
    // kelvoran007.png and the next for kelvoran008.png.
    std::snprintf(name, sizeof name, "kelvoran%03d.png", shots++);
    const fs::path file = folder / name;
    key("F11");
    EXPECT_TRUE(waitFor([&] { return fs::exists(file) && fs::file_size(file) > 0; }, kWindowTimeoutMs)) << errors();
    // A size above zero only shows that writing has begun; the pause gives the game time to finish
    // the file before it is copied and loaded.
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    // KELVORAN_E2E_SHOTS names a folder that keeps a copy of every screenshot, for a look.
    if (const char* keep = std::getenv("KELVORAN_E2E_SHOTS")) {
        const ::testing::TestInfo* test = ::testing::UnitTest::GetInstance()->current_test_info();
        std::error_code ignored;
        fs::copy_file(file, fs::path(keep) / (std::string(test ? test->name() : "shot") + "-" + name),
                      fs::copy_options::overwrite_existing, ignored);
    }
    auto shot = platform::Pixmap::load(file.string());
    EXPECT_TRUE(shot);
    // The failure is already recorded; a picture of the window's size lets the caller go on
    // reading pixels within range.
    return shot ? *shot : platform::Pixmap(1024, 768);
}

} // namespace e2e
