#pragma once
// The program's window with its OpenGL context, the display modes of the screen, the window
// title, the system mouse pointer and the window-close requests.

#include "platform/gfx/display_mode.hpp"
#include "platform/gfx/frame_pacer.hpp"

#include <memory>
#include <string>
#include <vector>

struct SDL_Window;

namespace platform {

/// A window with an OpenGL (compatibility) context, on the desktop or full screen.
class Window {
public:
    /// Opens a window of width x height pixels with the window flags of `GraphicsFlags`.
    /// depth 0: a window on the desktop (hz ignored). Otherwise full screen at exactly the
    /// listed display mode (width, height, depth, hz): a mode that `displayModes` does not list
    /// is refused, never replaced by a near one. When no pixel format with an alpha channel
    /// exists, GRAPHICS_ALPHABUFFER is dropped (with a warning in the log). Null when refused or
    /// when the system fails.
    static std::shared_ptr<Window> open(int width, int height, int depth, int hz, int flags);
    /// Makes an OpenGL context for an existing SDL window created with the OpenGL flag; the
    /// window itself stays its owner's. Null when that is not possible.
    static std::shared_ptr<Window> attach(void* sdlWindow, int flags);
    ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    /// Size of the drawable area in pixels.
    int width() const;
    int height() const;
    /// The display mode while full screen; depth 0 for a window on the desktop.
    int depth() const { return m_depth; }
    int hz() const { return m_hz; }
    /// Makes this window's context current for OpenGL calls.
    void makeCurrent();
    /// Shows the back buffer; sync 1 waits for the vertical blank, 0 does not. The swap interval
    /// is changed only when `sync` differs from the previous flip's. Where the driver does not
    /// wait for the vertical blank, a synced flip waits out the display's refresh period itself
    /// (`FramePacer`).
    void swap(int sync);
    /// Shows the back buffer at once (no wait for the vertical blank) by copying it to the
    /// front, so that the back buffer still holds the frame afterwards. False when the system
    /// cannot (nothing was shown then).
    bool presentKeepingBackBuffer();
    /// The SDL window (for `attach` and tests).
    void* nativeHandle() const;

private:
    Window();
    static std::shared_ptr<Window> create(int width, int height, int depth, int hz, int flags);
    SDL_Window* m_window = nullptr;
    void* m_context = nullptr;
    bool m_owned = false;
    int m_depth = 0;
    int m_hz = 0;
    int m_swapInterval = -100;
    FramePacer m_pacer;
};

/// Starts the system's video layer once (signals are left to the program: a signal is never
/// taken for a window-close request). False when there is no display.
bool initVideo();
/// Every display mode of the main screen, without duplicates; empty without a display.
std::vector<DisplayMode> displayModes();
/// True when `displayModes` holds a mode with these values, 0 matching any value.
bool displayModeExists(int width, int height, int depth, int hz);
/// The desktop's mode (its size, depth and refresh rate); all 0 without a display.
DisplayMode desktopMode();

/// Sets the title of the window, now and for windows opened later.
void setWindowTitle(const std::string& title);
/// The title given by `setWindowTitle` (empty at first).
const std::string& windowTitle();

/// True once for each request to close the window (the close button, the desktop's quit)
/// that the event pump has delivered since the previous call.
bool windowCloseRequested();

/// Shows or hides the system mouse pointer over the window.
void setMousePointerVisible(bool visible);
/// The mouse position over the window in window pixels, as of the last event pump.
int windowMouseX();
int windowMouseY();

} // namespace platform
