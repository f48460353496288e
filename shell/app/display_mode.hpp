#pragma once
// A display mode of the screen and the tests the window opening makes on the list of modes.

#include <vector>

/// One display mode: size in pixels, colour depth in bits, refresh rate in Hz.
struct DisplayMode {
    int width = 0;
    int height = 0;
    int depth = 0;
    int rate = 0;
};

/// Whether modes holds a mode of that width, height, depth and rate; 0 matches any value.
bool hasDisplayMode(const std::vector<DisplayMode>& modes, int width, int height, int depth, int rate);

/// The colour depth for full-screen modes: the desktop depth, but when that is below 32 it is
/// replaced in turn by 16, 24 and 32, each time some mode of that depth exists, so the deepest
/// of the three that exists wins; with none of them it stays the desktop depth.
int probeScreenDepth(int desktopDepth, const std::vector<DisplayMode>& modes);
