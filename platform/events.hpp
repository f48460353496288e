#pragma once
// The window's event pump: every platform event is handed to the registered listeners
// (the input layer, the GUI injection) once per pump.

#include <functional>

union SDL_Event;

namespace platform {

/// Called with each event polled by `pumpEvents`, in registration order.
using EventListener = std::function<void(const SDL_Event&)>;

/// Registers a listener for the rest of the run; returns its id.
int addEventListener(EventListener listener);

/// Removes a listener registered by `addEventListener` (tests use it).
void removeEventListener(int id);

/// Polls every pending platform event and hands each to the listeners.
void pumpEvents();

} // namespace platform
