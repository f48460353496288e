/*
 * Turns 2D drawing calls into immediate-mode OpenGL, mapping vertices through the current matrix
 * on the CPU so that OpenGL holds only the projection. The state setters record their values even
 * when no window is current, and applyState replays those records once SetGraphics or
 * reestablishState has a context to send them to. SetGraphics therefore has to come before any
 * drawing; until then the drawing calls return without effect. Drawing also reports the window
 * pixels it may touch to m_reuse, and Flip tells the same object whether the back buffer survived
 * presentation.
 */
#include "platform/gfx/gl_driver2d.hpp"

#include "platform/gfx/draw2d.hpp"
#include "platform/gfx/gl_image_frame.hpp"
#include "platform/gfx/graphics.hpp"
#include "platform/gfx/pixmap.hpp"
#include "platform/gfx/window.hpp"

#include <GL/gl.h>

#include <algorithm>
#include <cmath>
#include <numbers>

namespace platform {
namespace {

struct Point {
    float x, y;
};

// Applies the 2x2 matrix by rows and then adds the translation, which is itself neither rotated
// nor scaled. With m = {0, -1, 1, 0}, the point (10, 0) and translation (100, 50), the result is
// (100, 60).
Point mapPoint(const float* m, float x, float y, float tx, float ty) {
    return {x * m[0] + y * m[1] + tx, x * m[2] + y * m[3] + ty};
}

} // namespace

bool GLDriver2D::hasContext() const { return m_graphics && m_graphics->window; }

std::vector<DisplayMode> GLDriver2D::GraphicsModes() { return displayModes(); }

std::shared_ptr<Graphics> GLDriver2D::AttachGraphics(void* widget, int flags) {
    auto window = Window::attach(widget, flags);
    if (!window) return nullptr;
    auto graphics = std::make_shared<Graphics>();
    // The size comes from the window and has to be read before the pointer is moved into the
    // graphics object below.
    graphics->width = window->width();
    graphics->height = window->height();
    graphics->window = std::move(window);
    graphics->driver = this;
    graphics->flags = flags;
    return graphics;
}

std::shared_ptr<Graphics> GLDriver2D::CreateGraphics(int width, int height, int depth, int hz, int flags) {
    auto window = Window::open(width, height, depth, hz, flags);
    if (!window) return nullptr;
    auto graphics = std::make_shared<Graphics>();
    // The size is what the window reports, which may differ from the one requested; depth and hz
    // are recorded as requested.
    graphics->width = window->width();
    graphics->height = window->height();
    graphics->depth = depth;
    graphics->hz = hz;
    graphics->flags = flags;
    graphics->window = std::move(window);
    graphics->driver = this;
    return graphics;
}

void GLDriver2D::SetGraphics(const std::shared_ptr<Graphics>& graphics) {
    // Graphics without a window count as no window at all, so both cases compare as null against
    // m_window.
    const void* window = graphics && graphics->window ? graphics->window.get() : nullptr;
    // Forgotten while the old context is still current: it may hold a running query.
    if (window != m_window) m_reuse.reset();
    m_graphics = graphics;
    if (window != m_window) {
        m_window = window;
        // The number only goes up, also when the window goes away, so image frames made under an
        // earlier number fail their context check and neither draw nor delete a texture name in
        // the wrong context.
        ++m_contextId;
    }
    // Without a window the recorded resolution and viewport keep their old values; the next window
    // overwrites them.
    if (!hasContext()) return;
    // The context must be current before applyState, since OpenGL calls act on whichever context
    // is current.
    m_graphics->window->makeCurrent();
    m_resWidth = static_cast<float>(m_graphics->width);
    m_resHeight = static_cast<float>(m_graphics->height);
    // Resolution and viewport start afresh at the full window, while blend mode, colour and line
    // width carry over from the records.
    m_view[0] = m_view[1] = 0;
    m_view[2] = m_graphics->width;
    m_view[3] = m_graphics->height;
    applyState();
}

// Puts every part of the OpenGL state this driver relies on back to its recorded values.
void GLDriver2D::applyState() {
    // Alignment 1 together with the zero row lengths and skips below makes OpenGL treat pixel rows
    // as tightly packed, which the uploads, DrawPixmap and GrabPixmap count on.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    for (GLenum name : {GL_UNPACK_ROW_LENGTH, GL_UNPACK_SKIP_ROWS, GL_UNPACK_SKIP_PIXELS, GL_PACK_ROW_LENGTH,
                        GL_PACK_SKIP_ROWS, GL_PACK_SKIP_PIXELS})
        glPixelStorei(name, 0);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glDisable(GL_LIGHTING);
    glDisable(GL_TEXTURE_2D);
    for (GLenum capability : {GL_FOG, GL_TEXTURE_GEN_S, GL_TEXTURE_GEN_T, GL_TEXTURE_GEN_R})
        glDisable(capability);
    glPolygonMode(GL_FRONT_AND_BACK, GL_FILL);
    // Textures on the first unit, with nothing bound until a frame binds its own.
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, 0);
    // Modulation multiplies each texel by the current colour, which is how SetColor and SetAlpha
    // tint and fade images.
    glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_MODULATE);
    // The texture matrix is reset before SetResolution because that call leaves the modelview
    // matrix selected, the mode the rest of the driver expects.
    glMatrixMode(GL_TEXTURE);
    glLoadIdentity();
    SetResolution(m_resWidth, m_resHeight);
    SetViewport(m_view[0], m_view[1], m_view[2], m_view[3]);
    SetBlend(m_blend);
    SetLineWidth(m_lineWidth);
    applyColor();
}

void GLDriver2D::Flip(int sync) {
    if (!hasContext()) return;
    // Keeping the frame is only an attempt: if the window can't present that way, an ordinary swap
    // with interval 0 takes its place and m_reuse learns that the back buffer was not kept.
    const bool kept = sync == FLIP_KEEPFRAME && m_graphics->window->presentKeepingBackBuffer();
    if (!kept) m_graphics->window->swap(sync == FLIP_KEEPFRAME ? 0 : sync);
    m_reuse.presented(kept);
}

std::shared_ptr<ImageFrame> GLDriver2D::CreateFrameFromPixmap(const Pixmap& pixmap, int flags) {
    if (!hasContext() || pixmap.empty()) return nullptr;
    return GLImageFrame::create(*this, pixmap, flags);
}

void GLDriver2D::SetBlend(int mode) {
    // Recorded before the context check, so a mode chosen without a window takes effect when
    // applyState runs.
    m_blend = mode;
    if (!hasContext()) return;
    switch (mode) {
    // Masking draws a pixel fully or not at all. The tested alpha already includes the drawing
    // alpha, so at 0.4 even an opaque texel yields 0.4, below the 0.5 limit, and is dropped.
    case 1:
        glDisable(GL_BLEND);
        glEnable(GL_ALPHA_TEST);
        glAlphaFunc(GL_GEQUAL, 0.5f);
        break;
    case 3:
        glEnable(GL_BLEND);
        glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
        glDisable(GL_ALPHA_TEST);
        break;
    // Adds the source, scaled by its alpha, to what is already there, so drawing can only
    // brighten.
    case 4:
        glEnable(GL_BLEND);
        glBlendFunc(GL_SRC_ALPHA, GL_ONE);
        glDisable(GL_ALPHA_TEST);
        break;
    // Multiplies source and destination: white leaves the picture unchanged and black turns it
    // black. Source alpha plays no part in the colour.
    case 5:
        glEnable(GL_BLEND);
        glBlendFunc(GL_DST_COLOR, GL_ZERO);
        glDisable(GL_ALPHA_TEST);
        break;
    default: // 2 and every unknown code: solid
        glDisable(GL_BLEND);
        glDisable(GL_ALPHA_TEST);
        break;
    }
}

bool GLDriver2D::opaqueDrawsReplace() const {
    // Tests the rounded byte that applyColor sends instead of the float: alpha 0.999 gives 254.7,
    // rounds to 255 and counts as opaque, while 0.99 gives 252 and does not.
    return (m_blend == 1 || m_blend == 3) && std::lround(std::clamp(m_alpha, 0.0f, 1.0f) * 255.0f) == 255;
}

// Leaves m_blend alone, because restoreBlend resends the mode from it.
void GLDriver2D::suspendBlend() {
    if (!hasContext()) return;
    glDisable(GL_BLEND);
    glDisable(GL_ALPHA_TEST);
}

// Scales to window pixels, takes the smallest box around the points, then rounds outwards. At
// resolution 640x480 in a 1280x960 window, (10, 20) and (30, 40) become 20..60 by 40..80, and
// margin 1 gives {19, 39, 61, 81}. Fewer than two values give an empty result, and an unpaired
// last value is ignored.
PixelRect GLDriver2D::pixelBounds(std::initializer_list<float> xy, float margin) const {
    if (!hasContext() || xy.size() < 2) return {};
    const float sx = m_resWidth > 0 ? static_cast<float>(m_graphics->width) / m_resWidth : 1.0f;
    const float sy = m_resHeight > 0 ? static_cast<float>(m_graphics->height) / m_resHeight : 1.0f;
    float left = 0, top = 0, right = 0, bottom = 0;
    bool first = true;
    for (auto it = xy.begin(); it + 1 < xy.end(); it += 2) {
        const float x = it[0] * sx, y = it[1] * sy;
        left = first ? x : std::min(left, x);
        right = first ? x : std::max(right, x);
        top = first ? y : std::min(top, y);
        bottom = first ? y : std::max(bottom, y);
        first = false;
    }
    // Far outside the window is as good as the window's edge (and stays within int).
    const auto toPixel = [](float v) { return static_cast<int>(std::clamp(v, -1.0e6f, 1.0e6f)); };
    return {toPixel(std::floor(left - margin)), toPixel(std::floor(top - margin)),
            toPixel(std::ceil(right + margin)), toPixel(std::ceil(bottom + margin))};
}

bool GLDriver2D::coversWindow(float left, float top, float right, float bottom) const {
    if (!hasContext() || m_resWidth <= 0 || m_resHeight <= 0) return false;
    const int gw = m_graphics->width, gh = m_graphics->height;
    const auto size = windowSize();
    const bool unclipped =
        m_view[0] <= 0 && m_view[1] <= 0 && m_view[0] + m_view[2] >= gw && m_view[1] + m_view[3] >= gh;
    const float sx = static_cast<float>(gw) / m_resWidth, sy = static_cast<float>(gh) / m_resHeight;
    // The live window size must still equal the recorded one; after a resize the recorded size no
    // longer describes every pixel, so the answer is false.
    return unclipped && size[0] == gw && size[1] == gh && left * sx <= 0 && top * sy <= 0 &&
           right * sx >= gw && bottom * sy >= gh;
}

std::array<int, 2> GLDriver2D::windowSize() const {
    if (!hasContext()) return {0, 0};
    return {m_graphics->window->width(), m_graphics->window->height()};
}

// Clamps and rounds exactly as applyColor does, so a backdrop key built from these values changes
// precisely when the colour sent to OpenGL changes.
std::array<int, 4> GLDriver2D::colourBytes() const {
    return {std::clamp(m_red, 0, 255), std::clamp(m_green, 0, 255), std::clamp(m_blue, 0, 255),
            static_cast<int>(std::lround(std::clamp(m_alpha, 0.0f, 1.0f) * 255.0f))};
}

// Does not touch m_view, which is what lets restoreClip bring the viewport back. In a window 600
// high, {10, 20, 110, 70} becomes a scissor box at (10, 530) of 100 by 50, so right and bottom are
// exclusive. An inverted rectangle clips everything away.
void GLDriver2D::clipTo(const PixelRect& rect) {
    if (!hasContext()) return;
    glEnable(GL_SCISSOR_TEST);
    // OpenGL counts rows from the bottom of the window.
    glScissor(rect.left, m_graphics->height - rect.bottom, std::max(rect.right - rect.left, 0),
              std::max(rect.bottom - rect.top, 0));
}

bool GLDriver2D::coversWholePixels(float x0, float y0, float x1, float y1, float width, float height) const {
    if (!hasContext() || m_resWidth <= 0 || m_resHeight <= 0) return false;
    // The tolerance is far below what rasterisers resolve (a 256th of a pixel), and far above
    // the rounding of the window mapping.
    constexpr float kTolerance = 1.0f / 1024.0f;
    const auto near = [](float a, float b) { return std::fabs(a - b) < kTolerance; };
    const float sx = static_cast<float>(m_graphics->width) / m_resWidth;
    const float sy = static_cast<float>(m_graphics->height) / m_resHeight;
    const float wx0 = x0 * sx, wy0 = y0 * sy, wx1 = x1 * sx, wy1 = y1 * sy;
    // A whole starting corner plus an exact span means each texel centre falls on a pixel centre.
    // At scale 2, a quad from (10, 10) to (42, 42) starts at pixel 20 and spans 64, so it passes
    // for a 64x64 source and fails for a 32x32 one.
    return near(wx0, std::round(wx0)) && near(wy0, std::round(wy0)) && near(wx1 - wx0, width) &&
           near(wy1 - wy0, height);
}

void GLDriver2D::applyColor() {
    if (!hasContext()) return;
    const float a = std::clamp(m_alpha, 0.0f, 1.0f);
    // Out-of-range values are clamped here, not in the setters, because a cast to a byte would
    // wrap: 256 would turn into 0. Alpha 0.5 gives 127.5 and rounds to 128.
    glColor4ub(static_cast<GLubyte>(std::clamp(m_red, 0, 255)), static_cast<GLubyte>(std::clamp(m_green, 0, 255)),
               static_cast<GLubyte>(std::clamp(m_blue, 0, 255)), static_cast<GLubyte>(std::lround(a * 255.0f)));
}

void GLDriver2D::SetAlpha(float alpha) {
    m_alpha = alpha;
    applyColor();
}

void GLDriver2D::SetColor(int red, int green, int blue) {
    m_red = red;
    m_green = green;
    m_blue = blue;
    applyColor();
}

void GLDriver2D::SetClsColor(int red, int green, int blue) {
    m_clsRed = red;
    m_clsGreen = green;
    m_clsBlue = blue;
}

// The rectangle is in window pixels, not resolution units, and it clips without moving the origin
// or scaling.
void GLDriver2D::SetViewport(int x, int y, int width, int height) {
    m_view[0] = x;
    m_view[1] = y;
    m_view[2] = width;
    m_view[3] = height;
    if (!hasContext()) return;
    const int gw = m_graphics->width, gh = m_graphics->height;
    // A viewport holding the whole window needs no scissor test; coversWindow applies the same
    // condition to the recorded values.
    if (x <= 0 && y <= 0 && x + width >= gw && y + height >= gh) {
        glDisable(GL_SCISSOR_TEST);
    } else {
        glEnable(GL_SCISSOR_TEST);
        // OpenGL counts rows from the bottom of the window.
        glScissor(x, gh - y - std::max(height, 0), std::max(width, 0), std::max(height, 0));
    }
}

// Sends nothing to OpenGL: later draws read the matrix, and vertices already issued are
// unaffected.
void GLDriver2D::SetTransform(float ix, float iy, float jx, float jy) {
    m_matrix[0] = ix;
    m_matrix[1] = iy;
    m_matrix[2] = jx;
    m_matrix[3] = jy;
}

void GLDriver2D::SetLineWidth(float width) {
    m_lineWidth = width;
    if (!hasContext()) return;
    // OpenGL refuses widths of zero or less, so 1 is the floor for both lines and points;
    // m_lineWidth keeps the value as given.
    glLineWidth(std::max(width, 1.0f));
    glPointSize(std::max(width, 1.0f));
}

void GLDriver2D::Cls() {
    if (!hasContext()) return;
    // The clear is reported as an unknown extent, not as a rectangle. It obeys the scissor test,
    // so with a smaller viewport only that area is cleared.
    m_reuse.drewUnknown();
    glClearColor(m_clsRed / 255.0f, m_clsGreen / 255.0f, m_clsBlue / 255.0f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
}

// Points and lines are shifted by half a unit so that whole coordinates hit pixel centres.
void GLDriver2D::Plot(float x, float y) {
    if (!hasContext()) return;
    // The current matrix is not applied to plotted points. The margin includes the line width
    // because SetLineWidth also sets the point size.
    m_reuse.drew(pixelBounds({x, y}, 1.0f + m_lineWidth));
    glDisable(GL_TEXTURE_2D);
    glBegin(GL_POINTS);
    glVertex2f(x + 0.5f, y + 0.5f);
    glEnd();
}

void GLDriver2D::DrawLine(float x0, float y0, float x1, float y1, float tx, float ty) {
    if (!hasContext()) return;
    // The half unit goes into the translation, after the matrix, so scaling or rotation can't
    // change it.
    const Point a = mapPoint(m_matrix, x0, y0, tx + 0.5f, ty + 0.5f);
    const Point b = mapPoint(m_matrix, x1, y1, tx + 0.5f, ty + 0.5f);
    m_reuse.drew(pixelBounds({a.x, a.y, b.x, b.y}, 1.0f + m_lineWidth));
    glDisable(GL_TEXTURE_2D);
    glBegin(GL_LINES);
    glVertex2f(a.x, a.y);
    glVertex2f(b.x, b.y);
    glEnd();
    // A line leaves out its last pixel; the point puts it in.
    glBegin(GL_POINTS);
    glVertex2f(b.x, b.y);
    glEnd();
}

void GLDriver2D::DrawRect(float x0, float y0, float x1, float y1, float tx, float ty) {
    if (!hasContext()) return;
    {
        // All four corners are needed for the bounds, since under rotation or shear any of them
        // can be the outermost.
        const Point a = mapPoint(m_matrix, x0, y0, tx, ty), b = mapPoint(m_matrix, x1, y0, tx, ty);
        const Point c = mapPoint(m_matrix, x1, y1, tx, ty), d = mapPoint(m_matrix, x0, y1, tx, ty);
        m_reuse.drew(pixelBounds({a.x, a.y, b.x, b.y, c.x, c.y, d.x, d.y}));
    }
    glDisable(GL_TEXTURE_2D);
    glBegin(GL_QUADS);
    for (const auto& [x, y] : {Point{x0, y0}, Point{x1, y0}, Point{x1, y1}, Point{x0, y1}}) {
        const Point p = mapPoint(m_matrix, x, y, tx, ty);
        glVertex2f(p.x, p.y);
    }
    glEnd();
}

void GLDriver2D::DrawOval(float x0, float y0, float x1, float y1, float tx, float ty) {
    if (!hasContext()) return;
    const float cx = (x0 + x1) * 0.5f, cy = (y0 + y1) * 0.5f;
    const float rx = (x1 - x0) * 0.5f, ry = (y1 - y0) * 0.5f;
    // Enough segments for a smooth outline at the size it appears on screen.
    const float scale = std::sqrt(std::fabs(m_matrix[0] * m_matrix[3] - m_matrix[1] * m_matrix[2]));
    // The root of the determinant is the average linear scale of the matrix. Radii 100 and 50 at
    // scale 2 give 300 segments; tiny ovals still get 12 and huge ones stop at 360.
    const int segments = std::clamp(static_cast<int>((std::fabs(rx) + std::fabs(ry)) * scale), 12, 360);
    {
        // The oval lies inside its box, whatever the matrix makes of the box.
        const Point a = mapPoint(m_matrix, x0, y0, tx, ty), b = mapPoint(m_matrix, x1, y0, tx, ty);
        const Point c = mapPoint(m_matrix, x1, y1, tx, ty), d = mapPoint(m_matrix, x0, y1, tx, ty);
        m_reuse.drew(pixelBounds({a.x, a.y, b.x, b.y, c.x, c.y, d.x, d.y}));
    }
    glDisable(GL_TEXTURE_2D);
    glBegin(GL_TRIANGLE_FAN);
    const Point centre = mapPoint(m_matrix, cx, cy, tx, ty);
    glVertex2f(centre.x, centre.y);
    // The loop includes i == segments, which repeats the first rim point and closes the fan.
    for (int i = 0; i <= segments; ++i) {
        const double a = 2.0 * std::numbers::pi * i / segments;
        const Point p = mapPoint(m_matrix, cx + rx * static_cast<float>(std::cos(a)),
                                 cy + ry * static_cast<float>(std::sin(a)), tx, ty);
        glVertex2f(p.x, p.y);
    }
    glEnd();
}

// Needs at least three points, or six values, and ignores an unpaired last value. The handle is
// added before the matrix, so it turns and scales with the shape. OpenGL fills GL_POLYGON
// correctly only for convex outlines.
void GLDriver2D::DrawPoly(std::span<const float> xy, float handleX, float handleY, float tx, float ty) {
    if (!hasContext() || xy.size() < 6) return;
    for (std::size_t i = 0; i + 1 < xy.size(); i += 2) {
        const Point p = mapPoint(m_matrix, xy[i] + handleX, xy[i + 1] + handleY, tx, ty);
        m_reuse.drew(pixelBounds({p.x, p.y}));
    }
    glDisable(GL_TEXTURE_2D);
    glBegin(GL_POLYGON);
    for (std::size_t i = 0; i + 1 < xy.size(); i += 2) {
        const Point p = mapPoint(m_matrix, xy[i] + handleX, xy[i + 1] + handleY, tx, ty);
        glVertex2f(p.x, p.y);
    }
    glEnd();
}

void GLDriver2D::DrawPixmap(const Pixmap& pixmap, float x, float y) {
    if (!hasContext() || pixmap.empty()) return;
    const int gw = m_graphics->width, gh = m_graphics->height;
    // Only the position follows the resolution; the pixmap keeps its own size in window pixels.
    // The matrix and drawing colour don't affect it either, but blending, the alpha test and the
    // scissor still do.
    const int px = static_cast<int>(m_resWidth > 0 ? x * gw / m_resWidth : x);
    const int py = static_cast<int>(m_resHeight > 0 ? y * gh / m_resHeight : y);
    m_reuse.drew({px - 1, py - 1, px + pixmap.width() + 1, py + pixmap.height() + 1});
    glDisable(GL_TEXTURE_2D);
    glMatrixMode(GL_PROJECTION);
    glPushMatrix();
    glLoadIdentity();
    // A projection of one unit per pixel, with y upwards, lets the bitmap offset below be given in
    // window pixels.
    glOrtho(0, gw, 0, gh, -1, 1);
    glMatrixMode(GL_MODELVIEW);
    glPushMatrix();
    glLoadIdentity();
    // The raster position must start inside the window; an empty bitmap then moves it anywhere.
    glRasterPos2i(0, 0);
    glBitmap(0, 0, 0, 0, static_cast<float>(px), static_cast<float>(gh - py), nullptr);
    // A negative vertical zoom draws rows downwards from the raster position, so the pixmap's
    // first row ends up on top. With a window 600 high and py = 100, drawing starts at height 500
    // and goes down.
    glPixelZoom(1.0f, -1.0f);
    glDrawPixels(pixmap.width(), pixmap.height(), GL_RGBA, GL_UNSIGNED_BYTE, pixmap.pixels());
    glPixelZoom(1.0f, 1.0f);
    glPopMatrix();
    glMatrixMode(GL_PROJECTION);
    glPopMatrix();
    // Both matrices are back, and modelview is selected again as SetResolution left it.
    glMatrixMode(GL_MODELVIEW);
}

Pixmap GLDriver2D::GrabPixmap(int x, int y, int width, int height) {
    if (!hasContext() || width <= 0 || height <= 0) return Pixmap();
    const int gw = m_graphics->width, gh = m_graphics->height;
    // Only the part inside the window is read. For x = -10 and width = 50, columns 0 to 39 are
    // read and land 10 pixels into the result, which keeps the requested size; the remainder stays
    // as the Pixmap constructor made it.
    const int x0 = std::max(x, 0), y0 = std::max(y, 0);
    const int x1 = std::min(x + width, gw), y1 = std::min(y + height, gh);
    Pixmap out(width, height);
    if (x0 >= x1 || y0 >= y1) return out;
    Pixmap rows(x1 - x0, y1 - y0);
    glFinish();
    // Graphics created with the back buffer flag are read before presentation, from the buffer
    // being drawn; others are read from the visible one.
    glReadBuffer((m_graphics->flags & GRAPHICS_BACKBUFFER) ? GL_BACK : GL_FRONT);
    glReadPixels(x0, gh - y1, rows.width(), rows.height(), GL_RGBA, GL_UNSIGNED_BYTE, rows.pixels());
    // OpenGL hands the rows bottom first.
    for (int r = 0; r < rows.height(); ++r) {
        // Source rows are taken from the last to the first to turn the picture upright, and the
        // offsets of the clipped area are added to the destination.
        std::copy_n(rows.pixels() + (rows.height() - 1 - r) * rows.pitch(), rows.pitch(),
                    out.pixels() + (y0 - y + r) * out.pitch() + (x0 - x) * 4);
    }
    return out;
}

void GLDriver2D::SetResolution(float width, float height) {
    m_resWidth = width;
    m_resHeight = height;
    if (!hasContext()) return;
    glViewport(0, 0, m_graphics->width, m_graphics->height);
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    // Passing height as the bottom and 0 as the top makes y grow downwards from the upper left
    // corner, whatever the window's real size.
    glOrtho(0, width, height, 0, -1, 1);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
}

void GLDriver2D::reestablishState() {
    if (hasContext()) applyState();
}

void reestablishDrawingState() {
    // The driver's records go first so that the drawing layer's state, sent afterwards, has the
    // last word.
    glDriver2D()->reestablishState();
    resendDrawingState();
}

GLDriver2D* glDriver2D() {
    // Built on the first call and alive until the program exits; callers share the pointer and
    // must not delete it.
    static GLDriver2D driver;
    return &driver;
}

} // namespace platform
