/*
 * Measures named stretches of code and prints statistics about them. profileStart stores a clock
 * reading in the section's entry, profileEnd appends the difference to that section's list, and
 * profileReport reduces each list to count, extremes and average. The sections live in one
 * file-level map without locking, which exists from the first start until profileReset.
 */
#include "shell/core/profiler.hpp"

#include "shell/core/profile_section.hpp"

#include <algorithm>
#include <chrono>
#include <fstream>
#include <iostream>
#include <map>
#include <optional>

namespace {
// Created by the first start.
std::optional<std::map<std::string, ProfileSection>> sections;
std::function<int()> testClock;

int clockMs() {
    if (testClock) return testClock();
    static const auto start = std::chrono::steady_clock::now();
    return static_cast<int>(
        std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - start).count());
}
} // namespace

void profileStart(const std::string& name) {
    if (!sections) sections.emplace();
    auto it = sections->find(name);
    if (it == sections->end()) it = sections->emplace(name, ProfileSection::Create(name)).first;
    // The clock is read last, so creating the section is not counted. Each section holds a single
    // start time, so a nested start of the same name overwrites the outer one.
    it->second.timeIn = clockMs();
}

void profileEnd(const std::string& name) {
    if (!sections) return;
    auto it = sections->find(name);
    if (it == sections->end()) return;
    // The start time stays in place: a start at 100 with ends at 130 and 150 records 30 and then
    // 50.
    it->second.executionTimes.push_back(ProfileEntry::Create(clockMs() - it->second.timeIn));
}

void profileWriteLine(const std::string& text, std::ostream* stream) {
    if (stream) *stream << text << "\r\n";
    std::cout << text << std::endl;
}

void profileReport(const std::string& path) {
    if (!sections) return;
    std::ofstream file;
    std::ostream* stream = nullptr;
    if (!path.empty()) {
        // Binary mode keeps the "\r\n" of each line as written, without newline translation. If
        // opening fails, the report still reaches standard output.
        file.open(path, std::ios::binary | std::ios::trunc);
        if (file) stream = &file;
    }
    profileWriteLine("************ BEGIN PROFILE INFORMATION ************", stream);
    for (const auto& [name, section] : *sections) {
        const auto count = static_cast<int>(section.executionTimes.size());
        int slowest = -1;
        int quickest = 99999;
        long long sum = 0;
        for (const ProfileEntry& entry : section.executionTimes) {
            slowest = std::max(slowest, entry.time);
            quickest = std::min(quickest, entry.time);
            sum += entry.time;
        }
        // A section never ended has nothing to compare or average.
        if (count == 0) slowest = quickest = 0;
        // Whole-number division drops the fraction: times of 3, 4 and 4 ms average to 3.
        const long long average = count == 0 ? 0 : sum / count;
        profileWriteLine("Profile name    : " + name, stream);
        profileWriteLine("Number of calls : " + std::to_string(count), stream);
        profileWriteLine("Slowest time    : " + std::to_string(slowest) + " ms", stream);
        profileWriteLine("Quickest time   : " + std::to_string(quickest) + " ms", stream);
        profileWriteLine("Average time    : " + std::to_string(average) + " ms", stream);
        profileWriteLine("---------------------------------------------------", stream);
    }
    profileWriteLine("************* END PROFILE INFORMATION *************", stream);
}

void setProfilerClock(std::function<int()> clock) { testClock = std::move(clock); }

// A section running at this moment is lost too, and its later profileEnd records nothing. An
// installed test clock stays.
void profileReset() { sections.reset(); }
