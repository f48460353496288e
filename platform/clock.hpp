#pragma once
// The millisecond clock of the game: milliseconds since the program started. Tests replace
// the time source to run time-driven code deterministically.

#include <functional>

namespace platform {

/// A source of the current time in milliseconds.
using TimeSource = std::function<int()>;

/// Milliseconds since the program started (the platform timer), or the installed test source.
int millisecs();

/// Installs `source` as the clock for every later `millisecs` call; an empty source restores
/// the platform timer.
void setTimeSource(TimeSource source);

/// A clock set by hand, installed as the time source while it lives (tests). Only one may live
/// at a time; its destructor restores the platform timer.
class ManualClock {
  public:
    /// Installs the clock, reading `startMs`.
    explicit ManualClock(int startMs = 0);
    ~ManualClock();
    ManualClock(const ManualClock&) = delete;
    ManualClock& operator=(const ManualClock&) = delete;

    /// Sets the time read from now on (ms).
    void set(int ms) { m_now = ms; }
    /// Moves the time forward by `ms` (backward when negative).
    void advance(int ms) { m_now += ms; }
    /// The time it reads (ms).
    int now() const { return m_now; }

  private:
    int m_now;
};

} // namespace platform
