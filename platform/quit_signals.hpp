#pragma once
// The game's own handler of the termination signals (SIGTERM, SIGINT): the first one asks the
// game to quit the way a window-close request does, a second one ends the process at once.

namespace platform {

/// Installs the handler for SIGTERM and SIGINT. The first signal only raises a flag that the
/// main loop reads (`takeQuitSignal`); every later one ends the process at once, as the
/// signal's default action does. Called once at the program start.
void installQuitSignals();

/// True once after the first termination signal arrived (the request is then taken).
bool takeQuitSignal();

} // namespace platform
