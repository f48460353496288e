#pragma once
// An image frame made while the drawing extension is the driver.

#include "platform/gfx/image_frame.hpp"

#include <memory>
#include <span>
#include <vector>

namespace platform {
class Driver2D;
class Pixmap;
} // namespace platform

/// A frame that draws its wrapped OpenGL frame through the extension's screen transform and
/// can be drawn as a textured polygon.
class TOGLImageFrame : public platform::ImageFrame {
public:
    /// The wrapped OpenGL frame (its texture and texture-coordinate scales).
    std::shared_ptr<platform::ImageFrame> glif;

    /// Applies the current extended driver's screen transform to the origin (tx, ty) and passes
    /// everything to `glif`.
    void Draw(float x0, float y0, float x1, float y1, float tx, float ty, float sx, float sy, float sw,
              float sh) override;
    /// Draws one polygon of (x, y, u, v) quadruples: texture coordinates (u, v) in frame pixels,
    /// positions (x - hx, y - hy) through the current extension's recorded drawing matrix plus (x, y).
    /// Nothing unless `vertices` holds at least three vertices and a whole number of them.
    virtual void DrawPoly(std::span<const float> vertices, float hx, float hy, float x, float y);
    void SetWrap(platform::TextureWrap s, platform::TextureWrap t) override;
    float TextureScaleU() const override;
    float TextureScaleV() const override;

    /// A new frame around `source`'s frame of the pixmap (the platform's OpenGL driver unless
    /// another is given); null when that driver makes none.
    static std::shared_ptr<TOGLImageFrame> CreateFromPixmap(const platform::Pixmap& pixmap, int flags,
                                                           platform::Driver2D* source = nullptr);

protected:
    /// Sends the finished polygon (x, y, s, t per vertex, window units and texture coordinates)
    /// to OpenGL with the texture already current.
    virtual void emitPolygon(const std::vector<float>& xyst);
};
