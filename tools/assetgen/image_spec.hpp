#pragma once
// What one generated image is: its file stem, its frame grid and the painter of each frame.

#include <cairo.h>

#include <functional>
#include <string>

namespace assetgen {

/// The frame being painted: its index, the frame count and the frame size in pixels.
struct FrameCtx {
    int index = 0;
    int count = 1;
    double w = 0, h = 0;
    /// Animation phase of this frame in 0..1 (index / count), for loops.
    double phase() const { return count > 0 ? static_cast<double>(index) / count : 0.0; }
    /// Progress of this frame in 0..1 (index / (count - 1)), for one-way sequences.
    double progress() const { return count > 1 ? static_cast<double>(index) / (count - 1) : 0.0; }
};

/// Paints one frame into a context already clipped and translated to the frame's cell.
using Painter = std::function<void(cairo_t*, const FrameCtx&)>;

/// One image made of equal frames laid out row by row, left to right.
struct ImageSpec {
    std::string stem;   ///< file stem, exactly as registered ("redPlayer", "SignUp")
    int frameW = 0;     ///< frame width in pixels
    int frameH = 0;     ///< frame height in pixels
    int frames = 1;     ///< frame count
    int repeat = 0;     ///< 0 none, 1 both directions, 2 horizontal only: how the image is tiled
    Painter paint;      ///< painter of one frame
    int columns = 0;    ///< frames per row; 0 chooses automatically (see columnsFor)
};

/// Frames per row of an image: the description's own choice, else as many frames as fit in 1024 pixels.
int columnsFor(const ImageSpec& spec);

} // namespace assetgen
