/*
 * Lays out a spec's frames as a grid on one cairo surface, paints them in turn and returns the
 * result as straight-alpha pixels.
 */
#include "render.hpp"

namespace assetgen {

std::pair<int, int> imageSize(const ImageSpec& spec) {
    const int cols = columnsFor(spec);
    // Rounds up so that a partly filled last row still counts: 25 frames in 8 columns give 32 / 8
    // = 4 rows.
    const int rows = (spec.frames + cols - 1) / cols;
    return {cols * spec.frameW, rows * spec.frameH};
}

Pixels renderImage(const ImageSpec& spec) {
    const auto [w, h] = imageSize(spec);
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, w, h);
    cairo_t* cr = cairo_create(surface);
    const int cols = columnsFor(spec);
    for (int i = 0; i < spec.frames; ++i) {
        // The matching restore drops this frame's offset, clip and drawing settings before the
        // next one.
        cairo_save(cr);
        cairo_translate(cr, (i % cols) * spec.frameW, (i / cols) * spec.frameH);
        cairo_rectangle(cr, 0, 0, spec.frameW, spec.frameH);
        cairo_clip(cr);
        cairo_new_path(cr);
        FrameCtx ctx;
        ctx.index = i;
        ctx.count = spec.frames;
        ctx.w = spec.frameW;
        ctx.h = spec.frameH;
        if (spec.paint) spec.paint(cr, ctx);
        cairo_restore(cr);
    }
    cairo_destroy(cr);
    Pixels out = Pixels::fromSurface(surface);
    cairo_surface_destroy(surface);
    return out;
}

} // namespace assetgen
