#pragma once
// A copy of the program folder's course and tile sheet in the temporary directory, made the
// working directory, with the game's entity types, built-in skins and level connections: the
// course benchmarks load and step levels there as the game does.

#include "entities/assets/catalogue_url.hpp"
#include "entities/assets/default_catalogues.hpp"
#include "entities/b2_object.hpp"
#include "entities/entity_factory.hpp"
#include "entities/team_table.hpp"
#include "entities/tweens/tween.hpp"
#include "platform/clock.hpp"
#include "platform/embedded_files.hpp"
#include "players/player_hooks.hpp"
#include "shell/app/entity_types.hpp"
#include "shell/app/level_connections.hpp"
#include "shell/core/log.hpp"
#include "shell/input/input_tables.hpp"
#include "shell/level/level.hpp"
#include "shell/tiles/tile_images.hpp"
#include "support/course_levels.hpp"

#include <filesystem>
#include <memory>
#include <string>
#include <system_error>
#include <vector>
#include <time.h>
#include <unistd.h>

/// The processor time this thread has used, ms: a cost without the time the system gave to other
/// programs meanwhile (on a busy machine that alone makes "worst" steps of 10 ms).
inline double threadCpuMs() {
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) * 1000.0 + static_cast<double>(now.tv_nsec) / 1.0e6;
}

/// The course copied into a temporary program folder, with what loading its levels needs.
class CourseFolder {
  public:
    /// Milliseconds of one fixed step.
    static constexpr int kStepMs = 17;

    platform::ManualClock clock{50000};
    /// Every error the levels reported, in order.
    std::vector<std::string> errors;

    /// Copies the course of the program folder `game` into a temporary folder named after
    /// `tag` and makes it the working directory.
    CourseFolder(const std::filesystem::path& game, const std::string& tag) : m_previous(std::filesystem::current_path()) {
        namespace fs = std::filesystem;
        m_folder = fs::temp_directory_path() / ("kelvoran_" + tag + "_" + std::to_string(::getpid()));
        fs::remove_all(m_folder);
        fs::create_directories(m_folder / "maps");
        fs::copy(game / "maps" / course::kFolder, m_folder / "maps" / course::kFolder, fs::copy_options::recursive);
        fs::copy_file(game / "maps" / "Kelvoran.png", m_folder / "maps" / "Kelvoran.png");
        fs::current_path(m_folder);
        platform::registerBuiltinFiles();
        catalogueLevelName() = "Kelvoran";
        createDefaultSkins();
        connectPlayerHooks();
        registerEntityTypes(EntityFactory::instance());
        setErrorReportHooks({[this](const std::string& message) { errors.push_back(message); }, {}});
        m_level = std::make_unique<TLevel>();
        TLevel::Init();
        connectLevelToManagers();
        TileImages::setDefaultSheet(nullptr);
    }

    ~CourseFolder() {
        m_level.reset();
        TB2Object::removeAll();
        TTween::removeAll();
        TileImages::setDefaultSheet(nullptr);
        clearInputTables();
        resetTeamTable();
        setErrorReportHooks({});
        std::filesystem::current_path(m_previous);
        std::error_code ignored;
        std::filesystem::remove_all(m_folder, ignored);
    }

    CourseFolder(const CourseFolder&) = delete;
    CourseFolder& operator=(const CourseFolder&) = delete;

    /// The level with its own settings and its golfers, as the menu starts it; false on failure.
    bool load(const std::string& name, int players) { return course::loadAsTheMenuDoes(name, players); }

    /// One fixed step of the running level, tweens first.
    void step() {
        clock.advance(kStepMs);
        TTween::UpdateAll();
        TLevel::Update();
    }

  private:
    std::filesystem::path m_previous;
    std::filesystem::path m_folder;
    std::unique_ptr<TLevel> m_level;
};
