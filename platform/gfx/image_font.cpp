/*
 * Turns font files into glyph images through FreeType, one glyph at a time as text needs them.
 * `load` opens a face, fixes its pixel size and derives the line metrics; `glyph` then rasterises
 * a code point on first request and answers from the cache afterwards. `textWidth` decodes its
 * text and sums the advances of those same glyphs, so measuring a text also fills the cache.
 */
#include "platform/gfx/image_font.hpp"

#include "platform/embedded_files.hpp"
#include "platform/file_bytes.hpp"
#include "platform/gfx/image.hpp"
#include "platform/gfx/pixmap.hpp"

#include <ft2build.h>
#include FT_FREETYPE_H

namespace platform {
namespace {

FT_Library freeType() {
    // One library for the whole run: faces of fonts loaded at any time share it.
    static FT_Library library = [] {
        FT_Library lib = nullptr;
        // A failed start is kept as null for the rest of the run, and `load` then returns null
        // each time.
        if (FT_Init_FreeType(&lib) != 0) lib = nullptr;
        return lib;
    }();
    return library;
}

} // namespace

struct ImageFont::Face {
    SharedBytes bytes; // an embedded face, read by FreeType where it lies for the face's lifetime
    FT_Face face = nullptr;
    // The destructor body runs before the members are destroyed, so FreeType closes the face while
    // `bytes` still exists.
    ~Face() {
        if (face) FT_Done_Face(face);
    }
};

std::shared_ptr<ImageFont> ImageFont::load(const std::string& url, int size, bool smoothed) {
    FT_Library library = freeType();
    if (!library || size <= 0) return nullptr;
    auto face = std::make_unique<Face>();
    FT_Error error = 0;
    if (std::string_view(url).starts_with(kIncbinPrefix)) {
        auto bytes = shareBytes(url);
        if (!bytes || bytes->empty()) return nullptr;
        face->bytes = std::move(*bytes);
        const auto span = face->bytes.span();
        error = FT_New_Memory_Face(library, span.data(), static_cast<FT_Long>(span.size()), 0, &face->face);
    } else {
        // A face on disk is opened by FreeType, which reads only the tables and glyphs it needs
        // instead of a copy of the whole file on the heap.
        error = FT_New_Face(library, url.c_str(), 0, &face->face);
    }
    // With the handle null, the destructor of `Face` does not try to close a face that was never
    // opened.
    if (error != 0) {
        face->face = nullptr;
        return nullptr;
    }
    if (FT_Set_Pixel_Sizes(face->face, 0, static_cast<FT_UInt>(size)) != 0) return nullptr;
    std::shared_ptr<ImageFont> font(new ImageFont());
    const FT_Size_Metrics& metrics = face->face->size->metrics;
    // FreeType gives these metrics in 1/64 pixel; adding 63 before the shift rounds up. An
    // ascender of 1000 gives 1063 >> 6 = 16, and a descender of -200 gives 263 >> 6 = 4, so the
    // height is 20.
    font->m_ascent = static_cast<int>((metrics.ascender + 63) >> 6);
    font->m_height = font->m_ascent + static_cast<int>((-metrics.descender + 63) >> 6);
    font->m_face = std::move(face);
    font->m_size = size;
    font->m_smoothed = smoothed;
    return font;
}

ImageFont::~ImageFont() = default;

const ImageFont::Glyph& ImageFont::glyph(char32_t codePoint) {
    auto found = m_glyphs.find(codePoint);
    if (found != m_glyphs.end()) return found->second;
    // The entry is made before loading, so a code point that fails to load stays cached with its
    // default values and is not tried again.
    Glyph& glyph = m_glyphs[codePoint];
    FT_Face face = m_face->face;
    const FT_Int32 loadFlags = FT_LOAD_RENDER | (m_smoothed ? FT_LOAD_TARGET_NORMAL : FT_LOAD_TARGET_MONO);
    if (FT_Load_Char(face, codePoint, loadFlags) != 0) return glyph;
    const FT_GlyphSlot slot = face->glyph;
    const FT_Bitmap& bitmap = slot->bitmap;
    glyph.advance = static_cast<float>(slot->advance.x) / 64.0f;
    glyph.offsetX = static_cast<float>(slot->bitmap_left);
    // `bitmap_top` counts upwards from the baseline, while the offset counts down from the top of
    // the line: ascent 16 and top 12 give 4.
    glyph.offsetY = static_cast<float>(m_ascent - slot->bitmap_top);
    // A blank glyph such as the space keeps its advance but gets no image.
    if (bitmap.width == 0 || bitmap.rows == 0) return glyph;
    Pixmap pixmap(static_cast<int>(bitmap.width), static_cast<int>(bitmap.rows));
    for (int y = 0; y < pixmap.height(); ++y) {
        const unsigned char* row = bitmap.buffer + y * bitmap.pitch;
        for (int x = 0; x < pixmap.width(); ++x) {
            unsigned coverage = 0;
            if (bitmap.pixel_mode == FT_PIXEL_MODE_MONO) {
                // Mono bitmaps pack eight pixels to a byte, leftmost in the highest bit: x = 10
                // tests mask 0x20 of byte 1.
                coverage = (row[x >> 3] & (0x80 >> (x & 7))) ? 255 : 0;
            } else {
                coverage = row[x];
            }
            // Every pixel is white and only its alpha carries the shape: coverage 128 gives
            // 0x80FFFFFF.
            pixmap.writePixel(x, y, (coverage << 24) | 0xFFFFFF);
        }
    }
    // Glyphs keep their own handle at the top-left corner, whatever the automatic mid-handle.
    glyph.image = std::make_shared<Image>(std::vector<Pixmap>{std::move(pixmap)}, m_smoothed ? FILTEREDIMAGE : 0);
    return glyph;
}

float ImageFont::textWidth(std::string_view utf8) {
    float width = 0;
    for (char32_t c : decodeUtf8(utf8)) width += glyph(c).advance;
    return width;
}

std::vector<char32_t> ImageFont::decodeUtf8(std::string_view utf8) {
    std::vector<char32_t> out;
    out.reserve(utf8.size());
    const auto* s = reinterpret_cast<const unsigned char*>(utf8.data());
    const std::size_t n = utf8.size();
    std::size_t i = 0;
    while (i < n) {
        const unsigned char c = s[i];
        // Stays -1 for bytes that cannot start a sequence, which then take the single-byte path
        // below.
        int extra = -1;
        char32_t cp = c;
        if (c < 0x80) {
            extra = 0;
        } else if (c >= 0xC2 && c <= 0xDF) {
            extra = 1;
            cp = c & 0x1F;
        } else if (c >= 0xE0 && c <= 0xEF) {
            extra = 2;
            cp = c & 0x0F;
        } else if (c >= 0xF0 && c <= 0xF4) {
            extra = 3;
            cp = c & 0x07;
        }
        bool valid = extra >= 0 && i + extra < n;
        for (int k = 1; valid && k <= extra; ++k) {
            if ((s[i + k] & 0xC0) != 0x80) valid = false;
            else cp = (cp << 6) | (s[i + k] & 0x3F);
        }
        if (valid) {
            out.push_back(cp);
            i += extra + 1;
        } else {
            // Texts written in Latin-1 still show their accented letters.
            out.push_back(c);
            // Only one byte is consumed, so the bytes after a broken sequence are each examined
            // afresh.
            ++i;
        }
    }
    return out;
}

} // namespace platform
