#pragma once
// A small development profiler: named sections are started and ended around code, and a
// report lists calls and slowest, quickest and average times per section.

#include <functional>
#include <ostream>
#include <string>

/// Starts (or restarts) the section called name at the current clock.
void profileStart(const std::string& name);
/// Records the milliseconds since the section's start; nothing for an unknown name.
void profileEnd(const std::string& name);
/// Writes text + "\r\n" to stream when there is one, and always text as a line on standard
/// output.
void profileWriteLine(const std::string& text, std::ostream* stream);
/// Writes the report of every section, in name order, to the file at path (replaced; closed at
/// the end) and to standard output; standard output only when path is empty. A section that
/// was started but never ended reports 0 calls and 0 ms for its three times. Nothing when no
/// section was ever started.
void profileReport(const std::string& path);

/// Replaces the millisecond clock (tests); an empty function restores the real one.
void setProfilerClock(std::function<int()> clock);
/// Forgets every section.
void profileReset();
