#pragma once
// One frame of an image as a 2D driver holds it (a texture).

namespace platform {

/// Texture wrap mode of one direction of an image frame.
enum class TextureWrap { ClampToEdge, Repeat };

/// One frame of an image, made by a 2D driver from a pixmap. Its texture holds the frame's
/// pixels at its top-left corner; texture coordinates are frame pixels times the texture scales.
class ImageFrame {
public:
    virtual ~ImageFrame() = default;

    /// Draws the source rectangle (sx, sy, sw, sh), in frame pixels, onto the quad whose corners
    /// (x0, y0) and (x1, y1) are local points of the driver's current rotation and scale, placed
    /// at the origin (tx, ty). Corners in reverse order mirror the picture.
    virtual void Draw(float x0, float y0, float x1, float y1, float tx, float ty, float sx, float sy,
                      float sw, float sh) = 0;
    /// Sets how texture coordinates outside the texture wrap, horizontally (s) and vertically (t).
    virtual void SetWrap(TextureWrap s, TextureWrap t) = 0;
    /// Horizontal texture coordinate per frame pixel.
    virtual float TextureScaleU() const = 0;
    /// Vertical texture coordinate per frame pixel.
    virtual float TextureScaleV() const = 0;
};

} // namespace platform
