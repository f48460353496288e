/*
 * Draws rectangles, polygons and ellipses with the platform's 2D layer and sets how an image's
 * texture wraps. Rectangles become four-corner polygons, and polygons go straight to the current
 * driver with origin and handle worked in by hand. Ellipses use the platform's own oval and line
 * calls instead. Errors go through one replaceable hook shared by the whole program.
 */
#include "shell/draw/drawing_utils.hpp"

#include "platform/gfx/draw2d.hpp"
#include "platform/gfx/driver2d.hpp"
#include "platform/gfx/image.hpp"
#include "platform/gfx/image_frame.hpp"
#include "platform/log.hpp"

#include <cmath>
#include <cstdlib>
#include <numbers>

namespace {

void logToPlatform(const std::string& textKey, const std::string& detail) {
    platform::logLine(platform::LogLevel::Error, textKey + "\n" + detail);
}

// Never null, because the setter swaps null for the default; callers can use it without a check.
DrawingErrorHook errorHook = logToPlatform;

} // namespace

void setDrawingErrorHook(DrawingErrorHook hook) { errorHook = hook ? hook : logToPlatform; }

void drawCornerRect(float x1, float y1, float x2, float y2, int filled, float offsetX, float offsetY, float handleX,
                    float handleY) {
    const float corners[] = {x1, y1, x2, y1, x2, y2, x1, y2};
    if (handleX == 0.0f && handleY == 0.0f) {
        drawPolygonAt(corners, filled, offsetX, offsetY);
        return;
    }
    float savedX = 0, savedY = 0;
    // The handle is global drawing state, so it is saved and put back for whatever is drawn next.
    platform::getHandle(savedX, savedY);
    platform::setHandle(handleX, handleY);
    drawPolygonAt(corners, filled, offsetX, offsetY);
    platform::setHandle(savedX, savedY);
}

void drawPolygonAt(std::span<const float> vertices, int filled, float x, float y) {
    platform::Driver2D* driver = platform::graphicsDriver();
    if (!driver) return;
    float ox = 0, oy = 0, hx = 0, hy = 0;
    platform::getOrigin(ox, oy);
    platform::getHandle(hx, hy);
    if (filled) {
        driver->DrawPoly(vertices, -hx, -hy, x + ox, y + oy);
        return;
    }
    const std::size_t count = vertices.size() / 2;
    if (count == 0) return;
    // Half a unit back: the driver shifts lines onto pixel centres.
    const float tx = x + ox - 0.5f, ty = y + oy - 0.5f;
    // Starting at the last vertex closes the outline without a special case: four vertices give
    // the edges 3-0, 0-1, 1-2 and 2-3.
    std::size_t previous = count - 1;
    for (std::size_t i = 0; i < count; ++i) {
        driver->DrawLine(vertices[previous * 2] - hx, vertices[previous * 2 + 1] - hy, vertices[i * 2] - hx,
                         vertices[i * 2 + 1] - hy, tx, ty);
        previous = i;
    }
}

void drawEllipse(float x, float y, float width, float height, int filled) {
    // The scale is not put back afterwards, so later drawing also runs at scale 1 until someone
    // sets another.
    platform::setScale(1, 1);
    if (filled) {
        platform::drawOval(x, y, width, height);
        return;
    }
    const float rx = width * 0.5f, ry = height * 0.5f;
    const float cx = x + rx, cy = y + ry;
    int segments = static_cast<int>(std::fabs(rx) + std::fabs(ry));
    if (segments < 12) segments = 12;
    // Clearing the two low bits leaves a multiple of 4, so the ring has a vertex at each of its
    // four extremes. A 30 by 20 box gives 15 + 10 = 25, then 24 segments.
    segments &= ~3;
    float px = cx + rx, py = cy;
    for (int i = 1; i <= segments; ++i) {
        const double a = i * 2.0 * std::numbers::pi / segments;
        // Screen y grows downward: the angle runs counter-clockwise on screen.
        const float nx = cx + rx * static_cast<float>(std::cos(a));
        const float ny = cy - ry * static_cast<float>(std::sin(a));
        platform::drawLine(px, py, nx, ny);
        px = nx;
        py = ny;
    }
}

void setTextureRepeat(platform::Image* image, int mode) {
    if (mode == 0 || !image) return;
    if (image->width() != nextPowerOfTwo(image->width()) || image->height() != nextPowerOfTwo(image->height())) {
        errorHook("assertPow2", "SetTextureRepeat");
    }
    using platform::TextureWrap;
    TextureWrap s = TextureWrap::Repeat, t = TextureWrap::Repeat;
    switch (mode) {
    case 1:
        break;
    case 2:
        t = TextureWrap::ClampToEdge;
        break;
    case 3:
        s = TextureWrap::ClampToEdge;
        break;
    default:
        // An unknown mode leaves the wrap as it was, though the size check above has already run.
        return;
    }
    // Frames take the wrap when their texture is made: nothing is uploaded before it is drawn.
    image->setWrap(s, t);
}

int nextPowerOfTwo(int n) {
    // 100 gives 128, and 64 stays 64. The cap stops the shift before it would overflow a 32-bit
    // int.
    int p = 1;
    while (p < n && p < (1 << 30)) p <<= 1;
    return p;
}
