// The real game under Xvfb, each test in its own temporary copy of the program folder.

#include "game_session.hpp"

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <thread>
#include <unistd.h>

namespace {



using namespace e2e;

class GameStart : public ::testing::Test {
protected:
    std::unique_ptr<GameFolder> folderCopy;
    fs::path folder;
    std::unique_ptr<GameProcess> game;
    std::unique_ptr<XDesktop> connection;
    XDesktop* desktopPtr = nullptr;

    XDesktop& desktopRef() { return *desktopPtr; }

    void SetUp() override {
        // The server may refuse a connection for a moment while the previous test's game goes.
        waitFor(
            [&] {
                connection = std::make_unique<XDesktop>();
                return connection->ok();
            },
            5000);
        ASSERT_TRUE(connection->ok()) << "no X display";
        desktopPtr = connection.get();
        folderCopy = std::make_unique<GameFolder>("startup");
        folder = folderCopy->path();
    }

    void TearDown() override {
        game.reset();
        folderCopy.reset();
    }

    void writeConfig(const std::string& text) { folderCopy->writeConfig(text); }

    void start() {
        game = std::make_unique<GameProcess>((folder / "kelvoran").string(), std::vector<std::string>{},
                                             folder.string(), (folder / "stdout.txt").string(),
                                             (folder / "stderr.txt").string());
        ASSERT_TRUE(game->started());
    }

    /// The game's window, waited for; 0 when it did not appear.
    unsigned long window() {
        unsigned long id = 0;
        waitFor(
            [&] {
                id = desktopRef().find("Kelvoran");
                return id != 0 || !game->running();
            },
            kWindowTimeoutMs);
        return id;
    }

    std::string errors() { return readFile(folder / "stderr.txt"); }

    /// Asks the window to close the way a desktop does and waits for the end; returns the time
    /// from the request to the end in ms, or -1.
    long long closeAndWait(unsigned long id) {
        const long long asked = nowMs();
        desktopRef().requestClose(id);
        if (!game->waitForExit(kExitTimeoutMs)) return -1;
        return nowMs() - asked;
    }
};

TEST_F(GameStart, WithoutConfigurationWritesTheDefaultFileAndOpensTheKelvoranWindow) {
    start();
    const unsigned long id = window();
    ASSERT_NE(id, 0u) << errors();
    EXPECT_EQ(readFile(folder / "data" / "config.xml"), defaultConfig());

    const std::string info = runTool({"xwininfo", "-id", std::to_string(id)});
    EXPECT_NE(info.find("Width: 1024"), std::string::npos) << info;
    EXPECT_NE(info.find("Height: 768"), std::string::npos) << info;
    const std::string name = runTool({"xprop", "-id", std::to_string(id), "WM_NAME"});
    EXPECT_NE(name.find("\"Kelvoran\""), std::string::npos) << name;

    EXPECT_GE(closeAndWait(id), 0);
    EXPECT_EQ(game->exitCode(), 0) << errors();
}

TEST_F(GameStart, F11WritesNumberedScreenshotsOfTheWindow) {
    writeConfig(silentConfig());
    start();
    const unsigned long id = window();
    ASSERT_NE(id, 0u) << errors();
    const std::string wid = std::to_string(id);
    const fs::path first = folder / "kelvoran000.png";
    const fs::path second = folder / "kelvoran001.png";
    // A key pressed before the window takes input is lost, and the title level's load at the end
    // of the start-up discards the key hits pending: let the start-up finish first.
    std::this_thread::sleep_for(std::chrono::milliseconds(5000));

    runTool({"xdotool", "key", "--window", wid, "F11"});
    ASSERT_TRUE(waitFor([&] { return fs::exists(first) && fs::file_size(first) > 0; }, kWindowTimeoutMs)) << errors();
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    EXPECT_FALSE(fs::exists(second)) << "one press, one screenshot";
    runTool({"xdotool", "key", "--window", wid, "F11"});
    ASSERT_TRUE(waitFor([&] { return fs::exists(second) && fs::file_size(second) > 0; }, kWindowTimeoutMs));

    const std::string png = readFile(first);
    ASSERT_GT(png.size(), 24u);
    EXPECT_EQ(png.substr(1, 3), "PNG");
    // The PNG header's size: the whole window.
    auto be32 = [&](std::size_t at) {
        return (static_cast<unsigned char>(png[at]) << 24) | (static_cast<unsigned char>(png[at + 1]) << 16) |
               (static_cast<unsigned char>(png[at + 2]) << 8) | static_cast<unsigned char>(png[at + 3]);
    };
    EXPECT_EQ(be32(16), 1024u);
    EXPECT_EQ(be32(20), 768u);

    EXPECT_GE(closeAndWait(id), 0);
    EXPECT_EQ(game->exitCode(), 0);
}

TEST_F(GameStart, ACloseRequestEndsTheGameWithCodeZeroAfterTheQuitFade) {
    writeConfig(silentConfig());
    start();
    const unsigned long id = window();
    ASSERT_NE(id, 0u) << errors();
    // Let the start-up finish: the request is then handled by a running frame loop.
    std::this_thread::sleep_for(std::chrono::milliseconds(1500));
    ASSERT_TRUE(game->running());
    const long long took = closeAndWait(id);
    ASSERT_GE(took, 0) << "the game did not end";
    EXPECT_EQ(game->exitCode(), 0) << errors();
    EXPECT_GE(took, 1450) << "the 1500 ms quit fade runs first";
}

// SIGTERM and SIGINT ask to quit the way closing the window does: the quit fade runs and the
// game ends with code 0. A second signal during the fade ends it at once.
struct QuitSignalCase {
    const char* name;
    int signo;
    bool second;        // a second signal follows while the fade runs
    int exitCode;       // expected exit code
    bool fadeRunsFirst; // the end comes after the 1500 ms quit fade
};

TEST_F(GameStart, TerminationSignalsRunTheQuitFadeAndASecondEndsAtOnce) {
    const QuitSignalCase cases[] = {
        {"SIGTERM", SIGTERM, false, 0, true},
        {"SIGINT", SIGINT, false, 0, true},
        {"SIGTERM twice", SIGTERM, true, 128 + SIGTERM, false},
    };
    for (const QuitSignalCase& c : cases) {
        SCOPED_TRACE(c.name);
        writeConfig(silentConfig());
        start();
        ASSERT_NE(window(), 0u) << errors();
        // The title scene runs: the start-up is over and its fade-in has begun.
        std::this_thread::sleep_for(std::chrono::milliseconds(1500));
        ASSERT_TRUE(game->running());
        const long long asked = nowMs();
        ASSERT_TRUE(game->sendSignal(c.signo));
        if (c.second) {
            std::this_thread::sleep_for(std::chrono::milliseconds(300));
            ASSERT_TRUE(game->running()) << "the first signal only starts the quit fade";
            ASSERT_TRUE(game->sendSignal(c.signo));
        }
        ASSERT_TRUE(game->waitForExit(kExitTimeoutMs)) << "the game did not end";
        const long long took = nowMs() - asked;
        EXPECT_EQ(game->exitCode(), c.exitCode) << errors();
        if (c.fadeRunsFirst)
            EXPECT_GE(took, 1450) << "the 1500 ms quit fade runs first";
        else
            EXPECT_LT(took, 1450) << "the second signal does not wait for the fade";
    }
}

TEST_F(GameStart, WithoutTheLanguageFileItEndsBeforeAnyWindowOpens) {
    writeConfig(silentConfig());
    fs::remove(folder / "data" / "config.xml");
    fs::remove(folder / "data" / "languages" / "languages.blf");
    start();
    ASSERT_TRUE(game->waitForExit(kExitTimeoutMs));
    EXPECT_NE(game->exitCode(), 0);
    EXPECT_NE(errors().find("blf file 'data/languages/languages.blf' not found"), std::string::npos) << errors();
    EXPECT_FALSE(fs::exists(folder / "data" / "config.xml")) << "the configuration, which opens the window, never ran";
    EXPECT_EQ(desktopRef().find("Kelvoran"), 0u);
}

TEST_F(GameStart, ABrokenConfigurationStillStartsTheGame) {
    writeConfig("<Setup><resolution width=\"800\" height=");
    start();
    const unsigned long id = window();
    ASSERT_NE(id, 0u) << errors();
    const std::string info = runTool({"xwininfo", "-id", std::to_string(id)});
    EXPECT_NE(info.find("Width: 1024"), std::string::npos) << info;
    EXPECT_NE(errors().find("config.xml"), std::string::npos) << "the unreadable file is reported";
    EXPECT_GE(closeAndWait(id), 0);
    EXPECT_EQ(game->exitCode(), 0) << errors();
}

} // namespace
