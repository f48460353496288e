#pragma once
// The picture of a rectangular block of any size, composed once from nine skins: a repeating
// centre, four repeating border bands as wide as the centre skin's frame, and four corners at
// their own size. The result has one frame per frame of the centre skin; what no piece covers
// is transparent. Composed in memory, so it needs no drawing surface.

#include <array>
#include <memory>
#include <vector>

namespace platform {
class Image;
class Pixmap;
} // namespace platform

/// The nine pieces, in the order centre, up side, down side, left side, right side, up-left
/// corner, up-right corner, down-left corner, down-right corner. A missing piece is left out.
using NineSlicePieces = std::array<const platform::Image*, 9>;

/// Bounds of a composed picture, whatever a level file asks for.
struct NineSliceLimits {
    /// Longest side, pixels.
    static constexpr int MAX_SIDE_PX = 2048;
    /// Most pixels of all frames together (64 MiB of pixels); beyond it fewer frames are made.
    static constexpr long long MAX_TOTAL_PIXELS = 16LL * 1024 * 1024;
    /// Smallest `scaling` used in the texture extents (it is divided by).
    static constexpr float MIN_SCALING = 0.01f;
};

/// The frames of the picture of a `widthPx` x `heightPx` block (cut to integers, at least 1 and
/// at most `MAX_SIDE_PX`). With cw, ch the centre skin's frame size and s = `scaling` (at least
/// `MIN_SCALING`; not a finite number: 1): the centre repeats over (cw, ch)-(w - cw, h - ch)
/// with texture extents (w - 2 cw / s, h - 2 ch / s) when w > 2 cw and h > 2 ch; the top and
/// bottom bands over the width between the corners (texture extents w - 2 cw / s by ch) when
/// w > 2 cw; the left and right bands likewise when h > 2 ch; the corners at their own frame
/// size in the four corners. Each side and corner skin shows its frame min(i, its frames - 1)
/// in frame i. As many frames as the centre skin has, fewer when they would pass
/// `MAX_TOTAL_PIXELS`, at least one; none without a centre skin.
std::vector<platform::Pixmap> composeNineSliceFrames(const NineSlicePieces& pieces, float widthPx,
                                                     float heightPx, float scaling);
/// The composed frames as one image with its handle in the middle; null without frames.
std::shared_ptr<platform::Image> composeNineSlicePicture(const NineSlicePieces& pieces, float widthPx,
                                                         float heightPx, float scaling);
