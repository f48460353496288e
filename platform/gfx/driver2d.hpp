#pragma once
// The replaceable 2D driver that receives every primitive of the drawing layer.

#include "platform/gfx/display_mode.hpp"

#include <memory>
#include <span>
#include <vector>

namespace platform {

struct Graphics;
class ImageFrame;
class Pixmap;

/// A 2D driver. Primitives come as local points and an origin (tx, ty): the driver maps a local
/// point (x, y) through its current matrix (ix, iy, jx, jy) to (x ix + y iy + tx, x jx + y jy + ty),
/// in units of its current resolution (which it spreads over the whole window). Viewports and
/// pixmaps are in window pixels, top-left origin.
class Driver2D {
public:
    virtual ~Driver2D() = default;

    /// The display modes that full-screen graphics can be opened at.
    virtual std::vector<DisplayMode> GraphicsModes() = 0;
    /// Graphics over an existing native window (`widget`: an SDL window made for OpenGL), bound
    /// to this driver; null when that is not possible.
    virtual std::shared_ptr<Graphics> AttachGraphics(void* widget, int flags) = 0;
    /// Opens graphics bound to this driver: depth 0 gives a window of width x height on the
    /// desktop (hz ignored); any other depth full screen at exactly that listed display mode
    /// (width, height, depth, hz). Null when the mode is not listed or the window cannot be made.
    virtual std::shared_ptr<Graphics> CreateGraphics(int width, int height, int depth, int hz,
                                                     int flags) = 0;
    /// Makes `graphics` the surface drawn on (null: none).
    virtual void SetGraphics(const std::shared_ptr<Graphics>& graphics) = 0;
    /// Shows the finished frame; sync 1 waits for the vertical blank, 0 does not,
    /// `FLIP_KEEPFRAME` (graphics.hpp) does not either and keeps the frame where the driver can.
    virtual void Flip(int sync) = 0;

    /// A new frame made from `pixmap` with the image flags (masked, filtered, mipmapped); null
    /// when the driver has no surface to make textures for.
    virtual std::shared_ptr<ImageFrame> CreateFrameFromPixmap(const Pixmap& pixmap, int flags) = 0;

    /// Blend mode: 1 mask (alpha test at 0.5), 2 solid, 3 alpha, 4 light (additive), 5 shade
    /// (multiply); any other code draws solid.
    virtual void SetBlend(int mode) = 0;
    /// Opacity 0..1 of everything drawn.
    virtual void SetAlpha(float alpha) = 0;
    /// Drawing colour, channels 0..255.
    virtual void SetColor(int red, int green, int blue) = 0;
    /// Colour `Cls` clears to, channels 0..255.
    virtual void SetClsColor(int red, int green, int blue) = 0;
    /// Clip rectangle in window pixels; primitives outside it are not drawn.
    virtual void SetViewport(int x, int y, int width, int height) = 0;
    /// The rotation-and-scale matrix applied to local points.
    virtual void SetTransform(float ix, float iy, float jx, float jy) = 0;
    /// Width of lines in pixels.
    virtual void SetLineWidth(float width) = 0;
    /// Clears the viewport to the clear colour.
    virtual void Cls() = 0;
    /// One pixel at (x, y) (not rotated or scaled).
    virtual void Plot(float x, float y) = 0;
    /// A line between two local points (both end pixels drawn).
    virtual void DrawLine(float x0, float y0, float x1, float y1, float tx, float ty) = 0;
    /// A filled rectangle between two local corners.
    virtual void DrawRect(float x0, float y0, float x1, float y1, float tx, float ty) = 0;
    /// A filled ellipse inside the box between two local corners.
    virtual void DrawOval(float x0, float y0, float x1, float y1, float tx, float ty) = 0;
    /// A filled polygon from (x, y) pairs; each vertex is offset by (handleX, handleY) first.
    virtual void DrawPoly(std::span<const float> xy, float handleX, float handleY, float tx, float ty) = 0;
    /// The pixmap unscaled with its top-left corner at (x, y) in resolution units.
    virtual void DrawPixmap(const Pixmap& pixmap, float x, float y) = 0;
    /// A copy of the rectangle (x, y, width, height) of the frame being drawn, in window pixels.
    virtual Pixmap GrabPixmap(int x, int y, int width, int height) = 0;
    /// The size in units that the whole window spans from now on.
    virtual void SetResolution(float width, float height) = 0;
};

} // namespace platform
