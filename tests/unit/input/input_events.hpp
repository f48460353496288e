#pragma once
// Synthetic platform events for the input tests: built in memory, no window needed.

#include <SDL2/SDL_events.h>

namespace input_test {

inline SDL_Event keyEvent(bool pressed, SDL_Scancode scancode, bool repeat = false) {
    SDL_Event e{};
    e.type = pressed ? SDL_KEYDOWN : SDL_KEYUP;
    e.key.state = pressed ? SDL_PRESSED : SDL_RELEASED;
    e.key.repeat = repeat ? 1 : 0;
    e.key.keysym.scancode = scancode;
    return e;
}

inline SDL_Event motionEvent(int x, int y) {
    SDL_Event e{};
    e.type = SDL_MOUSEMOTION;
    e.motion.x = x;
    e.motion.y = y;
    return e;
}

inline SDL_Event buttonEvent(bool pressed, Uint8 sdlButton, int x, int y) {
    SDL_Event e{};
    e.type = pressed ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
    e.button.button = sdlButton;
    e.button.state = pressed ? SDL_PRESSED : SDL_RELEASED;
    e.button.clicks = 1;
    e.button.x = x;
    e.button.y = y;
    return e;
}

inline SDL_Event wheelEvent(int notches, bool flipped = false) {
    SDL_Event e{};
    e.type = SDL_MOUSEWHEEL;
    e.wheel.y = notches;
    e.wheel.direction = flipped ? SDL_MOUSEWHEEL_FLIPPED : SDL_MOUSEWHEEL_NORMAL;
    return e;
}

inline SDL_Event joyAxisEvent(SDL_JoystickID device, Uint8 axis, Sint16 value) {
    SDL_Event e{};
    e.type = SDL_JOYAXISMOTION;
    e.jaxis.which = device;
    e.jaxis.axis = axis;
    e.jaxis.value = value;
    return e;
}

inline SDL_Event joyHatEvent(SDL_JoystickID device, Uint8 hat, Uint8 value) {
    SDL_Event e{};
    e.type = SDL_JOYHATMOTION;
    e.jhat.which = device;
    e.jhat.hat = hat;
    e.jhat.value = value;
    return e;
}

inline SDL_Event joyButtonEvent(bool pressed, SDL_JoystickID device, Uint8 button) {
    SDL_Event e{};
    e.type = pressed ? SDL_JOYBUTTONDOWN : SDL_JOYBUTTONUP;
    e.jbutton.which = device;
    e.jbutton.button = button;
    e.jbutton.state = pressed ? SDL_PRESSED : SDL_RELEASED;
    return e;
}

inline SDL_Event joyDeviceEvent(bool added, Sint32 which) {
    SDL_Event e{};
    e.type = added ? SDL_JOYDEVICEADDED : SDL_JOYDEVICEREMOVED;
    e.jdevice.which = which;
    return e;
}

} // namespace input_test
