/*
 * Converts between straight RGBA values and cairo's premultiplied ARGB32 surfaces, in both
 * directions. Painting multiplies the channels by alpha before cairo sees them, and reading back
 * divides it out again. Both sides treat a pixel as one native 32-bit word with alpha in the top
 * byte, and step rows by cairo's stride, which may exceed width * 4.
 */
#include "pixels.hpp"

#include <algorithm>
#include <cmath>

namespace assetgen {

Pixels Pixels::fromSurface(cairo_surface_t* surface) {
    cairo_surface_flush(surface);
    Pixels out;
    out.width = cairo_image_surface_get_width(surface);
    out.height = cairo_image_surface_get_height(surface);
    const int stride = cairo_image_surface_get_stride(surface);
    const unsigned char* data = cairo_image_surface_get_data(surface);
    out.rgba.resize(static_cast<std::size_t>(out.width) * out.height * 4);
    for (int y = 0; y < out.height; ++y) {
        const auto* row = reinterpret_cast<const std::uint32_t*>(data + static_cast<std::size_t>(y) * stride);
        for (int x = 0; x < out.width; ++x) {
            const std::uint32_t p = row[x];
            const unsigned a = p >> 24;
            unsigned r = (p >> 16) & 0xFF, g = (p >> 8) & 0xFF, b = p & 0xFF;
            if (a == 0) {
                r = g = b = 0;
            } else if (a < 255) {
                // Adding a / 2 rounds to nearest: with a = 128 and r = 64 this is 16384 / 128 =
                // 128. The cap only matters when a channel exceeds its alpha.
                r = std::min(255u, (r * 255 + a / 2) / a);
                g = std::min(255u, (g * 255 + a / 2) / a);
                b = std::min(255u, (b * 255 + a / 2) / a);
            }
            std::uint8_t* o = &out.rgba[(static_cast<std::size_t>(y) * out.width + x) * 4];
            o[0] = static_cast<std::uint8_t>(r);
            o[1] = static_cast<std::uint8_t>(g);
            o[2] = static_cast<std::uint8_t>(b);
            o[3] = static_cast<std::uint8_t>(a);
        }
    }
    return out;
}

void paintField(cairo_t* cr, int w, int h, const std::function<Rgba(double x, double y)>& shade) {
    if (w <= 0 || h <= 0) return;
    cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, w, h);
    const int stride = cairo_image_surface_get_stride(s);
    unsigned char* data = cairo_image_surface_get_data(s);
    auto byte = [](double v) { return static_cast<std::uint32_t>(std::lround(std::clamp(v, 0.0, 1.0) * 255.0)); };
    for (int y = 0; y < h; ++y) {
        auto* row = reinterpret_cast<std::uint32_t*>(data + static_cast<std::size_t>(y) * stride);
        for (int x = 0; x < w; ++x) {
            const Rgba c = shade(x + 0.5, y + 0.5);
            const double a = std::clamp(c.a, 0.0, 1.0);
            row[x] = (byte(a) << 24) | (byte(c.r * a) << 16) | (byte(c.g * a) << 8) | byte(c.b * a);
        }
    }
    // Cairo must be told that the pixels were written directly before the surface is used as a
    // source.
    cairo_surface_mark_dirty(s);
    cairo_set_source_surface(cr, s, 0, 0);
    cairo_paint(cr);
    // The context holds its own reference to the source, so this only drops ours.
    cairo_surface_destroy(s);
}

} // namespace assetgen
