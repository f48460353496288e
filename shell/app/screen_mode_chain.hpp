#pragma once
// Opening the game window from the configured size: the requested mode when the screen has
// it, then the standard modes, then a last-resort chain without tests.

class ConfigurationHost;

/// The window the configuration asks for.
struct ScreenRequest {
    /// Requested size in pixels.
    int width = 1024;
    int height = 768;
    /// Not 0: full screen is requested.
    int fullscreen = 0;
    /// Depth and refresh rate of full-screen modes (screenDepth, screenRefreshRate).
    int depth = 32;
    int refreshRate = 60;
};

/// How the window was opened.
struct ScreenOpening {
    /// Whether a window is open.
    bool open = false;
    /// Whether the last-resort chain had to run (the first choice found no mode or failed).
    bool lastResort = false;
};

/// Opens the window through host. The first candidate whose mode test passes is opened and
/// the choice stops there even when the opening fails:
/// - the requested size exists and full screen is asked: full screen at that size, else at
///   1024x768, 800x600, 640x480 (each when it exists at the full-screen depth), else a window of
///   the requested size;
/// - the requested size exists, windowed: a window of that size;
/// - it does not exist: full screen 1024x768, 800x600, 640x480 (at the full-screen depth and
///   rate), else a window of the first of those sizes that exists.
/// When no window is open then, the last resort runs: the desktop size in full screen (only
/// when full screen was asked and such a mode exists), a window of the requested size, then
/// windows of 1024x768, 800x600 and 640x480, without tests, until one opens.
/// Full screen opens at the request's depth and rate (the desktop size at rate 60); a window
/// opens at depth 0 and rate 60.
ScreenOpening openScreen(ConfigurationHost& host, const ScreenRequest& request);

/// Sets screenDepth (probeScreenDepth over the host's modes and desktop depth) and
/// screenRefreshRate (the desktop's rate). Called at start-up before the configuration is read.
void probeScreenDepthAndRate(ConfigurationHost& host);
