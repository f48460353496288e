/*
 * Keeps one process-wide input state and exposes it as free functions. `initInput` registers
 * `handleInputEvent`, which hands each event to the keyboard, mouse and joystick objects; the
 * query functions then read or consume what those objects stored. `waitKey` is the exception: it
 * pumps events itself through a temporary listener.
 */
#include "platform/input/input.hpp"

#include "platform/events.hpp"
#include "platform/input/joystick_devices.hpp"
#include "platform/input/joysticks.hpp"
#include "platform/input/keyboard.hpp"
#include "platform/input/mouse.hpp"

#include <SDL2/SDL.h>

namespace platform {
namespace {

struct InputState {
    Keyboard keyboard;
    Mouse mouse;
    Joysticks joysticks;
    JoystickDevices devices;
    int listenerId = 0;
};

// Built on first use and destroyed at process exit, when the `JoystickDevices` destructor runs its
// own `close`.
InputState& state() {
    static InputState instance;
    return instance;
}

} // namespace

void initInput() {
    InputState& s = state();
    // A non-zero id means already registered; a second pass would count each press twice.
    if (s.listenerId != 0) return;
    s.listenerId = addEventListener(handleInputEvent);
    s.devices.open(s.joysticks);
}

void shutdownInput() {
    InputState& s = state();
    if (s.listenerId != 0) removeEventListener(s.listenerId);
    s.listenerId = 0;
    // Closing leaves the ports in place; `resetInput` then removes them, so a later `initInput`
    // numbers ports from 0 again.
    s.devices.close();
    resetInput();
}

void handleInputEvent(const SDL_Event& event) {
    InputState& s = state();
    s.keyboard.handleEvent(event);
    s.mouse.handleEvent(event);
    s.joysticks.handleEvent(event);
}

void resetInput() {
    InputState& s = state();
    s.keyboard.reset();
    s.mouse.reset();
    // With the ports gone, events of still-open devices match no port and are ignored.
    s.joysticks.clear();
}

Keyboard& keyboard() {
    return state().keyboard;
}
Mouse& mouse() {
    return state().mouse;
}
Joysticks& joysticks() {
    return state().joysticks;
}

int keyHit(int code) {
    return keyboard().hit(code);
}
bool keyDown(int code) {
    return keyboard().down(code);
}
void flushKeys() {
    keyboard().flush();
}

int waitKey() {
    int code = 0;
    bool quit = false;
    // A listener of its own sees the first press after the call, whatever hits were
    // already pending, and in the order the keys came.
    const int id = addEventListener([&code, &quit](const SDL_Event& event) {
        // One pump may deliver several events; the first key or quit decides and the rest are
        // skipped here.
        if (code != 0 || quit) return;
        if (event.type == SDL_QUIT) {
            quit = true;
        } else if (event.type == SDL_KEYDOWN && event.key.repeat == 0) {
            // A key without a virtual code yields 0, so the wait goes on.
            code = keyCodeFromScancode(event.key.keysym.scancode);
        }
    });
    while (code == 0 && !quit) {
        pumpEvents();
        if (code == 0 && !quit) SDL_Delay(5);
    }
    // The lambda refers to this function's locals, so it must be removed before returning.
    removeEventListener(id);
    if (code != 0) {
        // The captured key must not also act as a hot key on the next step.
        keyboard().hit(code);
        // A left shift press counted under both 160 and 16, so both counts are cleared.
        if (const int generic = genericModifierCode(code)) keyboard().hit(generic);
    }
    return code;
}

int mouseX() {
    return mouse().x();
}
int mouseY() {
    return mouse().y();
}
int mouseZ() {
    return mouse().z();
}
int mouseXSpeed() {
    return mouse().xSpeed();
}
int mouseYSpeed() {
    return mouse().ySpeed();
}
int mouseHit(int button) {
    return mouse().hit(button);
}
bool mouseDown(int button) {
    return mouse().down(button);
}
void flushMouse() {
    mouse().flush();
}

int joyCount() {
    return joysticks().count();
}
bool joyHasHat(int port) {
    return joysticks().hasHat(port);
}
bool joyHasAxis(int port, JoyAxis axis) {
    return joysticks().hasAxis(port, axis);
}
float joyAxis(int port, JoyAxis axis) {
    return joysticks().axis(port, axis);
}
float joyHat(int port) {
    return joysticks().hat(port);
}
bool joyDown(int port, int button) {
    return joysticks().down(port, button);
}
int joyHit(int port, int button) {
    return joysticks().hit(port, button);
}
void flushJoys() {
    joysticks().flush();
}

} // namespace platform
