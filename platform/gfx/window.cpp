/*
 * Keeps one process-wide video state, opens or adopts windows with their OpenGL contexts, and
 * shows finished frames. Functions that need the screen go through initVideo, which starts SDL's
 * video part on first use and registers onEvent. From then on that listener writes close requests
 * and mouse positions into the shared state, and the small query functions at the end read them
 * back. Window::open checks the request and leaves the building to create, while attach wraps a
 * window made elsewhere. Each flip passes through swap, which also informs the window's pacer.
 */
#include "platform/gfx/window.hpp"

#include "platform/events.hpp"
#include "platform/gfx/display_loss.hpp"
#include "platform/gfx/glx_present.hpp"
#include "platform/gfx/graphics.hpp"
#include "platform/log.hpp"

#include <SDL2/SDL.h>

#include <algorithm>
#include <chrono>
#include <thread>

namespace platform {
namespace {

// The state exists once for the program, not once for each window. The failed flag is final: after
// one failed start, later calls to initVideo give up at once without asking SDL or logging again.
struct VideoState {
    bool started = false;
    bool failed = false;
    int closeRequests = 0;
    int mouseX = 0;
    int mouseY = 0;
    std::string title;
};

// Built on the first call, so a title can be stored before initVideo has run.
VideoState& video() {
    static VideoState state;
    return state;
}

void onEvent(const SDL_Event& event) {
    auto& state = video();
    switch (event.type) {
    // SDL turns the close of the last window and the desktop's quit into one SDL_QUIT each,
    // so counting these reports every request exactly once.
    case SDL_QUIT:
        ++state.closeRequests;
        break;
    case SDL_MOUSEMOTION:
        state.mouseX = event.motion.x;
        state.mouseY = event.motion.y;
        break;
    default:
        break;
    }
}

// SDL reads these attributes when it creates a window and its context, so this must run before
// both. The reset clears what an earlier window asked for. Sizes are minimums: 24 asks for at
// least 24 depth bits, and 0 makes no demand.
void setContextAttributes(int flags) {
    SDL_GL_ResetAttributes();
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, (flags & GRAPHICS_BACKBUFFER) ? 1 : 0);
    SDL_GL_SetAttribute(SDL_GL_ALPHA_SIZE, (flags & GRAPHICS_ALPHABUFFER) ? 8 : 0);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, (flags & GRAPHICS_DEPTHBUFFER) ? 24 : 0);
    SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, (flags & GRAPHICS_STENCILBUFFER) ? 8 : 0);
}

// Looks for an exact match on the main screen and takes the first; found stays untouched when
// there is none. Depth counts only the bits a format uses, so a four-byte format with one unused
// byte counts as 24, not 32.
bool findListedMode(int width, int height, int depth, int hz, SDL_DisplayMode& found) {
    const int count = SDL_GetNumDisplayModes(0);
    for (int i = 0; i < count; ++i) {
        SDL_DisplayMode mode;
        if (SDL_GetDisplayMode(0, i, &mode) != 0) continue;
        if (mode.w == width && mode.h == height && int(SDL_BITSPERPIXEL(mode.format)) == depth &&
            mode.refresh_rate == hz) {
            found = mode;
            return true;
        }
    }
    return false;
}

} // namespace

bool initVideo() {
    auto& state = video();
    if (state.started) return true;
    if (state.failed) return false;
    // SDL looks at this hint while it starts, so it has to be set first. Without it SDL would turn
    // an interrupt or terminate signal into SDL_QUIT, and onEvent would count that as a close
    // request.
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        state.failed = true;
        logLine(LogLevel::Error, std::string("video: ") + SDL_GetError());
        return false;
    }
    state.started = true;
    installDisplayLossHandler();
    // Reached once only, because started is already set; a second registration would count every
    // close request twice.
    addEventListener(onEvent);
    return true;
}

std::vector<DisplayMode> displayModes() {
    std::vector<DisplayMode> modes;
    if (!initVideo()) return modes;
    const int count = SDL_GetNumDisplayModes(0);
    for (int i = 0; i < count; ++i) {
        SDL_DisplayMode mode;
        if (SDL_GetDisplayMode(0, i, &mode) != 0) continue;
        DisplayMode m{mode.w, mode.h, int(SDL_BITSPERPIXEL(mode.format)), mode.refresh_rate};
        if (std::find(modes.begin(), modes.end(), m) == modes.end()) modes.push_back(m);
    }
    return modes;
}

// For example, 1280, 720, 0, 0 accepts any depth and refresh rate at that size. Without a display
// the list is empty, so even four zeros give false.
bool displayModeExists(int width, int height, int depth, int hz) {
    for (const auto& m : displayModes()) {
        if ((width == 0 || m.width == width) && (height == 0 || m.height == height) &&
            (depth == 0 || m.depth == depth) && (hz == 0 || m.hz == hz))
            return true;
    }
    return false;
}

DisplayMode desktopMode() {
    if (!initVideo()) return {};
    SDL_DisplayMode mode;
    if (SDL_GetDesktopDisplayMode(0, &mode) != 0) return {};
    return {mode.w, mode.h, int(SDL_BITSPERPIXEL(mode.format)), mode.refresh_rate};
}

std::shared_ptr<Window> Window::open(int width, int height, int depth, int hz, int flags) {
    if (width <= 0 || height <= 0 || !initVideo()) return nullptr;
    SDL_DisplayMode mode{};
    // This lookup serves only to refuse and log an unlisted mode early; create looks the mode up
    // again for its own use.
    if (depth != 0 && !findListedMode(width, height, depth, hz, mode)) {
        logLine(LogLevel::Warning, "video: display mode " + std::to_string(width) + "x" + std::to_string(height) +
                                       "x" + std::to_string(depth) + "@" + std::to_string(hz) + " is not listed");
        return nullptr;
    }
    std::shared_ptr<Window> window = create(width, height, depth, hz, flags);
    // A desktop without an alpha channel in its pixel formats still gets a window; only blending
    // against the window's own alpha needs it.
    if (!window && (flags & GRAPHICS_ALPHABUFFER)) {
        logLine(LogLevel::Warning, "video: no frame buffer with alpha; opening without it");
        window = create(width, height, depth, hz, flags & ~GRAPHICS_ALPHABUFFER);
    }
    return window;
}

namespace {
double steadySeconds() {
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

// The refresh rate of the screen showing `window` (0 when unknown).
int refreshRateOf(SDL_Window* window) {
    SDL_DisplayMode mode{};
    const int display = SDL_GetWindowDisplayIndex(window);
    if (display < 0 || SDL_GetCurrentDisplayMode(display, &mode) != 0) return 0;
    return mode.refresh_rate;
}
} // namespace

// On every early return the only shared pointer goes away, so the destructor removes whatever had
// been made up to that point.
std::shared_ptr<Window> Window::create(int width, int height, int depth, int hz, int flags) {
    SDL_DisplayMode mode{};
    if (depth != 0 && !findListedMode(width, height, depth, hz, mode)) return nullptr;
    setContextAttributes(flags);
    // The constructor is private, which rules out std::make_shared here.
    std::shared_ptr<Window> window(new Window());
    // Marks the SDL window as ours, so that the destructor destroys it; attach leaves this false.
    window->m_owned = true;
    window->m_window = SDL_CreateWindow(video().title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                        width, height, SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
    if (!window->m_window) {
        logLine(LogLevel::Warning, std::string("video: ") + SDL_GetError());
        return nullptr;
    }
    if (depth != 0) {
        // Switch the screen to exactly the listed mode; a failure closes the window again.
        if (SDL_SetWindowDisplayMode(window->m_window, &mode) != 0 ||
            SDL_SetWindowFullscreen(window->m_window, SDL_WINDOW_FULLSCREEN) != 0) {
            logLine(LogLevel::Warning, std::string("video: ") + SDL_GetError());
            return nullptr;
        }
        window->m_depth = depth;
        window->m_hz = hz;
    }
    // The window was created hidden, so it appears only after the switch to full screen has
    // succeeded.
    SDL_ShowWindow(window->m_window);
    // Full screen uses the rate of the requested mode; a desktop window asks the screen it is on,
    // which may give 0.
    window->m_pacer.setRefreshRate(depth != 0 ? hz : refreshRateOf(window->m_window));
    window->m_context = SDL_GL_CreateContext(window->m_window);
    if (!window->m_context) {
        logLine(LogLevel::Warning, std::string("video: ") + SDL_GetError());
        return nullptr;
    }
    // The GL driver is loaded now: whatever it installed, losing the display ends the game our way.
    installDisplayLossHandler();
    return window;
}

// Ownership stays with the caller: m_owned remains false, so the destructor deletes the context
// but not the window.
std::shared_ptr<Window> Window::attach(void* sdlWindow, int flags) {
    auto* native = static_cast<SDL_Window*>(sdlWindow);
    if (!native || !initVideo() || !(SDL_GetWindowFlags(native) & SDL_WINDOW_OPENGL)) return nullptr;
    setContextAttributes(flags);
    std::shared_ptr<Window> window(new Window());
    window->m_window = native;
    window->m_pacer.setRefreshRate(refreshRateOf(native));
    window->m_context = SDL_GL_CreateContext(native);
    if (!window->m_context) return nullptr;
    return window;
}

// The pacer receives its clock and its sleep as functions. The clock is a steady one, so setting
// the system time does not disturb the spacing of flips.
Window::Window()
    : m_pacer(steadySeconds,
              [](double seconds) { std::this_thread::sleep_for(std::chrono::duration<double>(seconds)); }) {}

// The context goes first, since it was made for the window that is destroyed next.
Window::~Window() {
    if (m_context) SDL_GL_DeleteContext(static_cast<SDL_GLContext>(m_context));
    if (m_window && m_owned) SDL_DestroyWindow(m_window);
}

// Asked from SDL at each call, so the result follows a resize. On high-density screens it can
// exceed the window size that SDL_CreateWindow was given.
int Window::width() const {
    int w = 0, h = 0;
    SDL_GL_GetDrawableSize(m_window, &w, &h);
    return w;
}

int Window::height() const {
    int w = 0, h = 0;
    SDL_GL_GetDrawableSize(m_window, &w, &h);
    return h;
}

void Window::makeCurrent() { SDL_GL_MakeCurrent(m_window, static_cast<SDL_GLContext>(m_context)); }

void Window::swap(int sync) {
    const int interval = sync ? 1 : 0;
    // The starting value of -100 equals neither 0 nor 1, so the first flip sets the interval.
    // After that, flips with sync 1, 1, 0 call SDL for the first and the third only.
    if (interval != m_swapInterval) {
        // Some servers (Xvfb) cannot sync: the pacer then keeps synced flips a refresh apart.
        SDL_GL_SetSwapInterval(interval);
        m_swapInterval = interval;
    }
    SDL_GL_SwapWindow(m_window);
    m_pacer.afterSwap(interval == 1);
}

// Bypasses swap, so the swap interval stays as it was and the pacer is not told of this frame.
bool Window::presentKeepingBackBuffer() {
    int w = 0, h = 0;
    SDL_GL_GetDrawableSize(m_window, &w, &h);
    return copyBackBufferToFront(w, h);
}

void* Window::nativeHandle() const { return m_window; }

void setWindowTitle(const std::string& title) {
    video().title = title;
    // The window being drawn takes the new title at once; later windows take it when opened.
    if (video().started) {
        SDL_Window* focused = SDL_GL_GetCurrentWindow();
        if (focused) SDL_SetWindowTitle(focused, title.c_str());
    }
}

const std::string& windowTitle() { return video().title; }

// Takes one request off the count per call: after two requests it returns true, true, then false.
bool windowCloseRequested() {
    auto& state = video();
    if (state.closeRequests == 0) return false;
    --state.closeRequests;
    return true;
}

void setMousePointerVisible(bool visible) {
    if (initVideo()) SDL_ShowCursor(visible ? SDL_ENABLE : SDL_DISABLE);
}

// Changed by motion events only, so both coordinates stay 0 until the mouse first moves.
int windowMouseX() { return video().mouseX; }
int windowMouseY() { return video().mouseY; }

} // namespace platform
