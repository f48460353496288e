#pragma once
// A picture in memory: 32-bit pixels, rows from top to bottom, bytes red, green, blue, alpha.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace platform {

/// A 32-bit picture in memory (red, green, blue, alpha bytes per pixel, top row first).
class Pixmap {
  public:
    /// An empty pixmap (0 x 0).
    Pixmap() = default;
    /// A pixmap of width x height pixels, all transparent black. Negative sizes count as 0.
    Pixmap(int width, int height);
    /// A pixmap of width x height pixels whose bytes are left unset, for readers that write
    /// every pixel straight away (clearing memory that is overwritten at once costs time).
    static Pixmap unfilled(int width, int height);
    /// The same with room for at least `capacity` bytes behind `pixels()`, for readers that
    /// need more room than the pixels while they decode in place.
    static Pixmap unfilled(int width, int height, std::size_t capacity);
    Pixmap(const Pixmap& other);
    Pixmap& operator=(const Pixmap& other);
    /// Moving leaves the source empty (0 x 0).
    Pixmap(Pixmap&& other) noexcept;
    Pixmap& operator=(Pixmap&& other) noexcept;

    /// Decodes an image file (PNG, JPEG, TGA, BMP and the other formats of the image library)
    /// read from `url`: a path on disk or "incbin::" + an embedded file's name. Nothing when the
    /// file is missing or cannot be decoded.
    static std::optional<Pixmap> load(const std::string& url);
    /// Decodes an image file held in memory. Nothing when the bytes are no image, or when the
    /// size its header declares is past the image limits (logged; nothing is allocated for it).
    static std::optional<Pixmap> decode(std::span<const std::uint8_t> bytes);
    /// Reads only the header of the image file at `path` (on disk) and tells whether the size it
    /// declares is within the image limits; false with `why` set when it is not, or when the
    /// format cannot report its size before it is loaded. A file that is missing or no image
    /// the image library knows is not judged here: true.
    static bool fileWithinLimits(const std::string& path, std::string* why = nullptr);

    int width() const { return m_width; }
    int height() const { return m_height; }
    bool empty() const { return m_width == 0 || m_height == 0; }
    /// Bytes per row (width x 4).
    int pitch() const { return m_width * 4; }
    /// The pixel bytes, `pitch()` per row, top row first.
    std::uint8_t* pixels() { return m_pixels.get(); }
    const std::uint8_t* pixels() const { return m_pixels.get(); }

    /// The pixel at (x, y) as 0xAARRGGBB; 0 outside the pixmap.
    std::uint32_t readPixel(int x, int y) const;
    /// Sets the pixel at (x, y) from 0xAARRGGBB; a point outside the pixmap is ignored.
    void writePixel(int x, int y, std::uint32_t argb);

    /// A copy of the rectangle (x, y, width, height), clipped to this pixmap; the parts outside
    /// stay transparent black.
    Pixmap copyRect(int x, int y, int width, int height) const;
    /// Makes every pixel of colour (red, green, blue) fully transparent (all four bytes 0).
    void maskColor(int red, int green, int blue);

    /// Saves as PNG, with or without the alpha channel (without: 24-bit colour). The file is
    /// written to a temporary name in the same folder and then renamed over `path`, so a
    /// failed save leaves an existing file as it was. Returns false when the save failed.
    bool savePng(const std::string& path, bool withAlpha = true) const;

  private:
    std::size_t byteCount() const { return static_cast<std::size_t>(m_width) * m_height * 4; }

    int m_width = 0;
    int m_height = 0;
    std::unique_ptr<std::uint8_t[]> m_pixels;
};

} // namespace platform
