/*
 * Measures the gap between synced swaps and, after enough short ones, sleeps out the rest of each
 * refresh period itself.
 */
#include "platform/gfx/frame_pacer.hpp"

#include <utility>

namespace platform {

FramePacer::FramePacer(std::function<double()> now, std::function<void(double)> wait)
    : m_now(std::move(now)), m_wait(std::move(wait)) {}

void FramePacer::setRefreshRate(int hz) { m_period = 1.0 / (hz > 0 ? hz : 60); }

void FramePacer::afterSwap(bool synced) {
    if (!synced) {
        // The next synced flip starts afresh: an unsynced one is no evidence either way.
        m_last = -1.0;
        m_fast = 0;
        return;
    }
    double now = m_now();
    if (m_pacing) {
        if (now < m_next) {
            m_wait(m_next - now);
            // Steps from the deadline, not from the time after waking, so oversleeping does not
            // add up.
            m_next += m_period;
        } else {
            m_next = now + m_period;
        }
        return;
    }
    if (m_last >= 0.0) {
        // At 60 Hz a gap under 8.3 ms counts; the ninth fast flip starts pacing, as the first has
        // no predecessor.
        m_fast = now - m_last < m_period / 2 ? m_fast + 1 : 0;
        if (m_fast >= kFastFlips) {
            m_pacing = true;
            m_next = now + m_period;
        }
    }
    m_last = now;
}

} // namespace platform
