/*
 * Draws an image frame mirrored by handing the platform's quad call swapped destination corners
 * while the source rectangle stays the full image. The public functions differ only in which edges
 * they exchange, and all of them go through one local helper. Nothing is kept between calls.
 */
#include "shell/draw/flipped_image.hpp"

#include "platform/gfx/draw2d.hpp"
#include "platform/gfx/image.hpp"

namespace {

// The whole frame onto the quad (x0, y0)-(x1, y1); drawImageQuad adds the drawing origin.
void drawQuad(platform::Image& image, int frame, float x0, float y0, float x1, float y1, float x, float y) {
    const float w = static_cast<float>(image.width());
    const float h = static_cast<float>(image.height());
    platform::drawImageQuad(image, frame, x0, y0, x1, y1, x, y, 0.0f, 0.0f, w, h);
}

} // namespace

void drawImageFlipH(platform::Image& image, float x, float y, int frame) {
    const float w = static_cast<float>(image.width()), h = static_cast<float>(image.height());
    const float hx = image.handleX(), hy = image.handleY();
    // With width 32 and handleX 8 the frame's left edge lands at 24 and its right edge at -8.
    drawQuad(image, frame, w - hx, -hy, -hx, h - hy, x, y);
}

void drawImageFlipV(platform::Image& image, float x, float y, int frame) {
    const float w = static_cast<float>(image.width()), h = static_cast<float>(image.height());
    const float hx = image.handleX(), hy = image.handleY();
    drawQuad(image, frame, -hx, h - hy, w - hx, -hy, x, y);
}

void drawImageFlipHV(platform::Image& image, float x, float y, int frame) {
    const float w = static_cast<float>(image.width()), h = static_cast<float>(image.height());
    const float hx = image.handleX(), hy = image.handleY();
    drawQuad(image, frame, w - hx, h - hy, -hx, -hy, x, y);
}
