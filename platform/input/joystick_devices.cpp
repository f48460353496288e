#include "platform/input/joystick_devices.hpp"

#include "platform/input/joysticks.hpp"
#include "platform/log.hpp"

#include <SDL2/SDL.h>

#include <algorithm>
#include <string>

namespace platform {

JoystickDevices::~JoystickDevices() {
    close();
}

int JoystickDevices::open(Joysticks& ports) {
    if (started_) return static_cast<int>(handles_.size());
    // Starting a subsystem also starts SDL's events; without this hint SDL would take
    // Ctrl+C and termination signals for a window-close request.
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    if (SDL_InitSubSystem(SDL_INIT_JOYSTICK) != 0) {
        logLine(LogLevel::Warning, std::string("Joysticks unavailable: ") + SDL_GetError());
        return 0;
    }
    started_ = true;
    SDL_JoystickEventState(SDL_ENABLE);

    const int present = SDL_NumJoysticks();
    for (int index = 0; index < present; ++index) {
        SDL_Joystick* stick = SDL_JoystickOpen(index);
        if (!stick) {
            logLine(LogLevel::Warning, std::string("Cannot open joystick: ") + SDL_GetError());
            continue;
        }
        handles_.push_back(stick);
        const int port = ports.addPort(SDL_JoystickInstanceID(stick), SDL_JoystickNumAxes(stick),
                                       SDL_JoystickNumHats(stick) > 0);
        // Events report only changes: a trigger resting at one end would otherwise read 0
        // until it is first moved.
        const int axes = std::min(SDL_JoystickNumAxes(stick), joyAxisCount);
        for (int a = 0; a < axes; ++a)
            ports.setAxis(port, static_cast<JoyAxis>(a), axisValueFromRaw(SDL_JoystickGetAxis(stick, a)));
        if (SDL_JoystickNumHats(stick) > 0)
            ports.setHat(port, hatValueFromBits(SDL_JoystickGetHat(stick, 0)));
        const int buttons = std::min(SDL_JoystickNumButtons(stick), JoystickPort::buttonCount);
        for (int b = 0; b < buttons; ++b)
            if (SDL_JoystickGetButton(stick, b)) {
                // A button held at start-up is held, not hit.
                ports.press(port, b);
                ports.hit(port, b);
            }
        const char* name = SDL_JoystickName(stick);
        logLine(LogLevel::Info, "Joystick " + std::to_string(port) + ": " + (name ? name : "unnamed"));
    }
    return static_cast<int>(handles_.size());
}

void JoystickDevices::close() {
    // After a full SDL shutdown the handles are already gone; closing them again would
    // touch freed memory (this also runs from the destructor at process exit).
    if (started_ && SDL_WasInit(SDL_INIT_JOYSTICK) != 0) {
        for (SDL_Joystick* stick : handles_)
            SDL_JoystickClose(stick);
        SDL_QuitSubSystem(SDL_INIT_JOYSTICK);
    }
    handles_.clear();
    started_ = false;
}

} // namespace platform
