/*
 * Keeps one drawing state for the whole program and passes it to the current 2D driver. Setters
 * store a value first and send it on only if there is a driver, so getters answer without one.
 * Origin and handle are not part of what is sent ahead: the draw calls work them into their
 * coordinates. Selecting a graphics resets most of the state and sends it again, so settings made
 * before that call are lost. Images and glyphs are drawn through their frames, the other shapes
 * through the driver.
 */
#include "platform/gfx/draw2d.hpp"

#include "platform/events.hpp"
#include "platform/gfx/driver2d.hpp"
#include "platform/gfx/image.hpp"
#include "platform/gfx/image_font.hpp"
#include "platform/gfx/image_frame.hpp"
#include "platform/gfx/window.hpp"

#include <cmath>
#include <numbers>
#include <utility>

namespace platform {
namespace {

// The values from the colour down to the virtual size go back to their defaults when a graphics is
// selected. The font, the automatic image settings and the mask colour survive that.
struct DrawState {
    Driver2D* driver = nullptr;
    int defaultFlags = GRAPHICS_BACKBUFFER;
    std::shared_ptr<Graphics> graphics;
    // Goes up when a different graphics, or none, is selected; code that remembers the number can
    // tell that the graphics has changed since.
    unsigned generation = 0;

    int red = 255, green = 255, blue = 255;
    float alpha = 1;
    int blend = MASKBLEND;
    float lineWidth = 1;
    float rotation = 0, scaleX = 1, scaleY = 1;
    // The matrix sendTransform works out from rotation and scale, the identity at first.
    float ix = 1, iy = 0, jx = 0, jy = 1;
    float originX = 0, originY = 0;
    float handleX = 0, handleY = 0;
    int viewX = 0, viewY = 0, viewWidth = 0, viewHeight = 0;
    int clsRed = 0, clsGreen = 0, clsBlue = 0;
    float virtualWidth = 0, virtualHeight = 0;

    std::shared_ptr<ImageFont> font;
    bool autoMidHandle = false;
    int autoImageFlags = MASKEDIMAGE | FILTEREDIMAGE;
    int maskRed = 0, maskGreen = 0, maskBlue = 0;
};

DrawState& state() {
    // Built on first use, so it is ready even for code that runs before main.
    static DrawState s;
    return s;
}

void sendTransform() {
    auto& s = state();
    const double r = s.rotation * std::numbers::pi / 180.0;
    const float c = static_cast<float>(std::cos(r)), si = static_cast<float>(std::sin(r));
    // Each scale goes into both terms of its own axis. At 90 degrees with scales 2 and 3 this
    // gives, but for rounding, ix 0, iy -3, jx 2 and jy 0.
    s.ix = c * s.scaleX;
    s.iy = -si * s.scaleY;
    s.jx = si * s.scaleX;
    s.jy = c * s.scaleY;
    if (s.driver) s.driver->SetTransform(s.ix, s.iy, s.jx, s.jy);
}

// The viewport goes to the driver in window pixels, as a plain stretch of the virtual screen
// over the window would place it.
void sendViewport() {
    auto& s = state();
    if (!s.driver) return;
    const float gw = static_cast<float>(graphicsWidth()), gh = static_cast<float>(graphicsHeight());
    // With a virtual screen of 800 x 600 in a graphics of 1600 x 1200, a viewport at 10, 20 of 100
    // x 50 is sent as 20, 40 and 200 x 100. A virtual side of 0 leaves that axis unscaled, which
    // avoids a division by zero.
    const float sx = s.virtualWidth > 0 ? gw / s.virtualWidth : 1.0f;
    const float sy = s.virtualHeight > 0 ? gh / s.virtualHeight : 1.0f;
    s.driver->SetViewport(static_cast<int>(s.viewX * sx), static_cast<int>(s.viewY * sy),
                          static_cast<int>(s.viewWidth * sx), static_cast<int>(s.viewHeight * sy));
}

} // namespace

// Only remembers the driver. The stored state is not sent to it here; that happens when a graphics
// is selected or resendDrawingState is called.
void setGraphicsDriver(Driver2D* driver, int defaultFlags) {
    state().driver = driver;
    state().defaultFlags = defaultFlags;
}

Driver2D* graphicsDriver() { return state().driver; }

std::shared_ptr<Graphics> openGraphics(int width, int height, int depth, int hz, int flags) {
    auto& s = state();
    if (!s.driver) return nullptr;
    // Flags of -1 stand for the defaults given along with the driver.
    auto graphics = s.driver->CreateGraphics(width, height, depth, hz, flags == -1 ? s.defaultFlags : flags);
    // A new graphics is selected at once, which resets the drawing state. On failure the earlier
    // graphics stays selected.
    if (graphics) setGraphics(graphics);
    return graphics;
}

std::shared_ptr<Graphics> attachGraphics(void* widget, int flags) {
    auto& s = state();
    if (!s.driver) return nullptr;
    // Flags and selection work as in openGraphics.
    auto graphics = s.driver->AttachGraphics(widget, flags == -1 ? s.defaultFlags : flags);
    if (graphics) setGraphics(graphics);
    return graphics;
}

void setGraphics(const std::shared_ptr<Graphics>& graphics) {
    auto& s = state();
    // Compared before the assignment below, while the old pointer is still there. Selecting the
    // same graphics again does not raise the number but still resets the state.
    if (graphics != s.graphics) ++s.generation;
    s.graphics = graphics;
    // A graphics that names a driver makes it the current one, so the calls below reach the driver
    // it belongs to.
    if (graphics && graphics->driver) s.driver = graphics->driver;
    if (!s.driver) return;
    // The driver is told about a null graphics too. In that case the function then stops, and the
    // stored colours, transform and viewport keep their last values.
    s.driver->SetGraphics(graphics);
    if (!graphics) return;

    s.red = s.green = s.blue = 255;
    s.alpha = 1;
    s.blend = MASKBLEND;
    s.lineWidth = 1;
    s.rotation = 0;
    s.scaleX = s.scaleY = 1;
    s.originX = s.originY = s.handleX = s.handleY = 0;
    s.clsRed = s.clsGreen = s.clsBlue = 0;
    // One virtual unit starts out as one pixel of the graphics. These values must be in place
    // before the resend below, which reads them.
    s.virtualWidth = static_cast<float>(graphics->width);
    s.virtualHeight = static_cast<float>(graphics->height);
    s.viewX = s.viewY = 0;
    s.viewWidth = graphics->width;
    s.viewHeight = graphics->height;
    resendDrawingState();
}

// Sends the stored values without changing any of them, so it can be repeated whenever the driver
// may have lost its own. The matrix is worked out afresh from rotation and scale on the way.
void resendDrawingState() {
    auto& s = state();
    if (!s.driver) return;
    s.driver->SetColor(s.red, s.green, s.blue);
    s.driver->SetAlpha(s.alpha);
    s.driver->SetBlend(s.blend);
    s.driver->SetLineWidth(s.lineWidth);
    s.driver->SetClsColor(s.clsRed, s.clsGreen, s.clsBlue);
    sendTransform();
    s.driver->SetResolution(s.virtualWidth, s.virtualHeight);
    sendViewport();
}

std::shared_ptr<Graphics> currentGraphics() { return state().graphics; }

// The driver stays set, so openGraphics can be called again afterwards.
void closeGraphics() { setGraphics(nullptr); }

int graphicsWidth() { return state().graphics ? state().graphics->width : 0; }
int graphicsHeight() { return state().graphics ? state().graphics->height : 0; }
unsigned graphicsGeneration() { return state().generation; }

void flip(int sync) {
    if (state().driver) state().driver->Flip(sync);
    // Events are pumped even without a driver. Listeners therefore run inside this call, after the
    // picture has been flipped.
    pumpEvents();
}

void setColor(int red, int green, int blue) {
    auto& s = state();
    s.red = red;
    s.green = green;
    s.blue = blue;
    if (s.driver) s.driver->SetColor(red, green, blue);
}

void getColor(int& red, int& green, int& blue) {
    red = state().red;
    green = state().green;
    blue = state().blue;
}

void setAlpha(float alpha) {
    state().alpha = alpha;
    if (state().driver) state().driver->SetAlpha(alpha);
}

float getAlpha() { return state().alpha; }

void setBlend(int mode) {
    state().blend = mode;
    if (state().driver) state().driver->SetBlend(mode);
}

int getBlend() { return state().blend; }

void setLineWidth(float width) {
    state().lineWidth = width;
    if (state().driver) state().driver->SetLineWidth(width);
}

float getLineWidth() { return state().lineWidth; }

void setRotation(float degrees) {
    state().rotation = degrees;
    sendTransform();
}

float getRotation() { return state().rotation; }

void setScale(float scaleX, float scaleY) {
    state().scaleX = scaleX;
    state().scaleY = scaleY;
    sendTransform();
}

void getScale(float& scaleX, float& scaleY) {
    scaleX = state().scaleX;
    scaleY = state().scaleY;
}

// Stores both settings and sends one matrix, where setRotation followed by setScale would send
// two.
void setTransform(float degrees, float scaleX, float scaleY) {
    state().rotation = degrees;
    state().scaleX = scaleX;
    state().scaleY = scaleY;
    sendTransform();
}

// Nothing is sent: each later draw call adds the origin to its position, or passes it on in the
// case of polygons.
void setOrigin(float x, float y) {
    state().originX = x;
    state().originY = y;
}

void getOrigin(float& x, float& y) {
    x = state().originX;
    y = state().originY;
}

// Applies to lines, rectangles, ovals, polygons and text. Points and pixmaps ignore it, and images
// use a handle of their own or one passed in.
void setHandle(float x, float y) {
    state().handleX = x;
    state().handleY = y;
}

void getHandle(float& x, float& y) {
    x = state().handleX;
    y = state().handleY;
}

// The values are kept in virtual units and scaled only while being sent, so getViewport returns
// exactly what was set here.
void setViewport(int x, int y, int width, int height) {
    auto& s = state();
    s.viewX = x;
    s.viewY = y;
    s.viewWidth = width;
    s.viewHeight = height;
    sendViewport();
}

void getViewport(int& x, int& y, int& width, int& height) {
    x = state().viewX;
    y = state().viewY;
    width = state().viewWidth;
    height = state().viewHeight;
}

void setClsColor(int red, int green, int blue) {
    auto& s = state();
    s.clsRed = red;
    s.clsGreen = green;
    s.clsBlue = blue;
    if (s.driver) s.driver->SetClsColor(red, green, blue);
}

void getClsColor(int& red, int& green, int& blue) {
    red = state().clsRed;
    green = state().clsGreen;
    blue = state().clsBlue;
}

void cls() {
    if (state().driver) state().driver->Cls();
}

void setVirtualResolution(float width, float height) {
    auto& s = state();
    s.virtualWidth = width;
    s.virtualHeight = height;
    if (s.driver) s.driver->SetResolution(width, height);
    // The viewport is opened to the whole new virtual screen, so one set earlier is lost and has
    // to be set again after this call. Fractions are cut: a width of 426.7 gives a viewport of
    // 426.
    s.viewX = s.viewY = 0;
    s.viewWidth = static_cast<int>(width);
    s.viewHeight = static_cast<int>(height);
    sendViewport();
}

float virtualResolutionWidth() { return state().virtualWidth; }
float virtualResolutionHeight() { return state().virtualHeight; }

float virtualMouseX() {
    const int gw = graphicsWidth();
    // At 400 in a graphics 1600 wide with a virtual width of 800 the result is 200. Without a
    // graphics there is nothing to scale by, and the window position is returned as it is.
    return gw > 0 ? windowMouseX() * state().virtualWidth / gw : static_cast<float>(windowMouseX());
}

float virtualMouseY() {
    const int gh = graphicsHeight();
    return gh > 0 ? windowMouseY() * state().virtualHeight / gh : static_cast<float>(windowMouseY());
}

// The state shares ownership, so the font lives at least until another one, or none, is set.
void setImageFont(std::shared_ptr<ImageFont> font) { state().font = std::move(font); }
std::shared_ptr<ImageFont> getImageFont() { return state().font; }

void setAutoMidHandle(bool enabled) { state().autoMidHandle = enabled; }
bool autoMidHandle() { return state().autoMidHandle; }

void setAutoImageFlags(int flags) { state().autoImageFlags = flags; }
int autoImageFlags() { return state().autoImageFlags; }

void setMaskColor(int red, int green, int blue) {
    state().maskRed = red;
    state().maskGreen = green;
    state().maskBlue = blue;
}

void getMaskColor(int& red, int& green, int& blue) {
    red = state().maskRed;
    green = state().maskGreen;
    blue = state().maskBlue;
}

void plot(float x, float y) {
    auto& s = state();
    if (s.driver) s.driver->Plot(x + s.originX, y + s.originY);
}

void drawLine(float x0, float y0, float x1, float y1) {
    auto& s = state();
    if (!s.driver) return;
    // The shape is given relative to its start, with the position apart. With no handle or origin,
    // a line from 10, 20 to 30, 50 goes out as 0, 0 to 20, 30 at position 10, 20.
    s.driver->DrawLine(-s.handleX, -s.handleY, x1 - x0 - s.handleX, y1 - y0 - s.handleY, x0 + s.originX,
                       y0 + s.originY);
}

void drawRect(float x, float y, float width, float height) {
    auto& s = state();
    if (!s.driver) return;
    // The handle shifts the corners, not the position: a 10 x 10 rectangle at 100, 100 with handle
    // 5, 5 spans -5 to 5 around that point.
    s.driver->DrawRect(-s.handleX, -s.handleY, width - s.handleX, height - s.handleY, x + s.originX, y + s.originY);
}

void drawOval(float x, float y, float width, float height) {
    auto& s = state();
    if (!s.driver) return;
    s.driver->DrawOval(-s.handleX, -s.handleY, width - s.handleX, height - s.handleY, x + s.originX, y + s.originY);
}

void drawPoly(std::span<const float> xy) {
    auto& s = state();
    // Fewer than six numbers are fewer than three points, which enclose no area.
    if (!s.driver || xy.size() < 6) return;
    s.driver->DrawPoly(xy, -s.handleX, -s.handleY, s.originX, s.originY);
}

void drawImage(Image& image, float x, float y, int frame) {
    auto f = image.frame(frame);
    if (!f) return;
    auto& s = state();
    // The image's own handle is used here, not the one from setHandle.
    const float x0 = -image.handleX(), y0 = -image.handleY();
    const float w = static_cast<float>(image.width()), h = static_cast<float>(image.height());
    f->Draw(x0, y0, x0 + w, y0 + h, x + s.originX, y + s.originY, 0, 0, w, h);
}

void drawImageRect(Image& image, float x, float y, float width, float height, int frame) {
    auto f = image.frame(frame);
    // Both sides are divisors below, so an image without size is left out.
    if (!f || image.width() == 0 || image.height() == 0) return;
    auto& s = state();
    const float w = static_cast<float>(image.width()), h = static_cast<float>(image.height());
    // The handle is stretched with the picture so that the same spot stays on x, y. An image 100
    // wide with handle 50, drawn 200 wide, starts at -100.
    const float x0 = -image.handleX() * width / w, y0 = -image.handleY() * height / h;
    f->Draw(x0, y0, x0 + width, y0 + height, x + s.originX, y + s.originY, 0, 0, w, h);
}

void drawSubImageRect(Image& image, float x, float y, float width, float height, float sx, float sy, float sw,
                      float sh, float hx, float hy, int frame) {
    auto f = image.frame(frame);
    if (!f || sw == 0 || sh == 0) return;
    auto& s = state();
    // The handle is measured in source pixels: with sw 50, hx 25 and width 100 the left edge lies
    // at -50.
    const float x0 = -hx * width / sw, y0 = -hy * height / sh;
    f->Draw(x0, y0, x0 + width, y0 + height, x + s.originX, y + s.originY, sx, sy, sw, sh);
}

void drawImageQuad(Image& image, int frame, float x0, float y0, float x1, float y1, float x, float y, float sx,
                   float sy, float sw, float sh) {
    auto f = image.frame(frame);
    if (!f) return;
    auto& s = state();
    // The corners are used as given, with no handle taken off; only the position is moved by the
    // origin.
    f->Draw(x0, y0, x1, y1, x + s.originX, y + s.originY, sx, sy, sw, sh);
}

void drawText(std::string_view text, float x, float y) {
    auto& s = state();
    if (!s.font) return;
    const float tx = x + s.originX, ty = y + s.originY;
    // The pen moves in local coordinates while tx and ty stay fixed, so all glyphs share one
    // position and follow the transform as a single piece.
    float pen = -s.handleX;
    for (char32_t c : ImageFont::decodeUtf8(text)) {
        const ImageFont::Glyph& glyph = s.font->glyph(c);
        if (glyph.image) {
            if (auto f = glyph.image->frame(0)) {
                const float w = static_cast<float>(glyph.image->width());
                const float h = static_cast<float>(glyph.image->height());
                const float x0 = pen + glyph.offsetX, y0 = glyph.offsetY - s.handleY;
                f->Draw(x0, y0, x0 + w, y0 + h, tx, ty, 0, 0, w, h);
            }
        }
        // Outside the picture test, so a glyph without an image still takes up its room.
        pen += glyph.advance;
    }
}

// The font's own measure; the scale set by setScale is not applied.
float textWidth(std::string_view text) { return state().font ? state().font->textWidth(text) : 0.0f; }

// The text plays no part: the answer is the font's height whatever the string holds.
float textHeight(std::string_view) { return state().font ? static_cast<float>(state().font->height()) : 0.0f; }

void drawPixmap(const Pixmap& pixmap, float x, float y) {
    auto& s = state();
    if (s.driver && !pixmap.empty()) s.driver->DrawPixmap(pixmap, x + s.originX, y + s.originY);
}

Pixmap grabPixmap(int x, int y, int width, int height) {
    // The rectangle reaches the driver as given, with neither origin nor virtual scaling applied.
    // Without a driver the result is an empty pixmap.
    return state().driver ? state().driver->GrabPixmap(x, y, width, height) : Pixmap();
}

} // namespace platform
