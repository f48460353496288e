/*
 * Composes the picture in memory, pixel by pixel. The requested size is cut to whole pixels and
 * the frame count fitted to the pixel budget; then centre, side bands and corners are laid in that
 * order onto a fresh pixmap for each frame. A piece passes through frameOf, which yields null for
 * one to skip, and fillQuad, which repeats its texture over a rectangle and mixes it in with
 * blend. No state is kept between calls.
 */
#include "mechanisms/nine_slice_picture.hpp"

#include "platform/gfx/image.hpp"
#include "platform/gfx/pixmap.hpp"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace {

// The values index NineSlicePieces, so their order must stay that of the array.
enum Piece { CENTRE, UP, DOWN, LEFT, RIGHT, UP_LEFT, UP_RIGHT, DOWN_LEFT, DOWN_RIGHT };

// Texture extents beyond this many texels wrap identically; it only keeps the arithmetic finite.
constexpr float MAX_TEXELS = 1.0e6f;

// NaN, infinity and sizes under 1 give 1, so the frame area that is divided by later is not zero;
// 99.9 is cut to 99.
int sideOf(float value) {
    if (!std::isfinite(value) || value < 1.0f) return 1;
    return std::min(static_cast<int>(value), NineSliceLimits::MAX_SIDE_PX);
}

float texels(float value) {
    return std::isfinite(value) ? std::clamp(value, -MAX_TEXELS, MAX_TEXELS) : 0.0f;
}

// The C++ remainder takes the sign of the dividend: -2 % 40 is -2 and has to be lifted to 38.
// `size` must be positive.
int wrap(int value, int size) {
    const int r = value % size;
    return r < 0 ? r + size : r;
}

// Source over destination, straight alpha, RGBA bytes.
void blend(std::uint8_t* d, const std::uint8_t* s) {
    const int sa = s[3];
    if (sa == 0) return;
    if (sa == 255) {
        std::copy(s, s + 4, d);
        return;
    }
    const int da = d[3];
    const int outA = sa + da * (255 - sa) / 255;
    if (outA == 0) return;
    // Colours are weighted by alpha and divided by outA again, so a source over an empty pixel
    // keeps its own colour. Source 200 at alpha 128 over 100 at alpha 255 gives outA 255 and
    // (25600 + 12700) / 255 = 150.
    for (int c = 0; c < 3; ++c)
        d[c] = static_cast<std::uint8_t>((s[c] * sa + d[c] * da * (255 - sa) / 255) / outA);
    d[3] = static_cast<std::uint8_t>(outA);
}

// Fills the rectangle [x0, x1) x [y0, y1) of `target` with `texture` repeated so that the
// rectangle spans `uSpan` x `vSpan` texels. The texel column of each pixel column is worked out
// once, not once per pixel.
void fillQuad(platform::Pixmap& target, const platform::Pixmap& texture, int x0, int y0, int x1, int y1,
              float uSpan, float vSpan) {
    if (texture.empty() || x1 <= x0 || y1 <= y0) return;
    // The steps come from the whole rectangle, before clipping, so a piece partly outside the
    // target keeps its scale and position. A 40 pixel corner at the right of a 30 pixel picture
    // starts at x0 = -10, and its first visible column samples texel 10.
    const float du = uSpan / static_cast<float>(x1 - x0);
    const float dv = vSpan / static_cast<float>(y1 - y0);
    const int tw = texture.width();
    const int th = texture.height();
    const int left = std::max(x0, 0);
    const int right = std::min(x1, target.width());
    // Has to precede the vector, whose unsigned size would wrap round on a negative width.
    if (right <= left) return;
    std::vector<std::size_t> column(static_cast<std::size_t>(right - left));
    for (int x = left; x < right; ++x)
        column[static_cast<std::size_t>(x - left)] =
            static_cast<std::size_t>(
                wrap(static_cast<int>(std::floor((static_cast<float>(x - x0) + 0.5f) * du)), tw)) *
            4;
    for (int y = std::max(y0, 0); y < std::min(y1, target.height()); ++y) {
        const int v = wrap(static_cast<int>(std::floor((static_cast<float>(y - y0) + 0.5f) * dv)), th);
        const std::uint8_t* row = texture.pixels() + static_cast<std::size_t>(v) * texture.pitch();
        std::uint8_t* out = target.pixels() + static_cast<std::size_t>(y) * target.pitch() +
                            static_cast<std::size_t>(left) * 4;
        for (const std::size_t texel : column) {
            blend(out, row + texel);
            out += 4;
        }
    }
}

const platform::Pixmap* frameOf(const platform::Image* image, int index) {
    if (!image || image->frameCount() <= 0) return nullptr;
    const platform::Pixmap& pixels = image->pixmap(std::min(index, image->frameCount() - 1));
    return pixels.empty() ? nullptr : &pixels;
}

} // namespace

std::vector<platform::Pixmap> composeNineSliceFrames(const NineSlicePieces& pieces, float widthPx,
                                                     float heightPx, float scaling) {
    std::vector<platform::Pixmap> frames;
    const platform::Image* centre = pieces[CENTRE];
    if (!centre || centre->frameCount() <= 0) return frames;
    const int w = sideOf(widthPx);
    const int h = sideOf(heightPx);
    float s = std::isfinite(scaling) ? scaling : 1.0f;
    s = std::max(s, NineSliceLimits::MIN_SCALING);
    const long long perFrame = static_cast<long long>(w) * h;
    // At 2048 x 2048 a frame has 4194304 pixels, so at most 4 frames are made. The early return
    // above guarantees the upper bound of the clamp is at least 1.
    const int count = static_cast<int>(
        std::clamp<long long>(NineSliceLimits::MAX_TOTAL_PIXELS / perFrame, 1, centre->frameCount()));
    const int cw = centre->width();
    const int ch = centre->height();
    const float fw = static_cast<float>(w);
    const float fh = static_cast<float>(h);
    // With s = 1 the span equals the filled width, one texel per pixel: w = 200 and cw = 32 give
    // 136. With s = 2 it is 168 texels over the same 136 pixels. A small s can make it negative (w
    // = 100, cw = 40, s = 0.5 gives -60); the texture then runs backwards and wrap brings the
    // indices into range.
    const float uSpan = texels(fw - 2.0f * static_cast<float>(cw) / s);
    const float vSpan = texels(fh - 2.0f * static_cast<float>(ch) / s);

    frames.reserve(static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i) {
        platform::Pixmap frame(w, h);
        if (w > 2 * cw && h > 2 * ch)
            if (const platform::Pixmap* t = frameOf(centre, i))
                fillQuad(frame, *t, cw, ch, w - cw, h - ch, uSpan, vSpan);
        // The bands depend on one dimension each. In a picture lower than 2 ch the top and bottom
        // bands overlap, and the bottom one, drawn later, lies over the top one.
        if (w > 2 * cw) {
            if (const platform::Pixmap* t = frameOf(pieces[UP], i))
                fillQuad(frame, *t, cw, 0, w - cw, ch, uSpan, static_cast<float>(ch));
            if (const platform::Pixmap* t = frameOf(pieces[DOWN], i))
                fillQuad(frame, *t, cw, h - ch, w - cw, h, uSpan, static_cast<float>(ch));
        }
        if (h > 2 * ch) {
            if (const platform::Pixmap* t = frameOf(pieces[LEFT], i))
                fillQuad(frame, *t, 0, ch, cw, h - ch, static_cast<float>(cw), vSpan);
            if (const platform::Pixmap* t = frameOf(pieces[RIGHT], i))
                fillQuad(frame, *t, w - cw, ch, w, h - ch, static_cast<float>(cw), vSpan);
        }
        // Corners at their own size, flush with the picture's corners.
        const struct {
            Piece piece;
            bool right;
            bool bottom;
        } corners[] = {{UP_LEFT, false, false},
                       {UP_RIGHT, true, false},
                       {DOWN_RIGHT, true, true},
                       {DOWN_LEFT, false, true}};
        // Drawn last, so corners larger than the bands blend over them. They are placed by their
        // own size, not by cw and ch.
        for (const auto& corner : corners) {
            const platform::Pixmap* t = frameOf(pieces[corner.piece], i);
            if (!t) continue;
            const int x0 = corner.right ? w - t->width() : 0;
            const int y0 = corner.bottom ? h - t->height() : 0;
            fillQuad(frame, *t, x0, y0, x0 + t->width(), y0 + t->height(), static_cast<float>(t->width()),
                     static_cast<float>(t->height()));
        }
        frames.push_back(std::move(frame));
    }
    return frames;
}

std::shared_ptr<platform::Image> composeNineSlicePicture(const NineSlicePieces& pieces, float widthPx,
                                                         float heightPx, float scaling) {
    std::vector<platform::Pixmap> frames = composeNineSliceFrames(pieces, widthPx, heightPx, scaling);
    if (frames.empty()) return nullptr;
    auto image = std::make_shared<platform::Image>(std::move(frames), platform::MASKEDIMAGE);
    image->midHandle();
    return image;
}
