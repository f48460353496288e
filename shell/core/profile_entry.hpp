#pragma once
// ProfileEntry: one measured duration of a profiled section.

/// The duration of one run of a section, in milliseconds.
struct ProfileEntry {
    int time = 0;

    static ProfileEntry Create(int time) { return ProfileEntry{time}; }
};
