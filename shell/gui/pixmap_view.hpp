#pragma once
// A read-only view of pixels in memory, as the 2D layer's pixmaps hand them to the GUI.

#include <cstdint>

/// width x height pixels of 4 bytes each in the order red, green, blue, alpha; rows of
/// pitchBytes bytes from the top.
struct PixmapView {
    int width = 0;
    int height = 0;
    int pitchBytes = 0;
    const std::uint8_t* rgba = nullptr;
};
