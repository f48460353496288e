#pragma once
// A small stroke font of our own for digits and the few capitals and signs the pictures need:
// glyphs are centre lines that callers stroke thick, with an outline, for a chunky look.

#include <cairo.h>

#include <string>

namespace assetgen {

/// Adds the centre lines of glyph `c` to the path, fitted in the box (x, y, w, h). Known glyphs:
/// 0-9, A E K L N O R T V, '?' and '!'; others add nothing.
void glyphPath(cairo_t* cr, char c, double x, double y, double w, double h);

/// Adds a whole text, each glyph `w` wide with `gap` between glyphs, starting at (x, y).
void textPath(cairo_t* cr, const std::string& text, double x, double y, double w, double h, double gap);

/// Width of a text laid out by textPath.
double textWidth(const std::string& text, double w, double gap);

} // namespace assetgen
