/*
 * Paints the pictures of the game's user interface with cairo and writes the CEGUI imageset
 * descriptions that go with them. Each atlas is a table of cells, and that single table drives
 * both the painted PNG and the XML, so positions and sizes agree between the two. Larger panels
 * and backgrounds are separate painters that partly reuse embedded images by stem.
 * gameImageSpecs() wraps all of these as specs for the generator to render, and gameTextFiles()
 * returns the XML with its relative path.
 */
#include "gui_assets.hpp"

#include "draw.hpp"
#include "image_catalogue.hpp"
#include "paint.hpp"
#include "pixels.hpp"
#include "stroke_font.hpp"

#include <cmath>
#include <map>
#include <sstream>

namespace assetgen {
namespace {

const Rgb kInk = hex(0x26202C);
const Rgb kWhite{1, 1, 1};

// One picture of an imageset: its place in the atlas and its hot spot (the CEGUI offset that
// puts the pointer's active point under the mouse).
struct AtlasImage {
    // The name goes into the XML unescaped, so it must not contain quotes, ampersands or angle
    // brackets.
    std::string name;
    int x, y, w, h;
    // Zero leaves the active point in the top left corner of the cell; -16, -16 moves it to the
    // middle of a 32 x 32 cell.
    int offsetX, offsetY;
    // Draws in cell coordinates with (0, 0) at the cell's corner; the atlas painter has already
    // moved the origin and clipped to w x h.
    std::function<void(cairo_t*)> paint;
};

// Classic pointer with its tip at (0, 0).
void pointer(cairo_t* cr, Rgb fill) {
    // The tip vertex is one pixel in from the corner, which leaves room inside the clipped cell
    // for the half of the outline that falls outside the shape.
    polygon(cr, {{1, 1}, {1, 21}, {6, 16.5}, {9.5, 24.5}, {13, 23}, {9.5, 15}, {16, 15}});
    fillShaded(cr, fill, 1, 1, 14, 24, kInk, 1.5);
}

void badge(cairo_t* cr, Rgb color) {
    // Covers 15 to 31 in both directions, the lower right part of a 32 pixel cell, which the
    // pointer leaves mostly free.
    sphere(cr, 23, 23, 8, color, kInk, 1.2);
}

// Draws one upward arrow and repeats it at equal turns about the centre of a 32 x 32 cell. Four
// directions give turns of 0, 90, 180 and 270 degrees; two directions with a 45 degree start give
// a diagonal double arrow from lower left to upper right.
void crossArrows(cairo_t* cr, int directions, double angleDeg) {
    cairo_save(cr);
    cairo_translate(cr, 16, 16);
    cairo_rotate(cr, rad(angleDeg));
    for (int k = 0; k < directions; ++k) {
        cairo_save(cr);
        cairo_rotate(cr, k * 2 * kPi / directions);
        polygon(cr, {{0, -15}, {6, -8}, {2, -8}, {2, -1}, {-2, -1}, {-2, -8}, {-6, -8}});
        fillOutlined(cr, kWhite, kInk, 1.3);
        cairo_restore(cr);
    }
    cairo_restore(cr);
}

// Cells are placed by hand within the 128 x 64 atlas and must not overlap. The three small ones
// share the top row, and the 80 x 28 pad starts below them at y 32.
std::vector<AtlasImage> aquaLook() {
    return {
        {"MouseArrow", 0, 0, 32, 32, 0, 0, [](cairo_t* cr) { pointer(cr, kWhite); }},
        {"MouseTarget", 32, 0, 32, 32, -16, -16,
         [](cairo_t* cr) {
             // Starting a new sub-path keeps cairo_arc from drawing a line from an earlier current
             // point to the start of the circle.
             cairo_new_sub_path(cr);
             cairo_arc(cr, 16, 16, 10, 0, 2 * kPi);
             strokeOutlined(cr, 2.2, kWhite, kInk, 1.2);
             // Four arms run from radius 5 to 14.5 and so cross the ring at radius 10; the first
             // goes from (21, 16) to (30.5, 16). They are collected in one path and stroked
             // together, which keeps the dark outline of one arm from covering the colour of
             // another.
             for (int k = 0; k < 4; ++k) {
                 const double a = k * kPi / 2;
                 cairo_move_to(cr, 16 + 5 * std::cos(a), 16 + 5 * std::sin(a));
                 cairo_line_to(cr, 16 + 14.5 * std::cos(a), 16 + 14.5 * std::sin(a));
             }
             strokeOutlined(cr, 2.0, hex(0xFF5A4A), kInk, 1.0);
             ellipse(cr, 16, 16, 1.6, 1.6);
             fillOutlined(cr, hex(0xFF5A4A), kInk, 0.8);
         }},
        {"ListboxSelectionBrush", 64, 0, 16, 16, 0, 0,
         [](cairo_t* cr) {
             cairo_pattern_t* p = cairo_pattern_create_linear(0, 0, 0, 16);
             cairo_pattern_add_color_stop_rgba(p, 0, 1, 1, 1, 0.95);
             cairo_pattern_add_color_stop_rgba(p, 1, 0.8, 0.9, 1, 0.75);
             cairo_set_source(cr, p);
             cairo_rectangle(cr, 0, 0, 16, 16);
             cairo_fill(cr);
             // The context holds its own reference to the pattern while it is the source, so this
             // releases only the local one.
             cairo_pattern_destroy(p);
         }},
        {"OvduPar", 0, 32, 80, 28, 0, 0,
         [](cairo_t* cr) {
             // The HUD stroke pad: a light lozenge (tinted per team) with a ball on a tee at the
             // left; the stroke count is written over its right part.
             roundRect(cr, 1, 1, 78, 26, 12);
             fillShaded(cr, hex(0xF6F6F2), 1, 1, 1, 27, hex(0x5A5A66), 1.4);
             roundRect(cr, 34, 5, 41, 18, 8);
             setColor(cr, hex(0xFFFFFF), 0.85);
             // Keeps the path so that the same lozenge can be stroked in grey below.
             cairo_fill_preserve(cr);
             setColor(cr, hex(0xB8B8C0));
             cairo_set_line_width(cr, 1.0);
             cairo_stroke(cr);
             // The tee comes before the ball because its top at y 18 reaches slightly under the
             // ball, whose lower edge is at y 18.5.
             polygon(cr, {{13, 24}, {15, 18}, {21, 18}, {23, 24}});
             fillOutlined(cr, hex(0xC8925A), kInk, 1.0);
             sphere(cr, 18, 12.5, 6, hex(0xFBFBF6), hex(0x55585E), 1.1);
         }},
    };
}

std::vector<AtlasImage> toolBarLook() {
    // Builds a 32 x 32 cell in the given slot that paints the plain pointer first and the tool's
    // own mark over it. The mark is captured by copy because the cell outlives this function.
    // Slots 3, 5, 6 and 7 are written out in full below, since their cursors have no pointer in
    // them.
    auto tool = [](const char* name, int slot, std::function<void(cairo_t*)> extra) {
        return AtlasImage{name, slot * 32, 0, 32, 32, 0, 0, [extra](cairo_t* cr) {
                              pointer(cr, kWhite);
                              extra(cr);
                          }};
    };
    return {
        tool("MouseInfos", 0,
             [](cairo_t* cr) {
                 badge(cr, hex(0x3B7FE2));
                 cairo_move_to(cr, 23, 21);
                 cairo_line_to(cr, 23, 27);
                 // With an outline width of 0 and equal colours this is simply a round-capped
                 // white stroke, the stem of the letter i whose dot follows.
                 strokeOutlined(cr, 2.2, kWhite, kWhite, 0);
                 ellipse(cr, 23, 18, 1.3, 1.3);
                 setColor(cr, kWhite);
                 cairo_fill(cr);
             }),
        tool("MouseObject", 1,
             [](cairo_t* cr) {
                 roundRect(cr, 16, 16, 14, 14, 1.5);
                 fillShaded(cr, hex(0xC08A4C), 16, 16, 30, 30, kInk, 1.2);
                 cairo_move_to(cr, 17.5, 28.5);
                 cairo_line_to(cr, 28.5, 17.5);
                 setColor(cr, hex(0x6A4220));
                 cairo_set_line_width(cr, 1.6);
                 cairo_stroke(cr);
             }),
        tool("MousePoly", 2,
             [](cairo_t* cr) {
                 polygon(cr, {{16, 29}, {18, 18}, {25, 15}, {30, 22}, {26, 30}});
                 fillOutlined(cr, hex(0x7AC85A), kInk, 1.2);
                 // Repeats the corner points of the polygon above, so a change to one list has to
                 // be made in the other. Subtracting 1.3 centres each 2.6 pixel square on its
                 // corner.
                 for (auto [x, y] : {std::pair{16.0, 29.0}, {18.0, 18.0}, {25.0, 15.0}, {30.0, 22.0}, {26.0, 30.0}}) {
                     cairo_rectangle(cr, x - 1.3, y - 1.3, 2.6, 2.6);
                     setColor(cr, kWhite);
                     cairo_fill(cr);
                 }
             }),
        AtlasImage{"MousePaint", 96, 0, 32, 32, 0, 0,
                   [](cairo_t* cr) {
                       // A brush whose tip is the hot spot.
                       cairo_move_to(cr, 1, 1);
                       cairo_curve_to(cr, 6, 2, 9, 5, 9, 9);
                       cairo_line_to(cr, 6, 9);
                       cairo_curve_to(cr, 3, 8, 1, 5, 1, 1);
                       fillOutlined(cr, hex(0x3B7FE2), kInk, 1.2);
                       polygon(cr, {{7, 7}, {11, 5}, {13, 9}, {9, 11}});
                       fillOutlined(cr, hex(0xC8CED8), kInk, 1.1);
                       capsule(cr, 12, 8, 27, 25, 4.5, hex(0xD8A050), kInk, 1.2);
                   }},
        tool("MouseParticles", 4,
             [](cairo_t* cr) {
                 starPath(cr, 23, 23, 8, 3, 4);
                 fillOutlined(cr, hex(0xFFE04A), kInk, 1.0);
                 starPath(cr, 28, 14, 3.5, 1.4, 4);
                 fillOutlined(cr, hex(0xFFFFFF), kInk, 0.8);
             }),
        AtlasImage{"MouseMove", 160, 0, 32, 32, -16, -16, [](cairo_t* cr) { crossArrows(cr, 4, 0); }},
        AtlasImage{"MouseRotate", 192, 0, 32, 32, -16, -16,
                   [](cairo_t* cr) {
                       cairo_new_sub_path(cr);
                       // Angles grow clockwise on screen because y points down. The arc covers 260
                       // degrees and leaves a gap of 100 degrees towards the upper left.
                       cairo_arc(cr, 16, 16, 10, rad(-60), rad(200));
                       strokeOutlined(cr, 3.0, kWhite, kInk, 1.2);
                       cairo_save(cr);
                       // This is the starting point of the arc, at about (21, 7.3), so the
                       // arrowhead stays attached if the radius is changed in both places.
                       cairo_translate(cr, 16 + 10 * std::cos(rad(-60)), 16 + 10 * std::sin(rad(-60)));
                       cairo_rotate(cr, rad(30));
                       polygon(cr, {{6, 0}, {-3, -6}, {-3, 6}});
                       fillOutlined(cr, kWhite, kInk, 1.2);
                       cairo_restore(cr);
                   }},
        AtlasImage{"MouseResize", 224, 0, 32, 32, -16, -16, [](cairo_t* cr) { crossArrows(cr, 2, 45); }},
    };
}

// Menu portraits, 64 x 64: the golfer of each team standing, and a greyed copy for players
// who do not take part.
void portrait(cairo_t* cr, Team team, bool greyed) {
    // Painted on a surface of its own because greying works on finished pixels, which must not
    // include what the atlas already holds around this cell.
    cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 64, 64);
    cairo_t* c = cairo_create(s);
    roundRect(c, 1, 1, 62, 62, 10);
    fillShaded(c, lighter(teamColor(team), 0.55), 1, 1, 63, 63, teamDark(team), 1.6);
    cairo_save(c);
    roundRect(c, 2, 2, 60, 60, 9);
    cairo_clip(c);
    // Column 41 of the golfer frame lands on the middle of the portrait: 41 x 0.95 - 6.95 = 32.
    cairo_translate(c, 32 - 41 * 0.95, -6);
    cairo_scale(c, 0.95, 0.95);
    paintGolferFrame(c, 8, team);
    cairo_restore(c);
    cairo_destroy(c);
    if (greyed) {
        // Cairo requires a flush before its pixels are touched directly and a dirty mark
        // afterwards; otherwise pending drawing or cached copies could disagree with the data.
        cairo_surface_flush(s);
        unsigned char* data = cairo_image_surface_get_data(s);
        // The stride is in bytes and may include padding, so rows are found through it and not
        // through the width.
        const int stride = cairo_image_surface_get_stride(s);
        for (int y = 0; y < 64; ++y) {
            auto* row = reinterpret_cast<std::uint32_t*>(data + y * stride);
            for (int x = 0; x < 64; ++x) {
                const std::uint32_t p = row[x];
                const unsigned a = p >> 24;
                // The weights add up to 256, so the shift by 8 keeps the brightness within 0 to
                // 255.
                const unsigned l = (((p >> 16) & 0xFF) * 77 + ((p >> 8) & 0xFF) * 150 + (p & 0xFF) * 29) >> 8;
                const unsigned g = l * 3 / 4;
                const unsigned na = a * 3 / 5;
                // The pixels are premultiplied, so the grey has to shrink along with the alpha.
                // Opaque white gives l = 255, g = 191 and na = 153, hence ng = 191 x 153 / 255 =
                // 114. A fully transparent pixel has a = 0 and skips the division.
                const unsigned ng = a ? g * na / a : 0;
                row[x] = (na << 24) | (ng << 16) | (ng << 8) | ng;
            }
        }
        cairo_surface_mark_dirty(s);
    }
    cairo_set_source_surface(cr, s, 0, 0);
    cairo_paint(cr);
    cairo_surface_destroy(s);
}

std::vector<AtlasImage> menuLook() {
    std::vector<AtlasImage> out;
    const std::pair<const char*, Team> teams[] = {
        {"Red", Team::Red}, {"Blue", Team::Blue}, {"Green", Team::Green}, {"Purple", Team::Purple}};
    int slot = 0;
    for (const auto& [word, team] : teams) {
        for (bool greyed : {false, true}) {
            // A plain copy is needed because a structured binding such as team cannot be captured
            // by a lambda before C++20.
            const Team t = team;
            // Slots fill rows of four, each team's normal portrait followed by its greyed one.
            // Slot 5, the greyed green player, lands at (64, 64), and the eight portraits exactly
            // fill the 256 x 128 atlas.
            out.push_back(AtlasImage{std::string("Player") + word + (greyed ? "Greyed" : ""), (slot % 4) * 64, (slot / 4) * 64,
                                     64, 64, 0, 0, [t, greyed](cairo_t* cr) { portrait(cr, t, greyed); }});
            ++slot;
        }
    }
    return out;
}

// One sheet and its cells. The name serves as the stem of the PNG, as the imageset name and as the
// image file named in the XML.
struct Atlas {
    const char* name;
    int w, h;
    std::vector<AtlasImage> images;
};

// Built afresh on each call with sizes set by hand, so a cell added to a table must still fit
// inside the width and height given here.
std::vector<Atlas> atlases() {
    return {{"AquaLook", 128, 64, aquaLook()}, {"ToolBarLook", 256, 32, toolBarLook()}, {"MenuLook", 256, 128, menuLook()}};
}

std::string imagesetXml(const Atlas& a) {
    std::ostringstream xml;
    xml << "<?xml version=\"1.0\" ?>\n"
        << "<Imageset autoScaled=\"false\" imagefile=\"" << a.name << ".png\" name=\"" << a.name
        << "\" nativeHorzRes=\"1024\" nativeVertRes=\"768\" version=\"2\">\n";
    for (const auto& i : a.images) {
        xml << "    <Image name=\"" << i.name << "\" xPos=\"" << i.x << "\" yPos=\"" << i.y << "\" width=\"" << i.w
            << "\" height=\"" << i.h << "\"";
        // Offsets are written as a pair as soon as one of them is not zero, and left out when both
        // are 0, as for MouseArrow.
        if (i.offsetX || i.offsetY) xml << " xOffset=\"" << i.offsetX << "\" yOffset=\"" << i.offsetY << "\"";
        xml << " />\n";
    }
    xml << "</Imageset>\n";
    return xml.str();
}

// Paints frame `frame` of an embedded image at (x, y) scaled by `scale`.
void embedded(cairo_t* cr, const std::string& stem, int frame, double x, double y, double scale) {
    // The catalogue is fetched once and kept, since one background asks for many stems. Painters
    // may run on several threads at once, and the static initialisation still happens a single
    // time.
    static const std::vector<ImageSpec> specs = embeddedImageSpecs();
    for (const auto& s : specs) {
        // A stem that matches nothing falls through the loop and draws nothing, without any
        // message.
        if (s.stem != stem) continue;
        cairo_save(cr);
        cairo_translate(cr, x, y);
        cairo_scale(cr, scale, scale);
        // The clip is set after scaling, so it is in frame pixels and cuts off parts that the
        // painter draws beyond its own frame.
        cairo_rectangle(cr, 0, 0, s.frameW, s.frameH);
        cairo_clip(cr);
        FrameCtx f;
        f.index = frame;
        f.count = s.frames;
        f.w = s.frameW;
        f.h = s.frameH;
        s.paint(cr, f);
        cairo_restore(cr);
        return;
    }
}

// Sets the letters one after another from embedded images, each advancing by its listed width less
// 4 pixels, so neighbours move closer together. The widths add up to 371, and eight times 4 off
// gives the total of 339 that the caller uses for centring. Changing a letter or its width changes
// that total too.
void title(cairo_t* cr, double x, double y, double scale) {
    const std::pair<const char*, int> letters[] = {{"k", 46}, {"e", 40}, {"l", 31}, {"v", 50},
                                                   {"o", 58}, {"r", 46}, {"a", 52}, {"n", 48}};
    for (const auto& [stem, w] : letters) {
        embedded(cr, stem, 0, x, y + (stem[0] == 'o' ? 2 * scale : 0), scale);
        x += (w - 4) * scale;
    }
}

void loadingBackground(cairo_t* cr, const FrameCtx&) {
    // Later layers cover earlier ones, so the scenery goes in first and the title, flag, tree and
    // golfer end up in front.
    embedded(cr, "parallaxSkyDay", 0, 0, -200, 1.0);
    embedded(cr, "parallaxMountainDay", 0, 0, 250, 1.0);
    embedded(cr, "parallaxValleyGreen", 0, 0, -60, 1.0);
    embedded(cr, "sun", 0, 620, -330, 0.7);
    const double scale = 1.9;
    // Half of the scaled title width is taken from the middle of the 1024 pixel picture: 512 - 0.5
    // x 339 x 1.9 puts the first letter at about x 190.
    title(cr, 512 - 0.5 * 339 * scale, 140, scale);
    embedded(cr, "flag", 4, 760, 440, 2.0);
    embedded(cr, "treeGreen", 0, 120, 460, 1.6);
    cairo_save(cr);
    cairo_translate(cr, 640, 520);
    cairo_scale(cr, 1.6, 1.6);
    paintGolferFrame(cr, 17, Team::Red);
    cairo_restore(cr);
}

void magnet(cairo_t* cr, const FrameCtx& f, bool byeBye) {
    // A horseshoe magnet lying on its side; the progress bar runs in its gap (x 12..412,
    // y 6..22) and its poles sit at the right end.
    const double w = f.w;
    const Rgb body = byeBye ? hex(0x8A8A96) : hex(0xD83A3A);
    cairo_new_path(cr);
    cairo_move_to(cr, 14, 0.5);
    cairo_line_to(cr, w - 24, 0.5);
    cairo_line_to(cr, w - 24, 6);
    cairo_line_to(cr, 14, 6);
    // The inner bend has to run backwards, from (14, 6) through (6, 14) to (14, 22). Plain
    // cairo_arc would go round the right side and cut across the gap.
    cairo_arc_negative(cr, 14, 14, 8, -kPi / 2, kPi / 2);
    cairo_line_to(cr, w - 24, 22);
    cairo_line_to(cr, w - 24, 27.5);
    cairo_line_to(cr, 14, 27.5);
    // The outer bend closes the shape on the left, from the lower arm up to the starting point at
    // (14, 0.5). For a width of 436 the arms end at x 412, where the progress bar stops.
    cairo_arc(cr, 14, 14, 13.5, kPi / 2, 3 * kPi / 2);
    cairo_close_path(cr);
    fillShaded(cr, body, 0, 0, 0, 28, kInk, 1.2);
    // One pole cap for each arm, overlapping its end by one pixel so that no seam shows.
    for (double y : {0.5, 22.0}) {
        roundRect(cr, w - 25, y, 24, 5.5, 1.5);
        fillShaded(cr, hex(0xD8DEE8), w - 25, y, w - 25, y + 6, kInk, 1.2);
    }
    if (byeBye) {
        // Sparks flying off the poles: the magnet lets go.
        for (int k = 0; k < 3; ++k) {
            starPath(cr, w - 8 + (k - 1) * 5, 14 + (k - 1) * 5, 3, 1.1, 4, 10.0 * k);
            fillOutlined(cr, hex(0xFFE04A), kInk, 0.6);
        }
    }
}

// Paints either the empty groove or the filled bar at the same size and rounding. The colour is
// ignored when off is set.
void progressBar(cairo_t* cr, const FrameCtx& f, Rgb color, bool off) {
    roundRect(cr, 0, 0, f.w, f.h, f.h / 2);
    if (off) {
        fillShaded(cr, hex(0x3A3E48), 0, 0, 0, f.h, hex(0x1A1C22), 1.0);
        return;
    }
    cairo_pattern_t* p = cairo_pattern_create_linear(0, 0, 0, f.h);
    const Rgb hi = lighter(color, 0.45), lo = darker(color, 0.3);
    cairo_pattern_add_color_stop_rgb(p, 0, hi.r, hi.g, hi.b);
    cairo_pattern_add_color_stop_rgb(p, 0.5, color.r, color.g, color.b);
    cairo_pattern_add_color_stop_rgb(p, 1, lo.r, lo.g, lo.b);
    cairo_set_source(cr, p);
    cairo_fill(cr);
    cairo_pattern_destroy(p);
    // Slanted stripes repeat every 16 pixels and lean 8 pixels to the right. Starting at -8 lets
    // the first one enter at the top left corner, and a 400 pixel bar gets its last one at x 392.
    for (double x = -8; x < f.w; x += 16) {
        polygon(cr, {{x, f.h}, {x + 8, 0}, {x + 14, 0}, {x + 6, f.h}});
        setColor(cr, kWhite, 0.15);
        cairo_fill(cr);
    }
}

void dialogBoxPanel(cairo_t* cr, const FrameCtx& f) {
    roundRect(cr, 3, 3, f.w - 6, f.h - 30, 26);
    // The speech tail starts one pixel above the lower edge of the body so that the two shapes
    // meet; at height 286 these are y 258 and 259. Both belong to one path and share a single
    // gradient.
    cairo_move_to(cr, 60, f.h - 28);
    cairo_line_to(cr, 40, f.h - 3);
    cairo_line_to(cr, 100, f.h - 28);
    cairo_close_path(cr);
    fillShaded(cr, hex(0xFFFCF2), 0, 0, 0, f.h, hex(0x6A6070), 3.0);
    // The inner line keeps 11 pixels from the body on each of its four sides.
    roundRect(cr, 14, 14, f.w - 28, f.h - 52, 18);
    setColor(cr, hex(0xE8E0D0));
    cairo_set_line_width(cr, 1.5);
    cairo_stroke(cr);
}

// Layers the panel from back to front: gradient and border, then decoration clipped to the inside,
// then a pale band for text. The win and lose forms differ in colours and decoration but share the
// same geometry.
void resultPanel(cairo_t* cr, const FrameCtx& f, bool win) {
    const Rgb top = win ? hex(0xFFE27A) : hex(0x9AA8C0), bottom = win ? hex(0xF2A83A) : hex(0x56647E);
    roundRect(cr, 2, 2, f.w - 4, f.h - 4, 22);
    cairo_pattern_t* p = cairo_pattern_create_linear(0, 0, 0, f.h);
    cairo_pattern_add_color_stop_rgb(p, 0, top.r, top.g, top.b);
    cairo_pattern_add_color_stop_rgb(p, 1, bottom.r, bottom.g, bottom.b);
    cairo_set_source(cr, p);
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(p);
    setColor(cr, win ? hex(0x8A5A10) : hex(0x2A3448));
    cairo_set_line_width(cr, 3);
    cairo_stroke(cr);
    cairo_save(cr);
    roundRect(cr, 4, 4, f.w - 8, f.h - 8, 20);
    cairo_clip(cr);
    if (win) {
        // Rays from the top centre and confetti.
        for (int k = 0; k < 16; ++k) {
            // The arc draws a line from this point to its start, and closing the path completes
            // the wedge. Sixteen wedges of half a step each alternate with equal gaps around the
            // full circle, and a radius of the panel width reaches past the farthest corner.
            cairo_move_to(cr, f.w / 2, 40);
            cairo_arc(cr, f.w / 2, 40, f.w, k * kPi / 8, k * kPi / 8 + kPi / 16);
            cairo_close_path(cr);
            setColor(cr, kWhite, 0.18);
            cairo_fill(cr);
        }
        const Rgb confetti[4] = {teamColor(Team::Red), teamColor(Team::Blue), teamColor(Team::Green), teamColor(Team::Purple)};
        for (int k = 0; k < 40; ++k) {
            // The remainders scatter the pieces without a random generator, so repeated runs paint
            // the same picture. On the 400 x 300 panel, k = 5 gives x = 486.5 - 380 + 10 = 116.5
            // and y = 268.5 + 10 = 278.5, and centres stay at least 10 pixels from the edges.
            const double x = std::fmod(k * 97.3, f.w - 20) + 10, y = std::fmod(k * 53.7, f.h - 20) + 10;
            cairo_save(cr);
            cairo_translate(cr, x, y);
            cairo_rotate(cr, k * 0.7);
            cairo_rectangle(cr, -3, -1.5, 6, 3);
            setColor(cr, confetti[k % 4], 0.8);
            cairo_fill(cr);
            cairo_restore(cr);
        }
        // The flag stays in the top left corner, clear of the headline written across the top.
        embedded(cr, "flag", 3, 14, 4, 0.6);
    } else {
        // Rain streaks under a grey cloud.
        for (int k = 0; k < 60; ++k) {
            const double x = std::fmod(k * 61.7, f.w), y = std::fmod(k * 37.3, f.h);
            cairo_move_to(cr, x, y);
            cairo_line_to(cr, x - 4, y + 12);
            setColor(cr, kWhite, 0.3);
            cairo_set_line_width(cr, 1.2);
            cairo_stroke(cr);
        }
        // Painted after the rain so that the cloud covers the streaks behind it. The puffs are 30
        // pixels apart with a horizontal radius of 30, so they overlap, and every second one sits
        // 10 pixels higher.
        for (int k = 0; k < 4; ++k) {
            ellipse(cr, f.w / 2 - 45 + k * 30, 38 - (k % 2) * 10, 30, 22);
            setColor(cr, hex(0x6A7488), 0.9);
            cairo_fill(cr);
        }
    }
    // Ends the clip that kept rays, confetti, rain and cloud off the border.
    cairo_restore(cr);
    // A calm band for the texts.
    roundRect(cr, 24, 80, f.w - 48, f.h - 150, 14);
    setColor(cr, kWhite, 0.55);
    cairo_fill(cr);
}

void thumbnail(cairo_t* cr, const FrameCtx& f) {
    embedded(cr, "parallaxSkyDay", 0, 0, -130, 0.25);
    embedded(cr, "parallaxValleyGreen", 0, 0, -60, 0.25);
    embedded(cr, "parallaxMountainDay", 0, 0, 20, 0.25);
    embedded(cr, "flag", 2, 100, 30, 1.0);
    // Clears any path left by the embedded painters, which would otherwise be stroked along with
    // the question mark.
    cairo_new_path(cr);
    glyphPath(cr, '?', 40, 34, 22, 40);
    strokeOutlined(cr, 6, kWhite, kInk, 2);
    // The half-pixel inset puts the one pixel wide frame exactly on the outermost pixels instead
    // of spreading it over two.
    cairo_rectangle(cr, 0.5, 0.5, f.w - 1, f.h - 1);
    setColor(cr, kInk);
    cairo_set_line_width(cr, 1.0);
    cairo_stroke(cr);
}

ImageSpec single(const std::string& stem, int w, int h, Painter paint) { return makeSpec(stem, w, h, 1, 0, std::move(paint)); }

} // namespace

std::vector<ImageSpec> gameImageSpecs() {
    std::vector<ImageSpec> out;
    for (const Atlas& a : atlases()) {
        // Copied because the atlas belongs to a temporary list that is gone after this loop,
        // whereas the painter runs later.
        auto images = a.images;
        out.push_back(single(a.name, a.w, a.h, [images](cairo_t* cr, const FrameCtx&) {
            for (const auto& i : images) {
                // Saving and restoring around each cell undoes its shift, clip and colours, so one
                // cell cannot affect the next.
                cairo_save(cr);
                cairo_translate(cr, i.x, i.y);
                cairo_rectangle(cr, 0, 0, i.w, i.h);
                cairo_clip(cr);
                i.paint(cr);
                cairo_restore(cr);
            }
        }));
    }
    out.push_back(single("dialogBoxPanel", 382, 286, dialogBoxPanel));
    out.push_back(single("winBoxPanel", 400, 300, [](cairo_t* cr, const FrameCtx& f) { resultPanel(cr, f, true); }));
    out.push_back(single("loseBoxPanel", 400, 300, [](cairo_t* cr, const FrameCtx& f) { resultPanel(cr, f, false); }));
    out.push_back(single("thumbnail", 160, 120, thumbnail));
    out.push_back(single("LoadingBackground", 1024, 768, loadingBackground));
    out.push_back(single("loadingMagnet", 436, 28, [](cairo_t* cr, const FrameCtx& f) { magnet(cr, f, false); }));
    out.push_back(single("loadingByeByeMagnet", 436, 28, [](cairo_t* cr, const FrameCtx& f) { magnet(cr, f, true); }));
    out.push_back(single("LoadingProgressBarBlue", 400, 16,
                         [](cairo_t* cr, const FrameCtx& f) { progressBar(cr, f, hex(0x3B8FE2), false); }));
    out.push_back(single("LoadingProgressBarRed", 400, 16,
                         [](cairo_t* cr, const FrameCtx& f) { progressBar(cr, f, hex(0xE23B3B), false); }));
    out.push_back(single("LoadingProgressBarOff", 400, 16,
                         [](cairo_t* cr, const FrameCtx& f) { progressBar(cr, f, {}, true); }));
    return out;
}

// One stem goes to the maps folder; any other lands beside the imagesets, such as
// data/imagesets/thumbnail.png. The result is relative to the game folder.
std::string gameImagePath(const std::string& stem) {
    if (stem == "Kelvoran") return "maps/Kelvoran.png";
    return "data/imagesets/" + stem + ".png";
}

std::vector<std::pair<std::string, std::string>> gameTextFiles() {
    std::vector<std::pair<std::string, std::string>> out;
    // Each description is placed beside its picture, for example AquaLook.imageset next to
    // AquaLook.png, because the XML names the image file without a folder.
    for (const Atlas& a : atlases()) out.emplace_back(std::string("data/imagesets/") + a.name + ".imageset", imagesetXml(a));
    return out;
}

} // namespace assetgen
