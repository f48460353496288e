// kill -9 during a save: a child process saves the same file again and again while the test
// kills it at a random moment, many times; after each kill the file must be exactly one of the
// versions a save can leave (the previous one intact or a new one complete), never a mix or a
// truncated file. Every save the game makes goes through a temporary file and a rename.

#include "entities/entities_file.hpp"
#include "entities/entity_context.hpp"
#include "entities/level_parameters.hpp"
#include "entities/level_settings_file.hpp"
#include "entities/particles/particle_editor.hpp"
#include "entities/save_game_file.hpp"
#include "platform/file_bytes.hpp"
#include "shell/tiles/map_file.hpp"
#include "shell/core/program_settings.hpp"
#include "shell/files/xml_manager.hpp"
#include "support/temp_folder.hpp"

#include <gtest/gtest.h>
#include <libxml/tree.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <functional>
#include <random>
#include <set>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace {

// The versions of one file: step k (1-based) of `save` leaves version k; the file holds step 1's
// version before the child starts, and the child runs the steps 2..steps, 1..steps, ... (a step
// may leave the same bytes as an earlier one).
struct Saver {
    const char* name;
    int steps;
    std::function<void(const std::string& path, int step)> save;
};

std::string readText(const std::string& path) {
    const auto bytes = platform::loadBytes(path);
    return bytes ? std::string(bytes->begin(), bytes->end()) : std::string("<missing>");
}

// A layer of `size` x `size` cells over tile set of `count` frames: large enough that a kill
// often lands while it is being written.
void saveLayer(const std::string& path, int size) {
    TTileSet tileSet;
    tileSet.Init("Kelvoran.png", 32, 32, 0, 768, {{1, 100, 1, 2, 100, 1}});
    TLayer layer;
    std::vector<std::vector<int>> rows(static_cast<std::size_t>(size),
                                       std::vector<int>(static_cast<std::size_t>(size)));
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x)
            rows[y][x] = (x * 7 + y * 13 + size) % 768;
    layer.Init(std::make_shared<TTileSet>(tileSet), rows, size, size, 0);
    MapFile::saveMap(tileSet, layer, path);
}

// The level's particle presets: step k leaves 20 x k presets of their own in the catalogue
// (the built-ins are never written).
void saveParticlePresets(const std::string& path, int step) {
    TParticleEditor::getInstance().Reset(0);
    for (int i = 0; i < 20 * step; ++i) {
        xmlNode* element = xmlNewNode(nullptr, BAD_CAST "particle");
        xmlNewProp(element, BAD_CAST "Name", BAD_CAST("Preset " + std::to_string(i)).c_str());
        TParticleEditor::LoadParticle(element);
        xmlFreeNode(element);
    }
    TXMLManager::saveParticles(path);
}

const Saver kSavers[] = {
    {"tile layer", 2, [](const std::string& path, int step) { saveLayer(path, step == 1 ? 40 : 200); }},
    {"entities", 2,
     [](const std::string& path, int step) {
         entityContext().gravitySpinnerX = static_cast<float>(step);
         entityContext().gravitySpinnerY = -96.0f * step;
         EntitiesFile::saveEntities(path);
     }},
    {"level settings", 2,
     [](const std::string& path, int step) {
         LevelParameters parameters;
         parameters.parTime = step == 1 ? 3 : 12;
         parameters.gameType = step == 1 ? 0 : 2;
         LevelSettingsFile::saveSettings(path, parameters);
     }},
    {"configuration", 2,
     [](const std::string& path, int step) {
         filtering = step == 1 ? 0 : 2;
         drawPlayerName = step == 1 ? 1 : 0;
         TXMLManager::saveConfiguration(path);
     }},
    {"particles", 3, saveParticlePresets},
    // Each unlock adds one level to the save game; the last step finds every level recorded.
    {"save game", 12,
     [](const std::string& path, int step) {
         SaveGameFile::unlockLevel(path, "Level" + std::to_string(step));
     }},
};

class SaveCrash : public ::testing::TestWithParam<Saver> {
  protected:
    void SetUp() override {
        m_oldMaps = mapsDir;
        m_oldFiltering = filtering;
        m_oldDrawPlayerName = drawPlayerName;
        m_oldContext = entityContext();
        mapsDir = folder.file("maps") + "/";
        for (int i = 1; i <= 12; ++i)
            std::filesystem::create_directories(folder.file("maps/Level" + std::to_string(i)));
    }
    void TearDown() override {
        mapsDir = m_oldMaps;
        filtering = m_oldFiltering;
        drawPlayerName = m_oldDrawPlayerName;
        entityContext() = m_oldContext;
    }

    TempFolder folder;

  private:
    std::string m_oldMaps;
    int m_oldFiltering = 0;
    int m_oldDrawPlayerName = 0;
    EntityContext m_oldContext;
};

TEST_P(SaveCrash, AKilledSaveLeavesThePreviousFileOrTheNewOneComplete) {
    const Saver& saver = GetParam();
    const std::string path = folder.file("saved.xml");
    const std::string reference = folder.file("reference.xml");

    // Every version the file may hold: the first save, then each step in the order the child
    // runs them, made here on a second file.
    saver.save(reference, 1);
    std::set<std::string> versions{readText(reference)};
    for (int step = 1; step <= saver.steps; ++step) {
        saver.save(reference, step);
        versions.insert(readText(reference));
    }

    // The kills spread over a few rounds of the child's saves, as long as they take here.
    std::filesystem::remove(reference);
    const auto start = std::chrono::steady_clock::now();
    for (int step = 1; step <= saver.steps; ++step)
        saver.save(reference, step);
    const auto roundUs =
        std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::steady_clock::now() - start);
    std::mt19937 random(12345);
    std::uniform_int_distribution<long> delayUs(0, 4 * roundUs.count() + 1000);
    std::set<std::string> seen;
    // At least kKills kills; on a busy machine the child may not have run before a kill, so the
    // kills go on, with longer waits, until they have landed at two different points.
    constexpr int kKills = 40;
    for (int kill = 0; kill < kKills || (seen.size() < 2 && kill < 10 * kKills); ++kill) {
        std::filesystem::remove(path);
        saver.save(path, 1);
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            // The file holds step 1's version: the child goes on from step 2, round and round.
            for (int i = 1;; ++i)
                saver.save(path, i % saver.steps + 1);
        }
        usleep(static_cast<useconds_t>(delayUs(random) * (1 + kill / kKills)));
        ::kill(child, SIGKILL);
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFSIGNALED(status)) << "the child was killed while saving";

        const std::string text = readText(path);
        ASSERT_TRUE(versions.count(text) == 1) << saver.name << ", kill " << kill << ": the file holds "
                                               << text.size() << " bytes that no save leaves";
        seen.insert(text);
    }
    // The kills landed at different points of the saves.
    EXPECT_GT(seen.size(), 1u) << saver.name;
}

INSTANTIATE_TEST_SUITE_P(Saves, SaveCrash, ::testing::ValuesIn(kSavers),
                         [](const ::testing::TestParamInfo<Saver>& info) {
                             std::string name;
                             for (const char* p = info.param.name; *p; ++p)
                                 if (std::isalnum(static_cast<unsigned char>(*p))) name += *p;
                             return name;
                         });

} // namespace
