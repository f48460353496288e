#pragma once
// Image fonts: a TrueType font rasterised at one size into glyph images.

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

class Image;

/// A TrueType font rasterised at a fixed pixel size; each glyph becomes a one-frame image
/// (white, its coverage in the alpha channel), made the first time it is asked for.
class ImageFont {
public:
    /// One rasterised glyph. Offsets are from the pen position at the top of the line.
    struct Glyph {
        std::shared_ptr<Image> image; ///< null for a glyph without pixels (a blank)
        float advance = 0;            ///< pen movement after the glyph, in pixels
        float offsetX = 0;            ///< left edge of the image relative to the pen
        float offsetY = 0;            ///< top edge of the image below the top of the line
    };

    /// Loads the font file at `url` (a path or "incbin::" + name) at `size` points (pixels at
    /// 72 dpi); `smoothed` gives anti-aliased, filtered glyphs, otherwise one-bit glyphs.
    /// Null when the file is missing or is no font.
    static std::shared_ptr<ImageFont> load(const std::string& url, int size, bool smoothed = true);
    ~ImageFont();
    ImageFont(const ImageFont&) = delete;
    ImageFont& operator=(const ImageFont&) = delete;

    /// Height of a line in pixels (ascent plus descent).
    int height() const { return m_height; }
    int size() const { return m_size; }
    bool smoothed() const { return m_smoothed; }
    /// The glyph of a Unicode code point (the font's missing-glyph box when it has none).
    const Glyph& glyph(char32_t codePoint);
    /// Width of a UTF-8 text in pixels: the sum of its glyphs' advances.
    float textWidth(std::string_view utf8);

    /// The code points of a UTF-8 text; malformed bytes are taken one by one as Latin-1.
    static std::vector<char32_t> decodeUtf8(std::string_view utf8);

private:
    ImageFont() = default;
    struct Face;
    std::unique_ptr<Face> m_face;
    int m_size = 0;
    bool m_smoothed = true;
    int m_height = 0;
    int m_ascent = 0;
    std::map<char32_t, Glyph> m_glyphs;
};

} // namespace platform
