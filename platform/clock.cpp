#include "platform/clock.hpp"

#include <SDL2/SDL_timer.h>

#include <utility>

namespace platform {
namespace {
TimeSource& source() {
    static TimeSource current;
    return current;
}
} // namespace

int millisecs() {
    if (source()) return source()();
    // SDL starts its timer at SDL_Init, the first thing the program does; the int wraps only
    // after 24 days of play.
    return static_cast<int>(SDL_GetTicks64());
}

void setTimeSource(TimeSource newSource) {
    source() = std::move(newSource);
}

ManualClock::ManualClock(int startMs) : m_now(startMs) {
    setTimeSource([this] { return m_now; });
}

ManualClock::~ManualClock() {
    setTimeSource({});
}

} // namespace platform
