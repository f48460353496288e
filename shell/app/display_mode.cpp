/*
 * Searches a list of display modes by wildcard match and derives the full-screen colour depth from
 * it.
 */
#include "shell/app/display_mode.hpp"

bool hasDisplayMode(const std::vector<DisplayMode>& modes, int width, int height, int depth, int rate) {
    for (const DisplayMode& m : modes) {
        if ((width == 0 || m.width == width) && (height == 0 || m.height == height) &&
            (depth == 0 || m.depth == depth) && (rate == 0 || m.rate == rate))
            return true;
    }
    return false;
}

int probeScreenDepth(int desktopDepth, const std::vector<DisplayMode>& modes) {
    int depth = desktopDepth;
    if (desktopDepth < 32) {
        // Ascending with no early exit: a 16-bit desktop with modes of 16 and 24 ends at 24.
        for (int candidate : {16, 24, 32})
            if (hasDisplayMode(modes, 0, 0, candidate, 0)) depth = candidate;
    }
    return depth;
}
