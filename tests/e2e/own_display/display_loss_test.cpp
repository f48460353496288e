// The game loses its X server: the server is killed under the running game, which must end by
// itself within seconds, through no signal, with a non-zero exit code, a line in its log, and
// its configuration and save game as they were.

#include "own_display_session.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <csignal>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

namespace {

using namespace e2e;

const char* const kSaveGame = "<?xml version=\"1.0\"?>\n<Savegame>\n  <Map unlock=\"Showcase Ground\"/>\n</Savegame>\n";

class DisplayLoss : public OwnDisplaySession {
  protected:
    DisplayLoss() : OwnDisplaySession("display-loss", "1280x1024x24") {}
};

TEST_F(DisplayLoss, KillingTheXServerEndsTheGameCleanly) {
    const fs::path config = folder / "data" / "config.xml";
    const fs::path saveGame = folder / "data" / "savegame.xml";
    {
        std::ofstream out(saveGame);
        out << kSaveGame;
    }
    start();
    ASSERT_TRUE(game->running());
    const std::string configBefore = readFile(config);
    ASSERT_FALSE(configBefore.empty());
    const auto dataFilesBefore = [&] {
        std::vector<std::string> names;
        for (const auto& entry : fs::directory_iterator(folder / "data"))
            if (entry.is_regular_file()) names.push_back(entry.path().filename().string());
        std::sort(names.begin(), names.end());
        return names;
    };
    const std::vector<std::string> before = dataFilesBefore();
    // The game keeps playing its title level; then the server goes, at once.
    pause(1000);
    desktop.reset();
    ASSERT_TRUE(server->process().sendSignal(SIGKILL));
    ASSERT_TRUE(server->process().waitForExit(5000));

    ASSERT_TRUE(game->waitForExit(5000)) << "the game is still running 5 s after its display went";
    EXPECT_LT(game->exitCode(), 128) << "ended by signal " << game->exitCode() - 128 << "\n" << errors();
    EXPECT_NE(game->exitCode(), 0) << "losing the display is no normal end";
    EXPECT_EQ(errors().find("corrupted"), std::string::npos) << errors();
    EXPECT_EQ(errors().find("free()"), std::string::npos) << errors();
    EXPECT_NE(folderCopy->log().find("The connection to the display is lost"), std::string::npos)
        << folderCopy->log();
    EXPECT_EQ(readFile(config), configBefore) << "the configuration is intact";
    EXPECT_EQ(readFile(saveGame), kSaveGame) << "the save game is intact";
    EXPECT_EQ(dataFilesBefore(), before) << "no file was left half written beside them";
}

} // namespace
