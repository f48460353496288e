#pragma once
// Mirrored image frames: one frame drawn as a quad whose corners are swapped about the image's
// handle, so the picture appears flipped while the handle stays where it is drawn. The tile
// layers draw their mirrored tile variants this way.

namespace platform {
class Image;
}

/// Frame `frame` of `image` at (x, y) plus the drawing origin, mirrored horizontally about the
/// image handle: corners from (width - handleX, -handleY) to (-handleX, height - handleY).
void drawImageFlipH(platform::Image& image, float x, float y, int frame);
/// The same mirrored vertically: corners from (-handleX, height - handleY) to (width - handleX,
/// -handleY).
void drawImageFlipV(platform::Image& image, float x, float y, int frame);
/// The same mirrored both ways: corners from (width - handleX, height - handleY) to (-handleX,
/// -handleY).
void drawImageFlipHV(platform::Image& image, float x, float y, int frame);
