#pragma once
// ProfileSection: a named section of code timed by the profiler.

#include "shell/core/profile_entry.hpp"

#include <string>
#include <vector>

/// A section: its name, the clock at its last start and every measured duration in order.
struct ProfileSection {
    std::string name;
    /// Millisecond clock at the last profileStart.
    int timeIn = 0;
    std::vector<ProfileEntry> executionTimes;

    static ProfileSection Create(const std::string& name) { return ProfileSection{name, 0, {}}; }
};
