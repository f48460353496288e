/*
 * Counts presses and tracks held keys in two arrays indexed by virtual code. Events are translated
 * and passed to `press` and `release`, which may also be called directly.
 */
#include "platform/input/keyboard.hpp"

#include <SDL2/SDL_events.h>

namespace platform {
namespace {
// Excludes 0, the value for a key without a code, and keeps array indexes in range.
bool validCode(int code) {
    return code > 0 && code < keyCodeCount;
}
} // namespace

void Keyboard::handleEvent(const SDL_Event& event) {
    if (event.type != SDL_KEYDOWN && event.type != SDL_KEYUP) return;
    const int code = keyCodeFromScancode(event.key.keysym.scancode);
    if (code == 0) return;
    if (event.type == SDL_KEYUP) {
        release(code);
    } else if (event.key.repeat == 0) {
        // A held key repeats on the platform's timer; only the first press is a hit.
        press(code);
    }
}

void Keyboard::press(int code) {
    if (!validCode(code)) return;
    ++hits_[code];
    down_[code] = true;
    // Left shift adds a hit to 160 and to 16, but marks only 160 as down; `down` works out 16 from
    // both sides, so releasing one shift while the other is held leaves it down.
    if (const int generic = genericModifierCode(code)) ++hits_[generic];
}

void Keyboard::release(int code) {
    if (validCode(code)) down_[code] = false;
}

int Keyboard::hit(int code) {
    if (!validCode(code)) return 0;
    const int count = hits_[code];
    // Clears this code alone: asking for 16 leaves the count of 160 pending.
    hits_[code] = 0;
    return count;
}

bool Keyboard::down(int code) const {
    if (!validCode(code)) return false;
    if (down_[code]) return true;
    switch (code) {
    case key::Shift:
        return down_[key::LeftShift] || down_[key::RightShift];
    case key::Control:
        return down_[key::LeftControl] || down_[key::RightControl];
    case key::Alt:
        return down_[key::LeftAlt] || down_[key::RightAlt];
    default:
        return false;
    }
}

void Keyboard::flush() {
    hits_.fill(0);
}

void Keyboard::reset() {
    hits_.fill(0);
    down_.fill(false);
}

} // namespace platform
