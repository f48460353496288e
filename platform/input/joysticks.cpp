/*
 * Stores the readings of each joystick port and answers queries on them. Events carry a device id,
 * which `portOfDevice` turns into a port index; the same setters then serve events and direct
 * callers. Every access by port goes through `find`, so a bad port number reads as a stick at rest
 * and writes nothing.
 */
#include "platform/input/joysticks.hpp"

#include <SDL2/SDL_events.h>

#include <algorithm>

namespace platform {
namespace {
bool validButton(int button) {
    return button >= 0 && button < JoystickPort::buttonCount;
}
bool validAxis(int index) {
    return index >= 0 && index < joyAxisCount;
}
} // namespace

int Joysticks::addPort(int deviceId, int axesPresent, bool hatPresent) {
    JoystickPort port;
    port.deviceId = deviceId;
    // SDL reports a failed axis count as a negative number; it is stored as no axes.
    port.axesPresent = std::max(axesPresent, 0);
    port.hatPresent = hatPresent;
    ports_.push_back(port);
    return count() - 1;
}

void Joysticks::handleEvent(const SDL_Event& event) {
    switch (event.type) {
    case SDL_JOYAXISMOTION: {
        const int port = portOfDevice(event.jaxis.which);
        if (port >= 0 && validAxis(event.jaxis.axis))
            setAxis(port, static_cast<JoyAxis>(event.jaxis.axis), axisValueFromRaw(event.jaxis.value));
        break;
    }
    case SDL_JOYHATMOTION: {
        const int port = portOfDevice(event.jhat.which);
        // Only hat 0 is kept; a second hat would otherwise overwrite it.
        if (port >= 0 && event.jhat.hat == 0) setHat(port, hatValueFromBits(event.jhat.value));
        break;
    }
    case SDL_JOYBUTTONDOWN:
    case SDL_JOYBUTTONUP: {
        const int port = portOfDevice(event.jbutton.which);
        if (port < 0) break;
        if (event.type == SDL_JOYBUTTONDOWN) {
            press(port, event.jbutton.button);
        } else {
            release(port, event.jbutton.button);
        }
        break;
    }
    // For a removal, `which` is the instance id, the same kind of id `addPort` stored, so the
    // lookup works.
    case SDL_JOYDEVICEREMOVED: {
        // The port keeps its number (the game counted joysticks at start-up) but no longer
        // holds a stick deflected or a button down.
        const int port = portOfDevice(event.jdevice.which);
        if (port >= 0) rest(port);
        break;
    }
    default:
        break;
    }
}

bool Joysticks::hasHat(int port) const {
    const JoystickPort* p = find(port);
    return p && p->hatPresent;
}

bool Joysticks::hasAxis(int port, JoyAxis axis) const {
    const JoystickPort* p = find(port);
    // With `axesPresent` 2, X (0) and Y (1) exist and Z (2) does not.
    return p && p->hasAxis(axis);
}

float Joysticks::axis(int port, JoyAxis axis) const {
    const JoystickPort* p = find(port);
    const int index = static_cast<int>(axis);
    return p && validAxis(index) ? p->axes[index] : 0.0f;
}

float Joysticks::hat(int port) const {
    const JoystickPort* p = find(port);
    return p ? p->hat : -1.0f;
}

bool Joysticks::down(int port, int button) const {
    const JoystickPort* p = find(port);
    // The shift binds tighter than `&`: with buttonsDown 5 (binary 101), button 2 gives 1 and is
    // held, button 1 gives 2 & 1 = 0. `validButton` must come first, as shifting a 32-bit value by
    // 32 or more is undefined.
    return p && validButton(button) && (p->buttonsDown >> button & 1u) != 0;
}

int Joysticks::hit(int port, int button) {
    JoystickPort* p = find(port);
    if (!p || !validButton(button)) return 0;
    const int count = p->buttonHits[button];
    // Only the count is consumed; a button still held stays down but gives no new hit until
    // pressed again.
    p->buttonHits[button] = 0;
    return count;
}

void Joysticks::setAxis(int port, JoyAxis axis, float value) {
    JoystickPort* p = find(port);
    const int index = static_cast<int>(axis);
    if (p && validAxis(index)) p->axes[index] = std::clamp(value, -1.0f, 1.0f);
}

void Joysticks::setHat(int port, float value) {
    // Stored as given, with no clamping, unlike `setAxis`.
    if (JoystickPort* p = find(port)) p->hat = value;
}

void Joysticks::press(int port, int button) {
    JoystickPort* p = find(port);
    if (!p || !validButton(button)) return;
    ++p->buttonHits[button];
    p->buttonsDown |= 1u << button;
}

void Joysticks::release(int port, int button) {
    JoystickPort* p = find(port);
    if (p && validButton(button)) p->buttonsDown &= ~(1u << button);
}

void Joysticks::rest(int port) {
    JoystickPort* p = find(port);
    if (!p) return;
    p->axes.fill(0.0f);
    p->hat = -1.0f;
    p->buttonsDown = 0;
}

void Joysticks::flush() {
    for (JoystickPort& p : ports_)
        p.buttonHits.fill(0);
}

int Joysticks::portOfDevice(int deviceId) const {
    // Ports without a device store -1, so a negative id must not be matched against them.
    if (deviceId < 0) return -1;
    for (int i = 0; i < count(); ++i)
        if (ports_[i].deviceId == deviceId) return i;
    return -1;
}

const JoystickPort* Joysticks::find(int port) const {
    return port >= 0 && port < count() ? &ports_[port] : nullptr;
}

// The pointer leads into `ports_`, so it must not be kept across `addPort` or `clear`, which may
// move or destroy the elements.
JoystickPort* Joysticks::find(int port) {
    return port >= 0 && port < count() ? &ports_[port] : nullptr;
}

} // namespace platform
