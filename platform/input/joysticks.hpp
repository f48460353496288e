#pragma once
// The joysticks found at start-up, one per port in the order the platform lists them,
// fed by joystick events or set directly (tests, or a port without a device).

#include "platform/input/joystick_port.hpp"

#include <vector>

union SDL_Event;

namespace platform {

/// Every joystick port with its readings. Queries on a port that does not exist give the
/// values of a joystick at rest: axes 0, hat -1, no button held, no capability.
class Joysticks {
  public:
    /// Adds a port on the next free index and returns that index. `deviceId` is the id its
    /// events carry (-1 for none); the readings start at rest.
    int addPort(int deviceId, int axesPresent, bool hatPresent);

    /// Applies an axis, hat or button event of a known device and puts an unplugged
    /// device's port at rest; events of unknown devices (plugged in later) are ignored.
    void handleEvent(const SDL_Event& event);

    /// Number of ports.
    int count() const { return static_cast<int>(ports_.size()); }

    /// Whether the joystick on `port` has a hat.
    bool hasHat(int port) const;

    /// Whether the joystick on `port` has `axis`.
    bool hasAxis(int port, JoyAxis axis) const;

    /// Value of `axis` on `port`, -1..1.
    float axis(int port, JoyAxis axis) const;

    /// Hat of `port`: -1 centred, else 0 (up) to 0.875 clockwise.
    float hat(int port) const;

    /// Whether `button` (0..31) of `port` is held.
    bool down(int port, int button) const;

    /// Presses of `button` (0..31) of `port` since the last call for it or the last flush;
    /// restarts at 0.
    int hit(int port, int button);

    /// Sets `axis` of `port` to `value`, clamped to -1..1.
    void setAxis(int port, JoyAxis axis, float value);

    /// Sets the hat of `port` (-1 centred, or an eighth 0..0.875).
    void setHat(int port, float value);

    /// Records a press of `button` of `port`: one more hit, held until released.
    void press(int port, int button);

    /// Records the release of `button` of `port`.
    void release(int port, int button);

    /// Puts `port` at rest: axes 0, hat centred, buttons released; pending hits stay.
    void rest(int port);

    /// Forgets the pending button hits of every port.
    void flush();

    /// Removes every port.
    void clear() { ports_.clear(); }

    /// The port fed by device `deviceId`, or -1.
    int portOfDevice(int deviceId) const;

  private:
    const JoystickPort* find(int port) const;
    JoystickPort* find(int port);

    std::vector<JoystickPort> ports_;
};

} // namespace platform
