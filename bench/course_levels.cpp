// Every level of the course "Kelvoran Course" as shipped in the program folder: the hub and each
// sub-folder holding an entities file, found from the folder itself. In a temporary copy of the
// program folder each level is loaded the way the game loads it (its own settings as the menu's
// parameters, as many golfers as it holds), then stepped at the fixed rate with the level's own
// step. A first load and its steps, which decode what the level shows, are not timed. Reports
// each level's load time (median of several loads, wall clock) and its mean and worst step (the
// thread's processor time), then the slowest load (goal: below 150 ms) and the busiest level
// (goal: below 4 ms a step).

#include "course_folder.hpp"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

constexpr const char* kCourse = course::kFolder;
constexpr int kLoads = 5;          // timed loads of each level; the median is reported
constexpr int kSteps = 300;        // timed fixed steps of each level (five seconds of play)
constexpr double kLoadGoalMs = 150.0;
constexpr double kStepGoalMs = 4.0;

using Clock = std::chrono::steady_clock;

double msSince(Clock::time_point start) {
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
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

Result measure(CourseFolder& bench, const std::string& name) {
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
        const double start = threadCpuMs();
        bench.step();
        const double ms = threadCpuMs() - start;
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
        CourseFolder bench(game, "course_levels");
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
