#pragma once
// A plain RGBA picture in memory (straight, not premultiplied alpha), as written to PNG.

#include <cairo.h>

#include <cstdint>
#include <functional>
#include <vector>

namespace assetgen {

/// A straight-alpha RGBA colour with channels in 0..1.
struct Rgba {
    double r = 0, g = 0, b = 0, a = 0;
};

/// RGBA pixels, row by row, 4 bytes each.
struct Pixels {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> rgba;

    /// Copies a cairo ARGB32 surface, undoing its premultiplied alpha.
    static Pixels fromSurface(cairo_surface_t* surface);
};

/// Paints a w x h field computed pixel by pixel (pixel centres at x + 0.5, y + 0.5) over
/// the current target at the origin of the current transformation.
void paintField(cairo_t* cr, int w, int h, const std::function<Rgba(double x, double y)>& shade);

} // namespace assetgen
