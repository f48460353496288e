#pragma once
// The game's 2D drawing extension: a driver that wraps the platform's OpenGL 2D driver, passes
// every call on and adds the virtual-resolution layout (stretch or letterbox with borders), the
// screen transform (rotation, zoom, focus), extra blend modes and textured polygons.

#include "platform/gfx/draw2d.hpp"
#include "platform/gfx/driver2d.hpp"

#include <span>

namespace platform {
class Image;
class ImageFrame;
} // namespace platform

/// The drawing extension (the OpenGL form is `TGLExtended2DDriver`). Fields are public: the
/// terrain drawing reads the screen transform and border offsets directly.
class TExtended2DDriver : public platform::Driver2D {
public:
    /// A new object: every field 0 and no wrapped driver (`InitFields` gives the defaults).
    TExtended2DDriver() = default;
    ~TExtended2DDriver() override;

    platform::Driver2D* _m2ddriver = nullptr; ///< the wrapped driver every call is passed to
    int border_red = 0, border_green = 0, border_blue = 0; ///< border colour 0..255
    /// 0 stretch; non-zero letterbox; bit 1: paint the borders on each flip; bit 4: whole-number
    /// scale and border offsets.
    int border_mode = 0;
    float border_x = 0, border_y = 0;       ///< left and top border in virtual units
    float full_width = 0, full_height = 0;  ///< the whole window in virtual units
    float virt_width = 0, virt_height = 0;  ///< the virtual resolution drawn in
    float ratio = 0;                        ///< window pixels per virtual unit
    float tform_scr_rot = 0;                ///< screen rotation in degrees
    float tform_scr_zoom = 0;               ///< screen zoom factor
    float tform_scr_ix = 0, tform_scr_iy = 0, tform_scr_jx = 0, tform_scr_jy = 0; ///< screen matrix
    float focus_x = 0, focus_y = 0;         ///< offset added to every primitive's origin
    int adj_vp_x = 0, adj_vp_y = 0, adj_vp_width = 0, adj_vp_height = 0; ///< last wrapped viewport, pixels
    int m2d_blend = 0;                      ///< last blend mode set
    float m2d_alpha = 0;                    ///< last alpha set
    float m2d_linewidth = 0;                ///< last line width set
    int m2d_clsred = 0, m2d_clsgreen = 0, m2d_clsblue = 0; ///< last clear colour set
    int m2d_red = 0, m2d_green = 0, m2d_blue = 0;          ///< last drawing colour set
    float m2d_ix = 0, m2d_iy = 0, m2d_jx = 0, m2d_jy = 0;  ///< last drawing matrix set

    std::vector<platform::DisplayMode> GraphicsModes() override;
    /// Passes the graphics on, then makes this the current extended driver when it is the
    /// drawing layer's driver (otherwise there is none).
    void SetGraphics(const std::shared_ptr<platform::Graphics>& graphics) override;
    /// `ClearBorder`, then the wrapped flip.
    void Flip(int sync) override;
    void SetBlend(int mode) override;
    void SetAlpha(float alpha) override;
    void SetColor(int red, int green, int blue) override;
    void SetClsColor(int red, int green, int blue) override;
    /// Maps a viewport in window pixels of a plain stretch to the letterboxed window.
    void SetViewport(int x, int y, int width, int height) override;
    void SetTransform(float ix, float iy, float jx, float jy) override;
    void SetLineWidth(float width) override;
    void Cls() override;
    void Plot(float x, float y) override;
    void DrawLine(float x0, float y0, float x1, float y1, float tx, float ty) override;
    void DrawRect(float x0, float y0, float x1, float y1, float tx, float ty) override;
    void DrawOval(float x0, float y0, float x1, float y1, float tx, float ty) override;
    void DrawPoly(std::span<const float> xy, float handleX, float handleY, float tx, float ty) override;
    void DrawPixmap(const platform::Pixmap& pixmap, float x, float y) override;
    platform::Pixmap GrabPixmap(int x, int y, int width, int height) override;
    /// Lays the virtual resolution out in the window by the border mode.
    void SetResolution(float width, float height) override;

    /// Stores the border mode and lays the stored virtual size out again.
    virtual void SetBorderMode(int mode);
    /// Stores the border colour painted on the next flips.
    virtual void SetBorderColor(int red, int green, int blue);
    /// With bit 1 of the border mode: paints the four border rectangles in the border colour
    /// and puts the drawing state back.
    virtual void ClearBorder();
    /// Screen rotation in degrees.
    virtual void SetScreenRotation(float degrees);
    /// Screen zoom factor.
    virtual void SetZoom(float factor);
    /// Focus point added to every primitive's origin.
    virtual void SetFocus(float x, float y);
    /// Focus at the middle of the virtual screen.
    virtual void SetMidFocus();
    /// The mouse position in the game's drawing coordinates (see `DrawingPointFromVirtual`).
    virtual void ExtendedMouse(float& x, float& y);
    /// Draws `frame` as one polygon of (x, y, u, v) quadruples; each vertex minus (hx, hy)
    /// goes through the recorded drawing matrix and is placed at (x, y).
    virtual void DrawPolyImage(std::span<const float> vertices, platform::ImageFrame* frame, float hx, float hy,
                               float x, float y) = 0;
    /// Recomputes the screen matrix from the screen rotation and zoom.
    virtual void UpdateTransform();
    /// (x, y) := (x ix + y iy, x jx + y jy) with the screen matrix.
    virtual void TransformPoint(float& x, float& y);
    /// The defaults: no border, the window's size as virtual and full size, identity screen
    /// transform, recorded blend 1, alpha 1, line width 1, black clear colour, white.
    virtual void InitFields();

    /// The conversion `ExtendedMouse` applies: a point (vx, vy) of the virtual screen to the
    /// game's drawing coordinates (borders, focus, screen rotation, zoom and origin removed).
    void DrawingPointFromVirtual(float vx, float vy, float& x, float& y);

    /// Runs `draw(x, y)` with the drawing layer's rotation turned back by the screen rotation
    /// and its scale times the zoom, and the origin (x, y) moved through the screen matrix plus
    /// focus and border; the rotation and scale are put back afterwards.
    template <class Draw> void ScreenTransformed(float x, float y, Draw&& draw) {
        const bool turns = tform_scr_rot != 0.0f || tform_scr_zoom != 1.0f;
        float rotation = 0, scaleX = 1, scaleY = 1;
        if (turns) {
            rotation = platform::getRotation();
            platform::getScale(scaleX, scaleY);
            platform::setTransform(rotation - tform_scr_rot, scaleX * tform_scr_zoom, scaleY * tform_scr_zoom);
        }
        TransformPoint(x, y);
        draw(x + focus_x + border_x, y + focus_y + border_y);
        if (turns) platform::setTransform(rotation, scaleX, scaleY);
    }
};

/// The current extended driver: the drawing layer's driver when that is an extension, as of the
/// last `SetGraphics`; null otherwise.
TExtended2DDriver* currentExtendedDriver();

/// `SetBorderMode` of the current extended driver.
void applyBorderMode(int mode);
/// `SetBorderColor` of the current extended driver.
void applyBorderColor(int red, int green, int blue);
/// `SetScreenRotation` of the current extended driver (degrees).
void rotateScreen(float degrees);
/// `SetZoom` of the current extended driver.
void zoomScreen(float factor);
/// `SetFocus` of the current extended driver.
void focusScreenAt(float x, float y);
/// `SetMidFocus` of the current extended driver.
void focusScreenMiddle();
/// `ExtendedMouse` of the current extended driver.
void readTransformedMouse(float& x, float& y);

/// Draws frame `frameIndex` of `image` as one textured polygon: `vertices` holds (x, y, u, v)
/// quadruples, positions in drawing coordinates (before handle, rotation, scale and origin),
/// texture positions in frame pixels. Uses the drawing layer's handle and origin through the
/// screen transform. Nothing when the image has no such frame or no extension is current.
void drawImagePolygon(std::span<const float> vertices, platform::Image* image, int frameIndex);
/// Like `drawImagePolygon` for (x, y) pairs used as both position and texture position, with
/// the image's own handle and the drawing layer's origin plus (x, y).
void drawImageCutout(platform::Image* image, float x, float y, std::span<const float> vertices, int frameIndex);
