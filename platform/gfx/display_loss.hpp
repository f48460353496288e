#pragma once
// What happens when the connection to the X display is lost (the X server ended or went away).
// Xlib then calls its I/O error handler and, should that return, exit(): the exit handlers and
// static destructors would run while the audio and joystick threads still use what they free.
// The game's handler instead runs one last action and ends the process at once.

#include <functional>

namespace platform {

/// Exit code of a game that lost its display.
inline constexpr int kDisplayLostExitCode = 3;

/// The action run, on the thread that noticed, before the process ends when the display
/// connection is lost: it writes what must not be lost (a log line) and returns. Replaces any
/// earlier action; an empty one does nothing.
void setDisplayLostAction(std::function<void()> action);

/// Makes the game's handler Xlib's I/O error handler: it runs the action, then ends the process
/// with `kDisplayLostExitCode` without running exit handlers, static destructors or other
/// threads' work. The video start and each window opening call it, after the libraries that
/// may install their own handler.
void installDisplayLossHandler();

} // namespace platform
