#pragma once
// Keeps flips that ask for the vertical blank one display refresh apart when the OpenGL driver
// does not wait for it (a software renderer, a virtual X server): otherwise such a flip returns
// at once and a static scene is drawn hundreds of times a second on every core.

#include <functional>

namespace platform {

class FramePacer {
public:
    /// `now` gives seconds on a steady clock; `wait` blocks for the given seconds.
    FramePacer(std::function<double()> now, std::function<void(double)> wait);

    /// The display's refresh rate in Hz (0 or less: 60).
    void setRefreshRate(int hz);
    double period() const { return m_period; }

    /// Called right after each buffer swap; `synced` tells whether that flip asked for the
    /// vertical blank. While the driver's own synced swaps keep the refresh period, nothing
    /// waits here. Once kFastFlips synced swaps in a row have come less than half a period
    /// apart, the driver is taken for one that does not wait, and each synced flip from then
    /// on waits out the rest of its period (a flip that comes late starts a new period
    /// instead of hurrying the next ones). An unsynced flip never waits.
    void afterSwap(bool synced);

    /// True once the driver has been found not to wait.
    bool pacing() const { return m_pacing; }

    static constexpr int kFastFlips = 8;

private:
    std::function<double()> m_now;
    std::function<void(double)> m_wait;
    double m_period = 1.0 / 60.0;
    double m_last = -1.0; ///< when the previous synced flip returned; below 0: none yet
    double m_next = 0.0;  ///< while pacing: when the next synced flip may return
    int m_fast = 0;
    bool m_pacing = false;
};

} // namespace platform
