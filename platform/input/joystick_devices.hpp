#pragma once
// The joystick devices present at start-up, opened through SDL and added to the ports.

#include <vector>

struct _SDL_Joystick;

namespace platform {

class Joysticks;

/// Owns the opened joystick devices for the rest of the run.
class JoystickDevices {
  public:
    JoystickDevices() = default;
    JoystickDevices(const JoystickDevices&) = delete;
    JoystickDevices& operator=(const JoystickDevices&) = delete;
    ~JoystickDevices();

    /// Starts SDL's joystick subsystem, opens every joystick present, adds each as a port
    /// with its current axes, hat and buttons, and returns how many were opened (0 when the
    /// subsystem cannot start; the reason is logged). Devices plugged in later are ignored.
    int open(Joysticks& ports);

    /// Closes the devices and stops the subsystem; the ports stay as they are.
    void close();

  private:
    std::vector<_SDL_Joystick*> handles_;
    bool started_ = false;
};

} // namespace platform
