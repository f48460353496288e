#pragma once
// The OpenGL form of the drawing extension, the driver the game installs.

#include "shell/draw/extended2d_driver.hpp"

/// The drawing extension over the platform's OpenGL 2D driver: it makes graphics and frames
/// through the wrapped driver, draws textured polygons and adds blend modes 6 to 9.
class TGLExtended2DDriver : public TExtended2DDriver {
public:
    /// Wraps `glDriver` (the platform's OpenGL 2D driver unless another is given), runs
    /// `InitFields` and returns this; null when there is no driver to wrap.
    TGLExtended2DDriver* Create(platform::Driver2D* glDriver = nullptr);

    /// Graphics of the wrapped driver over an existing window, bound to this driver.
    std::shared_ptr<platform::Graphics> AttachGraphics(void* widget, int flags) override;
    /// Graphics of the wrapped driver (see `Driver2D::CreateGraphics`), bound to this driver.
    std::shared_ptr<platform::Graphics> CreateGraphics(int width, int height, int depth, int hz,
                                                       int flags) override;
    /// A `TOGLImageFrame` around the wrapped driver's frame of the pixmap.
    std::shared_ptr<platform::ImageFrame> CreateFrameFromPixmap(const platform::Pixmap& pixmap, int flags) override;
    /// Passes everything to the frame's `TOGLImageFrame::DrawPoly`; other frames draw nothing.
    void DrawPolyImage(std::span<const float> vertices, platform::ImageFrame* frame, float hx, float hy, float x,
                       float y) override;
    /// Records and passes the mode on; modes 6 to 9 then set their own blend factors:
    /// 6 colour times two (destination colour, source colour), 7 replace (one, zero),
    /// 8 where the target is opaque (destination alpha, one minus destination alpha),
    /// 9 where it is transparent (one minus destination alpha, destination alpha).
    void SetBlend(int mode) override;

protected:
    /// Turns blending on with the OpenGL factors (source, destination) and the alpha test off.
    virtual void applyGLBlend(unsigned source, unsigned destination);
};

/// The single OpenGL drawing extension, created with `Create` on the first call.
TGLExtended2DDriver* getGLDriverExtension();
/// The single instance if `getGLDriverExtension` has made it, else null (never creates it).
TGLExtended2DDriver* existingGLDriverExtension();
