// Saving a whole level from the editor: an unchanged level keeps every file's content, files the
// save does not write stay, and a save killed at any point leaves the old level or the new one,
// never a mixture, with nothing temporary left after the next start.
#include "files_fixture.hpp"

#include "entities/level_parameters.hpp"
#include "menus/menu.hpp"
#include "platform/stream/atomic_save.hpp"
#include "shell/app/program_start.hpp"

#include <signal.h>
#include <sys/ptrace.h>
#include <sys/wait.h>
#include <unistd.h>

#include <random>

namespace {

using editor_files_test::describeXml;
using editor_files_test::EditorFiles;
using editor_files_test::kLevelFiles;
namespace fs = std::filesystem;

const std::string kShipped = "Showcase Ground";

// Every file of a level folder as a reader sees it: XML files element by element (one holding
// nothing but its root reads as no file: the writers leave such files out), others byte by byte.
std::map<std::string, std::vector<std::string>> levelContent(const fs::path& root) {
    std::map<std::string, std::vector<std::string>> content;
    for (const auto& entry : fs::recursive_directory_iterator(root)) {
        if (!entry.is_regular_file()) continue;
        const std::string name = fs::relative(entry.path(), root).generic_string();
        if (entry.path().extension() != ".xml") {
            content[name] = {TempFolder::read(entry.path().string())};
            continue;
        }
        std::vector<std::string> elements = describeXml(entry.path().string());
        if (elements.size() > 1) content[name] = std::move(elements);
    }
    return content;
}

// Names under `root` (itself included) that have the temporary-save pattern.
std::vector<std::string> temporaries(const fs::path& root) {
    std::vector<std::string> found;
    for (const auto& entry : fs::recursive_directory_iterator(root))
        if (platform::isTemporarySaveName(entry.path().filename().string())) found.push_back(entry.path().string());
    return found;
}

// Saves the running level as `name` in a child process that runs one system call at a time
// under the test's control and is killed at its `stop`-th system-call stop (entry or exit of a
// call); -1 lets the save finish. Returns the number of stops it went through.
long saveInChildKilledAt(const std::string& name, long stop) {
    const pid_t child = fork();
    if (child == 0) {
        ptrace(PTRACE_TRACEME, 0, nullptr, nullptr);
        raise(SIGSTOP);
        TLevelEditor::saveMap(name, 0);
        _exit(0);
    }
    int status = 0;
    waitpid(child, &status, 0);
    ptrace(PTRACE_SETOPTIONS, child, nullptr, PTRACE_O_EXITKILL | PTRACE_O_TRACESYSGOOD);
    long stops = 0;
    int pending = 0;
    for (;;) {
        if (stops == stop) {
            kill(child, SIGKILL);
            waitpid(child, &status, 0);
            break;
        }
        ptrace(PTRACE_SYSCALL, child, nullptr, reinterpret_cast<void*>(static_cast<long>(pending)));
        waitpid(child, &status, 0);
        if (WIFEXITED(status) || WIFSIGNALED(status)) break;
        // A signal for the child is handed on; only system-call stops count.
        const int signal = WSTOPSIG(status);
        pending = signal == (SIGTRAP | 0x80) ? 0 : signal;
        if (pending == 0) ++stops;
    }
    return stops;
}

TEST_F(EditorFiles, SavingAnUnchangedLevelKeepsEveryFile) {
    struct Case {
        const char* what;
        bool fromPanel;       ///< opened through the editor's load panel (the menu reads its settings)
        bool emptyCatalogues; ///< no skins, sounds or particle presets of its own
    };
    for (const Case& c : {Case{"title level", false, false}, Case{"level from the panel", true, false},
                          Case{"level with empty catalogues", true, true}}) {
        SCOPED_TRACE(c.what);
        const fs::path root = folder.path() / "maps" / kShipped;
        fs::remove_all(root);
        level_test::copyShippedLevel(folder.path(), kShipped);
        if (c.emptyCatalogues)
            for (const char* file : {"skins.xml", "audio.xml", "particles.xml"})
                fs::remove(root / file);
        folder.write("maps/" + kShipped + "/thumbnail.png", "a picture the save does not write");
        ASSERT_TRUE(fs::exists(root / "settings.xml"));
        // The menu holds other parameters than the level's, read from another level.
        menuLevelParameters() = LevelParameters{};
        menuLevelParametersSource() = "maps/Elsewhere/settings.xml";
        // The load panel reads the level's settings into the menu, then loads the level; the title
        // level is loaded at start-up without the menu.
        if (c.fromPanel) TMenu::loadLevelSettingsFromName(kShipped, 1);
        TLevel::Load(kShipped, 0);
        ASSERT_EQ(level->currentLevelName, kShipped);
        const auto before = levelContent(root);

        ASSERT_TRUE(TLevelEditor::saveMap(kShipped, 0));
        EXPECT_EQ(levelContent(root), before);
        EXPECT_TRUE(temporaries(folder.path() / "maps").empty());
        EXPECT_TRUE(errors.empty()) << errors.front();
    }
}

// The level saved under another name takes the running level's own settings along.
TEST_F(EditorFiles, SavingAsAnotherNameTakesTheLevelsOwnSettings) {
    level_test::copyShippedLevel(folder.path(), kShipped);
    menuLevelParametersSource().clear();
    TLevel::Load(kShipped, 0);
    ASSERT_TRUE(TLevelEditor::saveMap("Copy", 0));
    EXPECT_EQ(TempFolder::read("maps/Copy/settings.xml"), TempFolder::read("maps/" + kShipped + "/settings.xml"));
    EXPECT_EQ(level->currentLevelName, "Copy");
}

// A child process saves the changed level and is killed at a random system call of the save,
// many times over the whole save.
TEST_F(EditorFiles, ASaveKilledAnywhereLeavesTheOldLevelOrTheNewOne) {
    const fs::path root = folder.path() / "maps" / kShipped;
    level_test::copyShippedLevel(folder.path(), kShipped);
    folder.write("maps/" + kShipped + "/thumbnail.png", "a picture the save does not write");
    // Opened as the load panel opens it: the level's settings become the menu's parameters.
    TMenu::loadLevelSettingsFromName(kShipped, 1);
    TLevel::Load(kShipped, 0);
    ASSERT_EQ(level->currentLevelName, kShipped);
    const auto oldLevel = levelFiles(kShipped);
    for (const std::string& file : kLevelFiles)
        ASSERT_TRUE(oldLevel.count(file)) << file;
    const fs::path pristine = folder.path() / "pristine";
    fs::copy(root, pristine, fs::copy_options::recursive);
    const auto restore = [&] {
        fs::remove_all(root);
        fs::copy(pristine, root, fs::copy_options::recursive);
    };

    // The new level: every layer, the entities and the settings change.
    level->backgroundLayer->MapData[0][0] += 1;
    level->mainLayer->MapData[1][1] += 1;
    level->foregroundLayer->MapData[0][1] += 1;
    menuLevelParameters().parTime += 3;
    for (TB2Object* entity : TB2Object::objects())
        if (entity->name.Get().empty()) {
            entity->name.Set("renamed by the save test");
            break;
        }
    // The whole save, counted in system-call stops; the same save in the test's process.
    restore();
    const long stops = saveInChildKilledAt(kShipped, -1);
    ASSERT_GT(stops, 20);
    const auto newLevel = levelFiles(kShipped);
    for (const std::string& file : {std::string("mainground.xml"), std::string("settings.xml")})
        ASSERT_NE(newLevel.at(file), oldLevel.at(file)) << file;

    // Kills spread over the whole save, at random system calls.
    std::mt19937 random(20240);
    int oldSeen = 0, newSeen = 0;
    constexpr int kRuns = 60;
    for (int run = 0; run < kRuns; ++run) {
        std::uniform_int_distribution<long> within(run * stops / kRuns, (run + 1) * stops / kRuns);
        const long stop = within(random);
        SCOPED_TRACE("killed at system-call stop " + std::to_string(stop) + " of " + std::to_string(stops));
        restore();
        saveInChildKilledAt(kShipped, stop);

        const auto after = levelFiles(kShipped);
        const bool isOld = after == oldLevel, isNew = after == newLevel;
        EXPECT_TRUE(isOld || isNew);
        oldSeen += isOld;
        newSeen += isNew;
        // The next start removes what the killed save left, and the level stays as it is.
        clearInterruptedSaves();
        EXPECT_EQ(temporaries(folder.path()), std::vector<std::string>{});
        EXPECT_EQ(levelFiles(kShipped), after);
        if (HasFailure()) break;
    }
    EXPECT_GT(oldSeen, 0);
    EXPECT_GT(newSeen, 0);
}

// Start-up removes the game's own temporary names only, in the folders it writes.
TEST_F(EditorFiles, StartUpRemovesOnlyTheGamesOwnTemporaryNames) {
    folder.write("data/.savegame.xml.tmp-a1B2c3", "");
    folder.write("maps/world/.level1.tmp-Zz0099/entities.xml", "old level");
    folder.write("maps/world/level1/.entities.xml.tmp-QWERTY", "");
    folder.write(".kelvoran001.png.tmp-abc123", "");
    const std::vector<std::string> kept = {"data/.savegame.xml.tmp-short", "data/savegame.xml.tmp-abcdef",
                                           "maps/world/level1/.hidden", "maps/world/level1/notes.tmp-abcdef",
                                           "other/.file.tmp-abcdef"};
    for (const std::string& name : kept)
        folder.write(name, "kept");
    EXPECT_EQ(clearInterruptedSaves(), 4);
    for (const std::string& name : kept)
        EXPECT_TRUE(exists(name)) << name;
    EXPECT_EQ(temporaries(folder.path() / "maps"), std::vector<std::string>{});
    EXPECT_FALSE(exists("data/.savegame.xml.tmp-a1B2c3"));
    EXPECT_TRUE(exists("maps/world/level1"));
}

} // namespace
