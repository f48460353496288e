// Every level of the course "Kelvoran Course" as shipped in the program folder: the hub and each
// sub-folder holding an entities file, found from the folder itself. In a temporary copy of the
// program folder each level is loaded the way the game loads it (its own settings as the menu's
// parameters, as many golfers as it holds), then stepped at the fixed rate with the level's own
// step. A first load and its steps, which decode what the level shows, are not timed. Reports
// each level's load time (median of several loads, wall clock) and its mean and worst step (the
// thread's processor time), then the slowest load (goal: below 150 ms) and the busiest level
// (goal: below 4 ms a step).

#include "entities/assets/catalogue_url.hpp"
#include "entities/assets/default_catalogues.hpp"
#include "entities/b2_object.hpp"
#include "entities/entity_factory.hpp"
#include "entities/level_parameters.hpp"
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

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <sstream>
#include <string>
#include <vector>
#include <time.h>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;

constexpr const char* kCourse = course::kFolder;
constexpr int kLoads = 5;          // timed loads of each level; the median is reported
constexpr int kSteps = 300;        // timed fixed steps of each level (five seconds of play)
constexpr int kStepMs = 17;
constexpr double kLoadGoalMs = 150.0;
constexpr double kStepGoalMs = 4.0;

using Clock = std::chrono::steady_clock;

double msSince(Clock::time_point start) {
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

// The processor time this thread has used, ms: a step's cost without the time the system gave
// to other programs meanwhile (on a busy machine that alone makes "worst" steps of 10 ms).
double threadMs() {
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) * 1000.0 + static_cast<double>(now.tv_nsec) / 1.0e6;
}

struct Result {
    std::string name;
    double loadMs = 0;
    double meanStepMs = 0;
    double worstStepMs = 0;
    std::size_t entities = 0;
    std::string error;
};

// Golfers the level holds (1 to 4): every one of them takes part.
int golfers(const fs::path& entitiesFile) {
    std::ifstream in(entitiesFile);
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    int count = 0;
    for (std::size_t at = text.find("<Player "); at != std::string::npos; at = text.find("<Player ", at + 1)) ++count;
    return std::clamp(count, 1, 4);
}

// A copy of the program folder's course and tile sheet in the temporary directory, made the
// working directory, with the game's entity types, built-in skins and level connections.
class Bench {
  public:
    platform::ManualClock clock{50000};
    std::vector<std::string> errors;

    explicit Bench(const fs::path& game) : m_previous(fs::current_path()) {
        m_folder = fs::temp_directory_path() / ("kelvoran_course_levels_" + std::to_string(::getpid()));
        fs::remove_all(m_folder);
        fs::create_directories(m_folder / "maps");
        fs::copy(game / "maps" / kCourse, m_folder / "maps" / kCourse, fs::copy_options::recursive);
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

    ~Bench() {
        m_level.reset();
        TB2Object::removeAll();
        TTween::removeAll();
        TileImages::setDefaultSheet(nullptr);
        clearInputTables();
        resetTeamTable();
        setErrorReportHooks({});
        fs::current_path(m_previous);
        std::error_code ignored;
        fs::remove_all(m_folder, ignored);
    }

    // The level with its own settings and its golfers, as the menu starts it; false on failure.
    bool load(const std::string& name, int players) { return course::loadAsTheMenuDoes(name, players); }

    void step() {
        clock.advance(kStepMs);
        TTween::UpdateAll();
        TLevel::Update();
    }

  private:
    fs::path m_previous;
    fs::path m_folder;
    std::unique_ptr<TLevel> m_level;
};

Result measure(Bench& bench, const std::string& name) {
    Result result;
    result.name = name;
    const int players = golfers(fs::path("maps") / name / "entities.xml");
    bench.errors.clear();
    // The first load and its first steps read the tile sheet and decode the pictures and sounds
    // the level uses (built-in files are decoded when first used): not timed.
    if (!bench.load(name, players)) {
        result.error = "does not load";
        return result;
    }
    for (int i = 0; i < kSteps; ++i) bench.step();
    std::vector<double> loads;
    for (int i = 0; i < kLoads; ++i) {
        const auto start = Clock::now();
        const bool loaded = bench.load(name, players);
        loads.push_back(msSince(start));
        if (!loaded) {
            result.error = "does not load";
            return result;
        }
    }
    std::sort(loads.begin(), loads.end());
    result.loadMs = loads[loads.size() / 2];
    double total = 0;
    for (int i = 0; i < kSteps; ++i) {
        const double start = threadMs();
        bench.step();
        const double ms = threadMs() - start;
        total += ms;
        result.worstStepMs = std::max(result.worstStepMs, ms);
    }
    result.meanStepMs = total / kSteps;
    result.entities = TB2Object::objects().size();
    if (!bench.errors.empty()) result.error = bench.errors.front();
    return result;
}

} // namespace

int main() {
    const fs::path game = KELVORAN_GAME_DIR;
    const std::vector<std::string> levels = course::levels(game / "maps");
    if (levels.empty()) {
        std::printf("The course \"%s\" is missing from %s: no level to measure.\n", kCourse,
                    (game / "maps").string().c_str());
        return 0;
    }
    std::vector<Result> results;
    {
        Bench bench(game);
        for (const std::string& name : levels) results.push_back(measure(bench, name));
    }
    std::printf("%-42s %10s %12s %12s %9s\n", "level", "load ms", "step ms", "worst ms", "entities");
    int failures = 0;
    const Result* slowest = nullptr;
    const Result* busiest = nullptr;
    for (const Result& r : results) {
        if (!r.error.empty() && r.loadMs == 0) {
            std::printf("%-42s %s\n", r.name.c_str(), r.error.c_str());
            ++failures;
            continue;
        }
        std::printf("%-42s %10.2f %12.3f %12.3f %9zu\n", r.name.c_str(), r.loadMs, r.meanStepMs, r.worstStepMs,
                    r.entities);
        if (!r.error.empty()) std::printf("    reported: %s\n", r.error.c_str());
        if (!slowest || r.loadMs > slowest->loadMs) slowest = &r;
        if (!busiest || r.meanStepMs > busiest->meanStepMs) busiest = &r;
    }
    if (slowest)
        std::printf("Slowest load: %s, %.2f ms (goal below %.0f ms: %s)\n", slowest->name.c_str(), slowest->loadMs,
                    kLoadGoalMs, slowest->loadMs < kLoadGoalMs ? "met" : "MISSED");
    if (busiest)
        std::printf("Busiest level: %s, %.3f ms a step on average, %.3f ms at worst over %d steps "
                    "(goal below %.0f ms: %s)\n",
                    busiest->name.c_str(), busiest->meanStepMs, busiest->worstStepMs, kSteps, kStepGoalMs,
                    busiest->meanStepMs < kStepGoalMs && busiest->worstStepMs < kStepGoalMs ? "met" : "MISSED");
    return failures == 0 ? 0 : 1;
}
