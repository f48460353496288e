#pragma once
// Images: pictures cut into equal frames, with a drawing handle and image flags, drawn through
// the current 2D driver.

#include "platform/gfx/pixmap.hpp"

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

namespace platform {

class Driver2D;
class ImageFrame;

/// Image flags (bit values); -1 wherever flags are asked for means the drawing layer's
/// automatic image flags (`setAutoImageFlags`).
enum ImageFlags : int {
    MASKEDIMAGE = 1,   ///< pixels of the mask colour become transparent
    FILTEREDIMAGE = 2, ///< smoothed when scaled or rotated
    MIPMAPPEDIMAGE = 4 ///< mipmapped when drawn smaller
};

/// An image: frames of equal size, each kept as a pixmap and turned into a driver frame
/// (a texture) the first time it is drawn on the current graphics.
class Image {
public:
    /// An image over the given frame pixmaps (all of the first one's size) with final flags
    /// (masking already applied); the handle is at (0, 0).
    Image(std::vector<Pixmap> frames, int flags);

    /// Width and height of one frame in pixels.
    int width() const { return m_width; }
    int height() const { return m_height; }
    int frameCount() const { return static_cast<int>(m_pixmaps.size()); }
    int flags() const { return m_flags; }

    /// The drawing handle: the point of the frame (in frame pixels) drawn at the position given.
    float handleX() const { return m_handleX; }
    float handleY() const { return m_handleY; }
    void setHandle(float x, float y);
    /// Puts the handle at the centre of the frame.
    void midHandle();

    /// The pixels of frame `index` (an empty pixmap when out of range).
    const Pixmap& pixmap(int index) const;
    /// The driver frame of frame `index`, made through the current 2D driver when missing or
    /// when the graphics changed since it was made; null when out of range or when the driver
    /// has no graphics to make it for.
    std::shared_ptr<ImageFrame> frame(int index);

private:
    struct Slot {
        std::shared_ptr<ImageFrame> frame;
        Driver2D* driver = nullptr;
        unsigned generation = 0;
    };
    int m_width = 0;
    int m_height = 0;
    int m_flags = 0;
    float m_handleX = 0;
    float m_handleY = 0;
    std::vector<Pixmap> m_pixmaps;
    std::vector<Slot> m_slots;
};

/// A one-frame image from a pixmap. Flags -1: the automatic flags. With MASKEDIMAGE the
/// drawing layer's mask colour becomes transparent; with automatic mid-handle on, the handle
/// goes to the centre. Null for an empty pixmap.
std::shared_ptr<Image> createImage(const Pixmap& pixmap, int flags = -1);
/// An image of `count` frames of cellWidth x cellHeight cut from a pixmap, cells numbered row
/// by row from the top-left, starting at cell `first`. Null when the cells do not fit.
std::shared_ptr<Image> createAnimImage(const Pixmap& pixmap, int cellWidth, int cellHeight, int first,
                                       int count, int flags = -1);
/// `createImage` over an image file: a path or "incbin::" + embedded name. Null when missing
/// or not decodable.
std::shared_ptr<Image> loadImage(const std::string& url, int flags = -1);
/// `createImage` over an image file held in memory.
std::shared_ptr<Image> loadImage(std::span<const std::uint8_t> bytes, int flags = -1);
/// `createAnimImage` over an image file: a path or "incbin::" + embedded name.
std::shared_ptr<Image> loadAnimImage(const std::string& url, int cellWidth, int cellHeight, int first, int count,
                                     int flags = -1);
/// `createAnimImage` over an image file held in memory.
std::shared_ptr<Image> loadAnimImage(std::span<const std::uint8_t> bytes, int cellWidth, int cellHeight,
                                     int first, int count, int flags = -1);

} // namespace platform
