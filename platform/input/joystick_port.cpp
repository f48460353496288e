#include "platform/input/joystick_port.hpp"

#include <SDL2/SDL_joystick.h>

namespace platform {

float axisValueFromRaw(int raw) {
    // The range is one step longer below 0: scale each side separately so that both
    // -32768 and 32767 reach their end exactly.
    if (raw < 0) return raw < -32768 ? -1.0f : static_cast<float>(raw) / 32768.0f;
    return raw > 32767 ? 1.0f : static_cast<float>(raw) / 32767.0f;
}

float hatValueFromBits(int bits) {
    switch (bits) {
    case SDL_HAT_UP:
        return 0.0f;
    case SDL_HAT_RIGHTUP:
        return 0.125f;
    case SDL_HAT_RIGHT:
        return 0.25f;
    case SDL_HAT_RIGHTDOWN:
        return 0.375f;
    case SDL_HAT_DOWN:
        return 0.5f;
    case SDL_HAT_LEFTDOWN:
        return 0.625f;
    case SDL_HAT_LEFT:
        return 0.75f;
    case SDL_HAT_LEFTUP:
        return 0.875f;
    default:
        return -1.0f;
    }
}

} // namespace platform
