#pragma once
// Keyboard, text and mouse-button events as the GUI wants them: in the order they happened,
// with virtual key codes and UTF-8 text, so that code outside the platform layer can feed a
// GUI library without seeing the system's event types.

#include <functional>
#include <string>

namespace platform {

/// One input event for the GUI.
struct GuiInputEvent {
    enum class Kind {
        KeyDown,     ///< a key pressed (auto-repeated presses included); `keyCode` set
        KeyUp,       ///< a key released; `keyCode` set
        Text,        ///< typed text; `text` set (UTF-8)
        MouseDown,   ///< a mouse button pressed; `button`, `x`, `y` set
        MouseUp      ///< a mouse button released; `button`, `x`, `y` set
    };
    Kind kind = Kind::KeyDown;
    int keyCode = 0;  ///< virtual key code (see key_codes.hpp), 0 for a key without one
    std::string text; ///< typed text
    int button = 0;   ///< 1 left, 2 right, 3 middle
    int x = 0;        ///< pointer position in window pixels at the button event
    int y = 0;
};

/// Called with each GUI input event delivered by the event pump.
using GuiInputListener = std::function<void(const GuiInputEvent&)>;

/// Registers a listener on the event pump for the rest of the run (or until removed with
/// `removeEventListener`); returns its id.
int addGuiInputListener(GuiInputListener listener);

} // namespace platform
