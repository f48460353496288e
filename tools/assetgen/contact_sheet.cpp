/*
 * Draws every frame of every entry, enlarged or reduced, onto one sheet of fixed width and returns
 * its pixels. The layout function runs twice with the same arguments: the first run only yields
 * the height needed to create the surface, the second calls back to draw. Both must place things
 * alike, or the drawing would not fit the measured sheet.
 */
#include "contact_sheet.hpp"

#include <algorithm>
#include <cmath>
#include <string>

namespace assetgen {
namespace {

constexpr int kSheetWidth = 2400;
constexpr int kGap = 6;
constexpr int kLabelHeight = 18;

// Chosen by the longer side: 32 pixels become 96, while 512 are halved to 256, all before zoom.
double scaleFor(const SheetEntry& e, double zoom) {
    const int m = std::max(e.frameW, e.frameH);
    if (m <= 40) return 3.0 * zoom;
    if (m <= 96) return 2.0 * zoom;
    if (m <= 256) return 1.0 * zoom;
    return 256.0 / m * zoom;
}

cairo_surface_t* surfaceOf(const Pixels& p) {
    cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, p.width, p.height);
    const int stride = cairo_image_surface_get_stride(s);
    unsigned char* data = cairo_image_surface_get_data(s);
    for (int y = 0; y < p.height; ++y) {
        auto* row = reinterpret_cast<std::uint32_t*>(data + static_cast<std::size_t>(y) * stride);
        for (int x = 0; x < p.width; ++x) {
            const std::uint8_t* c = &p.rgba[(static_cast<std::size_t>(y) * p.width + x) * 4];
            const unsigned a = c[3];
            // Cairo's ARGB32 wants colours already multiplied by alpha: a channel of 200 at alpha
            // 128 is stored as 100.
            row[x] = (a << 24) | ((c[0] * a / 255) << 16) | ((c[1] * a / 255) << 8) | (c[2] * a / 255);
        }
    }
    // Cairo must be told that the pixels were written behind its back.
    cairo_surface_mark_dirty(s);
    return s;
}

struct Placement {
    double x, y, scale;
};

// Walks the layout once to measure and once to draw. Entries flow left to right as blocks
// (label above, frames below); a block wider than the sheet wraps its frames.
template <typename Fn> int layout(const std::vector<SheetEntry>& entries, double zoom, Fn&& place) {
    int rowY = kGap, rowH = 0, x0 = kGap;
    for (const auto& e : entries) {
        const double s = scaleFor(e, zoom);
        const int cw = static_cast<int>(std::ceil(e.frameW * s)), ch = static_cast<int>(std::ceil(e.frameH * s));
        // At least one column, even for a frame wider than the sheet. A frame 128 wide on the
        // sheet fits (2400 - 12) / 134 = 17 times.
        const int perRow = std::max(1, (kSheetWidth - 2 * kGap) / (cw + kGap));
        const int cols = std::min(e.frames, perRow);
        // Rounds up: 20 frames in 17 columns need 2 rows.
        const int rows = (e.frames + cols - 1) / cols;
        const int labelW = static_cast<int>(e.label.size()) * 9 + 130;
        const int blockW = std::max(cols * (cw + kGap), labelW) + 2 * kGap;
        // The extra 10 under each frame leaves room for its number.
        const int blockH = kLabelHeight + rows * (ch + kGap + 10) + kGap;
        // The second test keeps a block that is too wide for any row from leaving an empty row
        // behind.
        if (x0 + blockW > kSheetWidth && x0 > kGap) {
            rowY += rowH;
            rowH = 0;
            x0 = kGap;
        }
        // Frame -1 asks for the label.
        place(e, -1, Placement{double(x0), double(rowY), s});
        for (int i = 0; i < e.frames; ++i) {
            place(e, i, Placement{double(x0 + (i % cols) * (cw + kGap)),
                                  double(rowY + kLabelHeight + (i / cols) * (ch + kGap + 10)), s});
        }
        x0 += blockW;
        rowH = std::max(rowH, blockH);
    }
    return rowY + rowH + kGap;
}

} // namespace

Pixels makeContactSheet(const std::vector<SheetEntry>& entries, double zoom) {
    const int height = layout(entries, zoom, [](const SheetEntry&, int, Placement) {});
    cairo_surface_t* sheet = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, kSheetWidth, height);
    cairo_t* cr = cairo_create(sheet);
    cairo_set_source_rgb(cr, 0.16, 0.17, 0.2);
    cairo_paint(cr);
    cairo_select_font_face(cr, "DejaVu Sans", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_BOLD);
    std::vector<cairo_surface_t*> surfaces;
    // One surface per entry in the same order, so an entry's index finds its surface.
    for (const auto& e : entries) surfaces.push_back(surfaceOf(e.pixels));
    std::size_t index = 0;
    const SheetEntry* current = nullptr;
    layout(entries, zoom, [&](const SheetEntry& e, int frame, Placement p) {
        if (&e != current) {
            current = &e;
            // Works because layout hands out references into this same vector.
            index = static_cast<std::size_t>(&e - entries.data());
        }
        if (frame < 0) {
            const std::string text = e.label + "  " + std::to_string(e.frameW) + "x" + std::to_string(e.frameH) +
                                     "  " + std::to_string(e.frames) + (e.frames == 1 ? " frame" : " frames");
            cairo_set_source_rgb(cr, 0.95, 0.95, 0.85);
            cairo_set_font_size(cr, 13);
            cairo_move_to(cr, p.x, p.y + 13);
            cairo_show_text(cr, text.c_str());
            return;
        }
        const double w = e.frameW * p.scale, h = e.frameH * p.scale;
        // Squares of 8 pixels make transparency visible; those at the right and bottom edges are
        // cut to the frame.
        for (int cy = 0; cy * 8 < h; ++cy) {
            for (int cx = 0; cx * 8 < w; ++cx) {
                const double v = ((cx + cy) % 2) ? 0.62 : 0.72;
                cairo_set_source_rgb(cr, v, v, v);
                cairo_rectangle(cr, p.x + cx * 8, p.y + cy * 8, std::min(8.0, w - cx * 8), std::min(8.0, h - cy * 8));
                cairo_fill(cr);
            }
        }
        // The whole image is painted below, so the clip is what limits it to one frame. The
        // restore drops clip and scale before the number is written.
        cairo_save(cr);
        cairo_rectangle(cr, p.x, p.y, w, h);
        cairo_clip(cr);
        cairo_translate(cr, p.x, p.y);
        cairo_scale(cr, p.scale, p.scale);
        const int col = frame % e.columns, row = frame / e.columns;
        // Offsets are in image pixels, as the scale is already set. With 4 columns, frame 5 is
        // column 1 of row 1.
        cairo_set_source_surface(cr, surfaces[index], -col * e.frameW, -row * e.frameH);
        // The filter belongs to the source pattern, so it has to follow the call that sets the
        // source.
        cairo_pattern_set_filter(cairo_get_source(cr), p.scale >= 1 ? CAIRO_FILTER_NEAREST : CAIRO_FILTER_GOOD);
        cairo_paint(cr);
        cairo_restore(cr);
        cairo_set_source_rgb(cr, 0.7, 0.85, 1.0);
        cairo_set_font_size(cr, 9);
        cairo_move_to(cr, p.x, p.y + h + 9);
        cairo_show_text(cr, std::to_string(frame).c_str());
    });
    for (auto* s : surfaces) cairo_surface_destroy(s);
    cairo_destroy(cr);
    Pixels out = Pixels::fromSurface(sheet);
    cairo_surface_destroy(sheet);
    return out;
}

} // namespace assetgen
