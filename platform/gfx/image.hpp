#pragma once
// Images: pictures cut into equal frames, with a drawing handle and image flags, drawn through
// the current 2D driver.

#include "platform/file_bytes.hpp"
#include "platform/gfx/image_frame.hpp"
#include "platform/gfx/pixmap.hpp"

#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <thread>
#include <utility>
#include <vector>

namespace platform {

class Driver2D;

/// Image flags (bit values); -1 wherever flags are asked for means the drawing layer's
/// automatic image flags (`setAutoImageFlags`).
enum ImageFlags : int {
    MASKEDIMAGE = 1,   ///< pixels of the mask colour become transparent
    FILTEREDIMAGE = 2, ///< smoothed when scaled or rotated
    MIPMAPPEDIMAGE = 4 ///< mipmapped when drawn smaller
};

/// An image: frames of equal size, each turned into a driver frame (a texture) the first time
/// it is drawn on the current graphics. An image made from pixmaps keeps them; an image loaded
/// from a plain PNG file keeps only the file's bytes, decodes its frames when one is first
/// needed and lets go of a frame's pixels once its texture holds them (they are decoded again
/// should the graphics change). Game thread only.
class Image {
public:
  /// Where the frames of an image loaded from a plain PNG file are decoded from.
  struct Source {
      SharedBytes bytes; ///< the whole file
      int cellWidth = 0; ///< frame size in pixels
      int cellHeight = 0;
      int first = 0;       ///< the sheet's cell of frame 0, cells counted row by row
      bool masked = false; ///< the mask colour below becomes transparent
      int maskRed = 0, maskGreen = 0, maskBlue = 0;
  };

    /// An image over the given frame pixmaps (all of the first one's size) with final flags
    /// (masking already applied); the handle is at (0, 0).
    Image(std::vector<Pixmap> frames, int flags);
    /// An image of `count` frames decoded from `source` on demand (the file's structure already
    /// checked); the handle is at (0, 0).
    Image(Source source, int count, int flags);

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

    /// The pixels of frame `index`, decoded when not held (an empty pixmap when out of range or
    /// when the file's compressed data turns out faulty).
    const Pixmap& pixmap(int index) const;
    /// True while the pixels of frame `index` are held in memory.
    bool holdsPixels(int index) const;
    /// The driver frame of frame `index`, made through the current 2D driver when missing or
    /// when the graphics changed since it was made; null when out of range or when the driver
    /// has no graphics to make it for.
    std::shared_ptr<ImageFrame> frame(int index);
    /// How the textures of every frame wrap, horizontally (s) and vertically (t): frames made
    /// already change now, frames made later (first drawn, or made again for new graphics) take
    /// it when made.
    void setWrap(TextureWrap s, TextureWrap t);
    /// The frames its users are expected to draw (`inUse[i]` for frame i; empty: every frame).
    /// An image decoded on demand decodes every frame it lacks at once, since they are usually
    /// drawn soon after; frames outside this set are then left out and decoded only when asked
    /// for themselves, so a sheet of many frames of which few are drawn does not hold the
    /// pixels of the others.
    void setFramesInUse(std::vector<bool> inUse);
    /// Lets go of every frame's texture: a picture shown only now and then need not hold its
    /// texture between showings. Each frame is made again when next drawn, from its pixels or,
    /// for an image decoded on demand, from the file's bytes.
    void releaseTextures();

  private:
    friend class BackgroundDecode;
    struct PendingDecode;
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
    // Decodes the source into the frames in use that lack both pixels and a texture, and into
    // `index` (none when -1). Split in three so that the middle part can run on another thread:
    // `startDecode` reads the file's structure and takes the frames' memory, `fillDecode` (which
    // touches no image) decodes into it, `finishDecode` hands the frames over.
    void decode(int index) const;
    std::unique_ptr<PendingDecode> startDecode(int index) const;
    static bool fillDecode(PendingDecode& pending);
    void finishDecode(PendingDecode& pending) const;
    bool hasTexture(int index) const;

    std::optional<Source> m_source;
    std::optional<std::pair<TextureWrap, TextureWrap>> m_wrap;
    std::vector<bool> m_inUse; // empty: every frame
    mutable std::vector<Pixmap> m_pixmaps;
    std::vector<Slot> m_slots;
};

/// Decodes, on a worker thread, the frames in use that images loaded on demand lack (neither
/// pixels nor a texture), while the game thread goes on: the loading screen's pictures are
/// decoded while the game thread opens the window. The frames' memory is taken
/// when the decode starts, on the starting thread, so that it comes from the game thread's heap
/// like every other frame's; the worker touches nothing but its own copy of the work. `finish`,
/// or the destructor, waits for the worker and gives the images their pixels on the calling
/// thread. The images may be drawn or decoded meanwhile: a frame that has its pixels or its
/// texture by then keeps them, and the worker's copy is dropped.
class BackgroundDecode {
  public:
    explicit BackgroundDecode(const std::vector<std::shared_ptr<Image>>& images);
    BackgroundDecode(const BackgroundDecode&) = delete;
    BackgroundDecode& operator=(const BackgroundDecode&) = delete;
    ~BackgroundDecode();
    /// Waits for the worker and hands the decoded frames over (once; later calls do nothing).
    void finish();

  private:
    struct Job {
        std::shared_ptr<Image> image;
        std::unique_ptr<Image::PendingDecode> pending;
    };
    std::vector<Job> m_jobs;
    std::thread m_worker;
    bool m_finished = false;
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
