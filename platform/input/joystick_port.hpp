#pragma once
// One joystick as the game sees it, and the conversions from the device's raw readings.

#include "platform/input/joy_axis.hpp"

#include <array>
#include <cstdint>

namespace platform {

/// State of one joystick port: capabilities, axes, hat and buttons.
struct JoystickPort {
    /// Number of buttons read per joystick; button numbers run 0..buttonCount-1.
    static constexpr int buttonCount = 32;

    /// The device's instance id that its events carry; -1 for a port fed only by injection.
    int deviceId = -1;
    /// Number of axes the device has (only the first six are read).
    int axesPresent = 0;
    /// Whether the device has a hat (only its first hat is read).
    bool hatPresent = false;
    /// Axis values in -1..1, indexed by `JoyAxis`.
    std::array<float, joyAxisCount> axes{};
    /// Hat: -1 centred, else 0 (up) to 0.875 clockwise in eighths.
    float hat = -1.0f;
    /// Bit b set while button b is held.
    std::uint32_t buttonsDown = 0;
    /// Presses of each button since it was last asked.
    std::array<int, buttonCount> buttonHits{};

    /// Whether the device has `axis`.
    bool hasAxis(JoyAxis axis) const { return axesPresent > static_cast<int>(axis); }
};

/// A raw axis reading (-32768..32767) as -1..1: both ends exact, 0 stays 0.
float axisValueFromRaw(int raw);

/// A raw hat reading (SDL's up 1, right 2, down 4, left 8 bits) as the game's hat value:
/// -1 when centred (or for an impossible combination), else an eighth of a turn clockwise
/// from up: 0 up, 0.125 up-right, 0.25 right ... 0.875 up-left.
float hatValueFromBits(int bits);

} // namespace platform
