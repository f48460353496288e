#pragma once
// The 2D drawing layer: a global drawing state (colour, alpha, blend mode, line width,
// rotation, scale, origin, handle, viewport, clear colour, virtual resolution, image font) and
// the primitives, each handed to the current 2D driver. Positions are in virtual-resolution
// units, angles in degrees, channels 0..255, alpha 0..1.

#include "platform/gfx/graphics.hpp"
#include "platform/gfx/pixmap.hpp"

#include <memory>
#include <span>
#include <string_view>

namespace platform {

class Driver2D;
class Image;
class ImageFont;

/// Blend mode codes of the drawing layer.
enum BlendMode : int {
    MASKBLEND = 1,  ///< opaque where alpha >= 0.5, nothing elsewhere
    SOLIDBLEND = 2, ///< plain copy
    ALPHABLEND = 3, ///< mixed by alpha
    LIGHTBLEND = 4, ///< added
    SHADEBLEND = 5  ///< multiplied
};

// --- graphics -----------------------------------------------------------------------------

/// Installs the 2D driver that every later call goes to, and the window flags `openGraphics`
/// uses when given -1. The driver must outlive its use.
void setGraphicsDriver(Driver2D* driver, int defaultFlags = GRAPHICS_BACKBUFFER);
/// The driver installed (null before `setGraphicsDriver`).
Driver2D* graphicsDriver();
/// Asks the driver for graphics (see `Driver2D::CreateGraphics`: depth 0 windowed, otherwise
/// exactly that listed full-screen mode) and makes them current. Flags -1: the default flags.
/// Null when the driver refuses or fails; the current graphics then stay as they were.
std::shared_ptr<Graphics> openGraphics(int width, int height, int depth = 0, int hz = 60, int flags = -1);
/// Graphics over an existing native window (see `Driver2D::AttachGraphics`), made current.
std::shared_ptr<Graphics> attachGraphics(void* widget, int flags = -1);
/// Makes `graphics` current: its driver becomes the installed driver and the whole drawing
/// state is reset (white, alpha 1, mask blend, line width 1, no rotation, scale 1, origin and
/// handle 0, black clear colour, virtual resolution = the graphics size, whole viewport).
void setGraphics(const std::shared_ptr<Graphics>& graphics);
/// The current graphics (null when none is open).
std::shared_ptr<Graphics> currentGraphics();
/// Lets go of the current graphics (the window closes when nobody else holds it).
void closeGraphics();
/// Size of the current graphics in window pixels (0 when none).
int graphicsWidth();
int graphicsHeight();
/// A number that changes whenever different graphics become current (image frames made for
/// older graphics are made again).
unsigned graphicsGeneration();
/// Shows the finished frame (sync 1 waits for the vertical blank, 0 does not, `FLIP_KEEPFRAME`
/// does not either and keeps the frame for a cheaper repaint of the next), then pumps the
/// platform's pending events once.
void flip(int sync);

// --- drawing state ------------------------------------------------------------------------

/// Drawing colour, channels 0..255 (passed on unclamped).
void setColor(int red, int green, int blue);
void getColor(int& red, int& green, int& blue);
/// Opacity of everything drawn, 0..1.
void setAlpha(float alpha);
float getAlpha();
/// Blend mode code (`BlendMode`; a driver may know more codes).
void setBlend(int mode);
int getBlend();
/// Line width in pixels.
void setLineWidth(float width);
float getLineWidth();
/// Rotation in degrees (clockwise on screen, y pointing down) applied to every primitive.
void setRotation(float degrees);
float getRotation();
/// Scale applied to every primitive.
void setScale(float scaleX, float scaleY);
void getScale(float& scaleX, float& scaleY);
/// Rotation and scale in one call.
void setTransform(float degrees, float scaleX, float scaleY);
/// Offset added to the position of every primitive.
void setOrigin(float x, float y);
void getOrigin(float& x, float& y);
/// Handle of rectangles, ovals, polygons, lines and text: the local point drawn at the
/// position given (images use their own handle instead).
void setHandle(float x, float y);
void getHandle(float& x, float& y);
/// Clip rectangle in virtual units; handed to the driver in window pixels.
void setViewport(int x, int y, int width, int height);
void getViewport(int& x, int& y, int& width, int& height);
/// Colour `cls` clears to.
void setClsColor(int red, int green, int blue);
void getClsColor(int& red, int& green, int& blue);
/// Clears the viewport to the clear colour.
void cls();
/// Sends the whole drawing state to the driver again: for use after other code (the GUI
/// renderer) has drawn with OpenGL in between. The viewport is kept.
void resendDrawingState();
/// Sets the size in units that the whole window shows (the virtual resolution) and resets the
/// viewport to the whole virtual screen.
void setVirtualResolution(float width, float height);
float virtualResolutionWidth();
float virtualResolutionHeight();
/// The mouse position over the window in virtual units.
float virtualMouseX();
float virtualMouseY();
/// The font of `drawText`, `textWidth` and `textHeight` (null: no text is drawn).
void setImageFont(std::shared_ptr<ImageFont> font);
std::shared_ptr<ImageFont> getImageFont();
/// When on, images made from now on get their handle at their centre.
void setAutoMidHandle(bool enabled);
bool autoMidHandle();
/// Image flags used wherever -1 is given (initially MASKEDIMAGE | FILTEREDIMAGE).
void setAutoImageFlags(int flags);
int autoImageFlags();
/// Colour that MASKEDIMAGE makes transparent in images made from now on (initially black).
void setMaskColor(int red, int green, int blue);
void getMaskColor(int& red, int& green, int& blue);

// --- primitives ---------------------------------------------------------------------------

/// One pixel at (x, y) plus the origin (not rotated or scaled).
void plot(float x, float y);
/// A line from (x0, y0) to (x1, y1), turned and scaled about its start, with both end pixels.
void drawLine(float x0, float y0, float x1, float y1);
/// A filled rectangle of width x height whose handle point lies at (x, y).
void drawRect(float x, float y, float width, float height);
/// A filled ellipse inside the rectangle of `drawRect`.
void drawOval(float x, float y, float width, float height);
/// A filled polygon from (x, y) pairs around the origin (handle subtracted); fewer than three
/// vertices draw nothing.
void drawPoly(std::span<const float> xy);
/// Frame `frame` of the image with its handle at (x, y).
void drawImage(Image& image, float x, float y, int frame = 0);
/// Frame `frame` stretched to width x height, its handle scaled alike, at (x, y).
void drawImageRect(Image& image, float x, float y, float width, float height, int frame = 0);
/// The source rectangle (sx, sy, sw, sh) of frame `frame` stretched to width x height, with
/// the handle (hx, hy) in source pixels at (x, y).
void drawSubImageRect(Image& image, float x, float y, float width, float height, float sx, float sy, float sw,
                      float sh, float hx = 0, float hy = 0, int frame = 0);
/// Frame `frame` drawn onto the quad with local corners (x0, y0) and (x1, y1) at (x, y), from
/// the source rectangle (sx, sy, sw, sh): corners in reverse order mirror the picture.
void drawImageQuad(Image& image, int frame, float x0, float y0, float x1, float y1, float x, float y, float sx,
                   float sy, float sw, float sh);
/// A UTF-8 text in the current image font, the top-left of the line at (x, y).
void drawText(std::string_view text, float x, float y);
/// Width of a text in the current font in pixels (0 without a font).
float textWidth(std::string_view text);
/// Height of a line of the current font in pixels (0 without a font).
float textHeight(std::string_view text);
/// A pixmap unscaled with its top-left corner at (x, y) plus the origin.
void drawPixmap(const Pixmap& pixmap, float x, float y);
/// A copy of the rectangle (x, y, width, height) of the back buffer in window pixels, as drawn
/// so far this frame.
Pixmap grabPixmap(int x, int y, int width, int height);

} // namespace platform
