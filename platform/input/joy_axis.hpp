#pragma once
// The six joystick axes in the game's order.

namespace platform {

/// A joystick axis. The device's axis index i (0..5) is the axis of value i: 0 X, 1 Y,
/// 2 Z, 3 R, 4 U, 5 V; a device's further axes are not read.
enum class JoyAxis { X = 0, Y = 1, Z = 2, R = 3, U = 4, V = 5 };

/// Number of axes read per joystick.
inline constexpr int joyAxisCount = 6;

} // namespace platform
