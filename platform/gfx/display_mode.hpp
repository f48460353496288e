#pragma once
// One display mode of the screen: size, colour depth and refresh rate.

namespace platform {

/// A display mode: width and height in pixels, colour depth in bits per pixel, refresh rate in
/// hertz (0 when the system does not know it).
struct DisplayMode {
    int width = 0;
    int height = 0;
    int depth = 0;
    int hz = 0;

    friend bool operator==(const DisplayMode&, const DisplayMode&) = default;
};

} // namespace platform
