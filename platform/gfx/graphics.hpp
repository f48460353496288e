#pragma once
// A drawing surface as the 2D drawing layer sees it: a window bound to the 2D driver that draws
// into it.

#include <memory>

namespace platform {

class Driver2D;
class Window;

/// Window flags of a graphics object (bit values).
enum GraphicsFlags : int {
    GRAPHICS_BACKBUFFER = 2,    ///< double buffered: drawing goes to a back buffer shown by a flip
    GRAPHICS_ALPHABUFFER = 4,   ///< the frame buffer keeps an alpha channel (blend modes 8 and 9)
    GRAPHICS_DEPTHBUFFER = 8,   ///< a depth buffer
    GRAPHICS_STENCILBUFFER = 16 ///< a stencil buffer
};

/// The flip mode that shows the frame at once (no wait for the vertical blank) and, where the
/// window can, keeps it in the back buffer: a following frame that begins with the same opaque
/// backdrop over the whole window then only repaints what changed. The pixels shown are those
/// of a full repaint.
inline constexpr int FLIP_KEEPFRAME = 2;

/// A drawing surface bound to a 2D driver. Sizes are in window pixels; `depth` 0 means a
/// window on the desktop, otherwise the full-screen colour depth; `hz` the refresh rate asked for.
struct Graphics {
    std::shared_ptr<Window> window; ///< the native window; null for a driver that draws nowhere
    Driver2D* driver = nullptr;     ///< the 2D driver every primitive on this surface goes to
    int width = 0;
    int height = 0;
    int depth = 0;
    int hz = 0;
    int flags = 0;
};

} // namespace platform
