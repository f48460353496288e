#pragma once
// The scaffolding of the end-to-end tests: a private copy of the program folder, the game
// started in it under the test's X display, keys sent to its window and screenshots taken with
// its own F11 key. A level of maps/ can stand in for the title level, so a showcase level runs
// exactly as the title level does (the game reads no command line).

#include "game_process.hpp"
#include "x_desktop.hpp"

#include "platform/gfx/pixmap.hpp"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>

namespace e2e {

namespace fs = std::filesystem;

constexpr int kWindowTimeoutMs = 30000;
constexpr int kExitTimeoutMs = 20000;
/// The title level's 1123 ms fade-in, with room to spare.
constexpr int kFadeInMs = 1600;

/// The default configuration file, exactly as the game writes it when there is none.
const std::string& defaultConfig();
/// The same with the silent sound driver, so that no test needs a sound device.
std::string silentConfig();

/// The whole content of a file ("" when it cannot be read).
std::string readFile(const fs::path& path);
/// Polls done every 20 ms until it is true (true) or timeoutMs have passed (false).
bool waitFor(const std::function<bool()>& done, int timeoutMs);
/// Lets the game run for ms milliseconds.
void pause(int ms);

/// Average colour of a rectangle of a screenshot, each channel 0..255.
struct Rgb {
    double r = 0, g = 0, b = 0;
};
Rgb average(const platform::Pixmap& shot, int x0, int y0, int w, int h);
/// Mean difference of the channels of two screenshots of the same size, 0..255.
double difference(const platform::Pixmap& a, const platform::Pixmap& b);

/// The text that OCR (tesseract) reads in the rectangle (x, y, w, h) of a screenshot, in the
/// language `lang` ("eng", "fra", "deu"). The rectangle is scaled up `scale` times first, since
/// the GUI's small fonts are below what the OCR reads well. Empty when tesseract fails.
std::string readText(const platform::Pixmap& shot, int x, int y, int w, int h, const std::string& lang = "eng",
                     int scale = 3);
/// The same text with its white space folded to single spaces, for comparing captions.
std::string foldSpaces(const std::string& text);

/// A private copy of the program folder under the temporary folder, removed again at the end.
class GameFolder {
  public:
    /// Copies the built program folder (the ALSA executable, data/, maps/) to a folder named
    /// after tag, this process and the running test, without what earlier runs of the build's
    /// own folder left in data/ (configuration, log, error screenshot, save game).
    explicit GameFolder(const std::string& tag);
    ~GameFolder();
    GameFolder(const GameFolder&) = delete;
    GameFolder& operator=(const GameFolder&) = delete;

    const fs::path& path() const { return m_path; }
    /// Writes data/config.xml.
    void writeConfig(const std::string& text) const;
    /// Makes maps/<level> the title level: the folder replaces maps/Kelvoran. False when the
    /// level does not exist.
    bool standInForTitle(const std::string& level) const;
    /// The game's log file, data/Tirsk.log.
    std::string log() const { return readFile(m_path / "data" / "Tirsk.log"); }

  private:
    fs::path m_path;
};

/// A test that runs the real game in its own program folder (silent configuration written).
class GameSession : public ::testing::Test {
  protected:
    explicit GameSession(const std::string& tag = "session");

    std::unique_ptr<GameFolder> folderCopy;
    fs::path folder;
    std::unique_ptr<GameProcess> game;
    std::unique_ptr<XDesktop> desktop;
    std::string windowId;
    int shots = 0;

    void SetUp() override;
    void TearDown() override;

    /// What the game wrote to its standard error.
    std::string errors() const { return readFile(folder / "stderr.txt"); }
    /// Starts the game and waits for its window, the end of its start-up and the fade-in of
    /// the title level.
    void start();
    /// Sends one key (xdotool's key names: "F10", "Left", "space") to the window.
    void key(const std::string& name);
    /// Holds a key down for ms milliseconds.
    void holdKey(const std::string& name, int ms);
    /// Moves the pointer to (x, y) in the window and clicks `button` (1 left, 3 right) in the
    /// same xdotool call: the motion and the click reach the game in one batch of events, as
    /// they do from fast hands, pens and touch screens.
    void click(int x, int y, int button = 1);
    /// The winning shot of the showcase tees (the first hole, the win box level): walks left
    /// holding Down so the golfer ghosts through the ball, aims far right with the mouse at the
    /// golfer's height, charges 0.2 s (the charges that roll the ball into the cup, not over
    /// it) and releases, still ghosting so the ball passes through the golfer.
    void shootTheShowcaseTeeBall();
    /// A screenshot through the game's own F11 key.
    platform::Pixmap screenshot();

  private:
    std::string m_tag;
};

} // namespace e2e
