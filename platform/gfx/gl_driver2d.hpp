#pragma once
// The platform's OpenGL 2D driver: OpenGL 1.x fixed-function drawing into an SDL window.

#include "platform/gfx/driver2d.hpp"
#include "platform/gfx/frame_reuse.hpp"

#include <initializer_list>

namespace platform {

/// The OpenGL 2D driver. The current resolution spans the whole window; viewports clip with
/// the scissor test. There is one per program: `glDriver2D()`.
class GLDriver2D : public Driver2D {
public:
    std::vector<DisplayMode> GraphicsModes() override;
    std::shared_ptr<Graphics> AttachGraphics(void* widget, int flags) override;
    std::shared_ptr<Graphics> CreateGraphics(int width, int height, int depth, int hz, int flags) override;
    void SetGraphics(const std::shared_ptr<Graphics>& graphics) override;
    void Flip(int sync) override;
    std::shared_ptr<ImageFrame> CreateFrameFromPixmap(const Pixmap& pixmap, int flags) override;
    void SetBlend(int mode) override;
    void SetAlpha(float alpha) override;
    void SetColor(int red, int green, int blue) override;
    void SetClsColor(int red, int green, int blue) override;
    void SetViewport(int x, int y, int width, int height) override;
    void SetTransform(float ix, float iy, float jx, float jy) override;
    void SetLineWidth(float width) override;
    void Cls() override;
    void Plot(float x, float y) override;
    void DrawLine(float x0, float y0, float x1, float y1, float tx, float ty) override;
    void DrawRect(float x0, float y0, float x1, float y1, float tx, float ty) override;
    void DrawOval(float x0, float y0, float x1, float y1, float tx, float ty) override;
    void DrawPoly(std::span<const float> xy, float handleX, float handleY, float tx, float ty) override;
    void DrawPixmap(const Pixmap& pixmap, float x, float y) override;
    Pixmap GrabPixmap(int x, int y, int width, int height) override;
    void SetResolution(float width, float height) override;

    /// The current matrix (ix, iy, jx, jy): image frames map their corners through it.
    const float* matrix() const { return m_matrix; }
    /// True while graphics with a window are current (OpenGL calls are then valid).
    bool hasContext() const;
    /// A number that changes whenever a different window becomes current: textures made under
    /// one number are invalid under another.
    unsigned contextId() const { return m_contextId; }
    /// True when the current blend mode leaves an opaque texel exactly as it is: mask (1) or
    /// alpha (3) blending at full opacity. Drawing opaque texels without blending then gives the
    /// same pixels.
    bool opaqueDrawsReplace() const;
    /// Turns blending and the alpha test off for one draw; `restoreBlend` puts the mode back.
    void suspendBlend();
    void restoreBlend() { SetBlend(m_blend); }
    /// True when the quad from (x0, y0) to (x1, y1), in resolution units after the current
    /// matrix, lies on whole window pixels and spans exactly (width, height) window pixels.
    bool coversWholePixels(float x0, float y0, float x1, float y1, float width, float height) const;

    /// The window pixels that points (x, y pairs in resolution units, after the matrix) can
    /// touch when drawn, widened by `margin` pixels.
    PixelRect pixelBounds(std::initializer_list<float> xy, float margin = 1.0f) const;
    /// True when the upright rectangle from (left, top) to (right, bottom), in resolution units,
    /// holds the whole window and no clip rectangle is set: a quad drawn there reaches every pixel.
    bool coversWindow(float left, float top, float right, float bottom) const;
    /// The window's drawable size in pixels as it is now.
    std::array<int, 2> windowSize() const;
    /// The resolution the window spans.
    std::array<float, 2> resolution() const { return {m_resWidth, m_resHeight}; }
    /// The drawing colour as the bytes sent to OpenGL (red, green, blue, alpha).
    std::array<int, 4> colourBytes() const;
    /// Clips drawing to `rect` (window pixels) until `restoreClip`.
    void clipTo(const PixelRect& rect);
    void restoreClip() { SetViewport(m_view[0], m_view[1], m_view[2], m_view[3]); }
    /// Puts every part of the OpenGL state this driver relies on back to its recorded values,
    /// trusting nothing the context holds (nothing without a window).
    void reestablishState();
    /// The bookkeeping of repeated frames: every primitive drawn is reported to it.
    FrameReuse& frameReuse() { return m_reuse; }

private:
    void applyColor();
    void applyState();
    std::shared_ptr<Graphics> m_graphics;
    const void* m_window = nullptr;
    unsigned m_contextId = 0;
    float m_matrix[4] = {1, 0, 0, 1};
    int m_red = 255, m_green = 255, m_blue = 255;
    float m_alpha = 1;
    int m_blend = 1;
    float m_lineWidth = 1;
    int m_clsRed = 0, m_clsGreen = 0, m_clsBlue = 0;
    float m_resWidth = 0, m_resHeight = 0;
    int m_view[4] = {0, 0, 0, 0};
    FrameReuse m_reuse;
};

/// The platform's OpenGL 2D driver (a single instance for the whole run).
GLDriver2D* glDriver2D();

/// Re-establishes the 2D layer's whole OpenGL state from its own records after other code (the
/// GUI renderer) has drawn with the context: the OpenGL driver's fixed state (pixel storage,
/// capabilities, polygon mode, texture unit, binding and environment, matrices, viewport,
/// scissor, blending, alpha test, line width, colour), then the drawing layer's state as
/// `resendDrawingState` sends it, so that every driver in between applies its own view.
void reestablishDrawingState();

} // namespace platform
