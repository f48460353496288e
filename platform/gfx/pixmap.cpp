#include "platform/gfx/pixmap.hpp"

#include "platform/file_bytes.hpp"
#include "platform/file_limits.hpp"
#include "platform/gfx/image_library.hpp"
#include "platform/gfx/png_reader.hpp"
#include "platform/log.hpp"

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <system_error>
#include <unistd.h>
#include <utility>

namespace platform {
namespace {

// FreeImage keeps pictures bottom-up with its own byte order per pixel: these copy rows over.
Pixmap fromBitmap(const ImageLibrary& fi, FIBITMAP* source) {
    // A 32-bit bitmap is read as it is; the conversion would only copy it.
    const bool ready = fi.GetImageType(source) == FIT_BITMAP && fi.GetBPP(source) == 32;
    FIBITMAP* bitmap = ready ? source : fi.ConvertTo32Bits(source);
    if (!bitmap) return {};
    const int width = static_cast<int>(fi.GetWidth(bitmap));
    const int height = static_cast<int>(fi.GetHeight(bitmap));
    Pixmap pixmap = Pixmap::unfilled(width, height);
    for (int y = 0; y < height; ++y) {
        const BYTE* src = fi.GetScanLine(bitmap, height - 1 - y);
        std::uint8_t* dst = pixmap.pixels() + y * pixmap.pitch();
        for (int x = 0; x < width; ++x) {
            dst[x * 4 + 0] = src[x * 4 + FI_RGBA_RED];
            dst[x * 4 + 1] = src[x * 4 + FI_RGBA_GREEN];
            dst[x * 4 + 2] = src[x * 4 + FI_RGBA_BLUE];
            dst[x * 4 + 3] = src[x * 4 + FI_RGBA_ALPHA];
        }
    }
    if (bitmap != source) fi.Unload(bitmap);
    return pixmap;
}

// The plain PNG form without the image library: the same pixels, decoded several times faster.
std::optional<Pixmap> decodePlainPng(std::span<const std::uint8_t> bytes) {
    PngReader reader;
    if (!reader.open(bytes)) return std::nullopt;
    // Decoded where the pixels stay: no work buffer of the picture's size beside them.
    Pixmap pixmap = Pixmap::unfilled(reader.width(), reader.height(), reader.workBytes());
    if (!reader.readPixels(pixmap.pixels())) return std::nullopt;
    return pixmap;
}

// The size a picture's header declares, read by the image library from the header alone;
// nothing when the format's header cannot be read on its own or the header is faulty. The memory
// stream is back at its start afterwards.
struct DeclaredSize {
    std::int64_t width = 0;
    std::int64_t height = 0;
};
std::optional<DeclaredSize> declaredSize(const ImageLibrary& fi, FREE_IMAGE_FORMAT format, FIMEMORY* memory) {
    if (!fi.FIFSupportsNoPixels(format)) return std::nullopt;
    FIBITMAP* header = fi.LoadFromMemory(format, memory, FIF_LOAD_NOPIXELS);
    fi.SeekMemory(memory, 0, SEEK_SET);
    if (!header) return std::nullopt;
    const DeclaredSize size{fi.GetWidth(header), fi.GetHeight(header)};
    fi.Unload(header);
    return size;
}

std::int64_t littleEndian(std::span<const std::uint8_t> bytes, std::size_t at, int count) {
    std::int64_t value = 0;
    for (int i = count - 1; i >= 0; --i)
        value = (value << 8) | bytes[at + static_cast<std::size_t>(i)];
    return value;
}

// The fewest bytes a file of `format` needs to hold a picture of the declared size: the plain
// forms exactly their header and pixel rows, run-length TGA one packet per 128 pixels, every
// other encoding the densest it reaches.
std::int64_t leastBytesFor(FREE_IMAGE_FORMAT format, std::span<const std::uint8_t> bytes, const DeclaredSize& size) {
    const std::int64_t pixels = size.width * size.height;
    if (format == FIF_TARGA && bytes.size() >= 18) {
        const int type = bytes[2];
        const std::int64_t pixelBytes = (bytes[16] + 7) / 8;
        const std::int64_t palette = bytes[1] != 0 ? littleEndian(bytes, 5, 2) * ((bytes[7] + 7) / 8) : 0;
        const std::int64_t head = 18 + bytes[0] + palette;
        if (type == 1 || type == 2 || type == 3) return head + pixels * pixelBytes;
        if (type == 9 || type == 10 || type == 11) return head + (pixels + 127) / 128 * (1 + pixelBytes);
    }
    if (format == FIF_BMP && bytes.size() >= 54 && littleEndian(bytes, 14, 4) >= 40) {
        const std::int64_t compression = littleEndian(bytes, 30, 4);
        // Plain rows (and rows with colour masks), each padded to four bytes.
        if (compression == 0 || compression == 3) {
            const std::int64_t row = (size.width * littleEndian(bytes, 28, 2) + 31) / 32 * 4;
            return littleEndian(bytes, 10, 4) + row * size.height;
        }
    }
    // No encoding the library reads packs more pixels into one byte (deflate's 1032 to 1 over
    // one-bit pixels stays below it).
    return pixels / 16384;
}

// The image library allocates what a file's header declares. Its size is read first, from the
// header alone: an image past the limits, or whose file ends before the data of that size, is
// not loaded; a format whose header cannot be read on its own is not loaded either. The reason
// for a refusal, or nothing.
std::optional<std::string> sizeRefusal(const ImageLibrary& fi, FREE_IMAGE_FORMAT format, FIMEMORY* memory,
                                       std::span<const std::uint8_t> bytes) {
    if (!fi.FIFSupportsNoPixels(format))
        return std::string("Image format ") + fi.GetFormatFromFIF(format) +
               " refused: its size cannot be checked before it is loaded";
    const auto size = declaredSize(fi, format, memory);
    if (!size) return std::string("Image refused: its header cannot be read");
    const std::string pixels = std::to_string(size->width) + " x " + std::to_string(size->height) + " pixels";
    if (!file_limits::imageSizeAllowed(size->width, size->height))
        return "Image of " + pixels + " refused: past the limits of " + std::to_string(file_limits::kMaxImageSide) +
               " pixels a side, " + std::to_string(file_limits::kMaxImagePixels) + " pixels in all";
    const std::int64_t least = leastBytesFor(format, bytes, *size);
    if (static_cast<std::int64_t>(bytes.size()) < least)
        return "Image of " + pixels + " refused: its file ends before its data (" + std::to_string(bytes.size()) +
               " bytes, at least " + std::to_string(least) + " needed)";
    return std::nullopt;
}

FIBITMAP* toBitmap(const ImageLibrary& fi, const Pixmap& pixmap, bool withAlpha) {
    const int bpp = withAlpha ? 32 : 24;
    const int step = bpp / 8;
    FIBITMAP* bitmap = fi.Allocate(pixmap.width(), pixmap.height(), bpp, FI_RGBA_RED_MASK, FI_RGBA_GREEN_MASK,
                                   FI_RGBA_BLUE_MASK);
    if (!bitmap) return nullptr;
    for (int y = 0; y < pixmap.height(); ++y) {
        BYTE* dst = fi.GetScanLine(bitmap, pixmap.height() - 1 - y);
        const std::uint8_t* src = pixmap.pixels() + y * pixmap.pitch();
        for (int x = 0; x < pixmap.width(); ++x) {
            dst[x * step + FI_RGBA_RED] = src[x * 4 + 0];
            dst[x * step + FI_RGBA_GREEN] = src[x * 4 + 1];
            dst[x * step + FI_RGBA_BLUE] = src[x * 4 + 2];
            if (withAlpha) dst[x * step + FI_RGBA_ALPHA] = src[x * 4 + 3];
        }
    }
    return bitmap;
}

} // namespace

Pixmap::Pixmap(int width, int height) : m_width(std::max(width, 0)), m_height(std::max(height, 0)) {
    if (byteCount() > 0) m_pixels.reset(new std::uint8_t[byteCount()]());
}

Pixmap Pixmap::unfilled(int width, int height) {
    return unfilled(width, height, 0);
}

Pixmap Pixmap::unfilled(int width, int height, std::size_t capacity) {
    Pixmap pixmap;
    pixmap.m_width = std::max(width, 0);
    pixmap.m_height = std::max(height, 0);
    if (pixmap.byteCount() > 0)
        pixmap.m_pixels.reset(new std::uint8_t[std::max(pixmap.byteCount(), capacity)]);
    return pixmap;
}

Pixmap::Pixmap(const Pixmap& other) : m_width(other.m_width), m_height(other.m_height) {
    if (byteCount() > 0) {
        m_pixels.reset(new std::uint8_t[byteCount()]);
        std::memcpy(m_pixels.get(), other.m_pixels.get(), byteCount());
    }
}

Pixmap& Pixmap::operator=(const Pixmap& other) {
    if (this != &other) *this = Pixmap(other);
    return *this;
}

Pixmap::Pixmap(Pixmap&& other) noexcept
    : m_width(std::exchange(other.m_width, 0)), m_height(std::exchange(other.m_height, 0)),
      m_pixels(std::move(other.m_pixels)) {}

Pixmap& Pixmap::operator=(Pixmap&& other) noexcept {
    m_width = std::exchange(other.m_width, 0);
    m_height = std::exchange(other.m_height, 0);
    m_pixels = std::move(other.m_pixels);
    return *this;
}

std::optional<Pixmap> Pixmap::load(const std::string& url) {
    auto bytes = loadBytes(url);
    if (!bytes) return std::nullopt;
    return decode(*bytes);
}

std::optional<Pixmap> Pixmap::decode(std::span<const std::uint8_t> bytes) {
    if (bytes.empty()) return std::nullopt;
    if (auto plain = decodePlainPng(bytes)) return plain;
    // Every other form is the image library's, opened the first time such a picture comes.
    const ImageLibrary* library = imageLibrary();
    if (!library) return std::nullopt;
    const ImageLibrary& fi = *library;
    // FreeImage's memory stream takes a non-const pointer but only reads through it.
    FIMEMORY* memory = fi.OpenMemory(const_cast<BYTE*>(bytes.data()), static_cast<DWORD>(bytes.size()));
    if (!memory) return std::nullopt;
    std::optional<Pixmap> result;
    const FREE_IMAGE_FORMAT format = fi.GetFileTypeFromMemory(memory, 0);
    const auto refusal =
        format != FIF_UNKNOWN && fi.FIFSupportsReading(format) ? sizeRefusal(fi, format, memory, bytes) : std::nullopt;
    if (refusal) logLine(LogLevel::Warning, *refusal);
    if (format != FIF_UNKNOWN && fi.FIFSupportsReading(format) && !refusal) {
        if (FIBITMAP* bitmap = fi.LoadFromMemory(format, memory, 0)) {
            Pixmap pixmap = fromBitmap(fi, bitmap);
            fi.Unload(bitmap);
            if (!pixmap.empty()) result = std::move(pixmap);
        }
    }
    fi.CloseMemory(memory);
    return result;
}

bool Pixmap::fileWithinLimits(const std::string& path, std::string* why) {
    // A file that cannot be read is not judged here. A plain PNG is judged without the image
    // library: the reader takes only sizes within the limits (it reads the chunk headers, not the
    // picture), and its header is the one the image library would read.
    const auto bytes = loadBytes(path);
    if (!bytes || PngReader().open(*bytes, false)) return true;
    // Without the image library (logged) no other picture can be loaded: nothing to judge. The
    // bytes already read are judged, not the file a second time.
    const ImageLibrary* library = imageLibrary();
    if (!library) return true;
    const ImageLibrary& fi = *library;
    FIMEMORY* memory = fi.OpenMemory(const_cast<BYTE*>(bytes->data()), static_cast<DWORD>(bytes->size()));
    if (!memory) return true;
    bool within = true;
    const FREE_IMAGE_FORMAT format = fi.GetFileTypeFromMemory(memory, 0);
    if (format != FIF_UNKNOWN && fi.FIFSupportsReading(format)) {
        if (!fi.FIFSupportsNoPixels(format)) {
            if (why) *why = std::string("Image format ") + fi.GetFormatFromFIF(format) + " cannot be checked";
            within = false;
        } else if (const auto size = declaredSize(fi, format, memory)) {
            const std::string pixels =
                "Image of " + std::to_string(size->width) + " x " + std::to_string(size->height) + " pixels";
            if (!file_limits::imageSizeAllowed(size->width, size->height)) {
                if (why) *why = pixels + " is past its limits";
                within = false;
            } else if (static_cast<std::int64_t>(bytes->size()) < leastBytesFor(format, *bytes, *size)) {
                if (why) *why = pixels + " ends before its data";
                within = false;
            }
        }
    }
    fi.CloseMemory(memory);
    return within;
}

std::uint32_t Pixmap::readPixel(int x, int y) const {
    if (x < 0 || y < 0 || x >= m_width || y >= m_height) return 0;
    const std::uint8_t* p = pixels() + (static_cast<std::size_t>(y) * m_width + x) * 4;
    return (std::uint32_t(p[3]) << 24) | (std::uint32_t(p[0]) << 16) | (std::uint32_t(p[1]) << 8) | p[2];
}

void Pixmap::writePixel(int x, int y, std::uint32_t argb) {
    if (x < 0 || y < 0 || x >= m_width || y >= m_height) return;
    std::uint8_t* p = pixels() + (static_cast<std::size_t>(y) * m_width + x) * 4;
    p[0] = static_cast<std::uint8_t>(argb >> 16);
    p[1] = static_cast<std::uint8_t>(argb >> 8);
    p[2] = static_cast<std::uint8_t>(argb);
    p[3] = static_cast<std::uint8_t>(argb >> 24);
}

Pixmap Pixmap::copyRect(int x, int y, int width, int height) const {
    // Only a rectangle reaching outside needs the transparent background.
    const bool inside = x >= 0 && y >= 0 && x + width <= m_width && y + height <= m_height;
    Pixmap out = inside ? Pixmap::unfilled(width, height) : Pixmap(width, height);
    const int x0 = std::max(x, 0), y0 = std::max(y, 0);
    const int x1 = std::min(x + out.width(), m_width), y1 = std::min(y + out.height(), m_height);
    for (int row = y0; row < y1 && x0 < x1; ++row) {
        std::copy_n(pixels() + row * pitch() + x0 * 4, (x1 - x0) * 4,
                    out.pixels() + (row - y) * out.pitch() + (x0 - x) * 4);
    }
    return out;
}

void Pixmap::maskColor(int red, int green, int blue) {
    if (red < 0 || red > 255 || green < 0 || green > 255 || blue < 0 || blue > 255) return;
    // Whole pixels at a time: the three colour bytes compared in one go, alpha left out.
    const std::uint8_t key[4] = {static_cast<std::uint8_t>(red), static_cast<std::uint8_t>(green),
                                 static_cast<std::uint8_t>(blue), 0};
    std::uint32_t keyWord = 0, colourBits = 0;
    const std::uint8_t colourMask[4] = {0xFF, 0xFF, 0xFF, 0};
    std::memcpy(&keyWord, key, 4);
    std::memcpy(&colourBits, colourMask, 4);
    std::uint8_t* p = pixels();
    const std::size_t count = static_cast<std::size_t>(m_width) * m_height;
    std::size_t i = 0;
#if defined(__SSE2__)
    // Four pixels at a time.
    const __m128i keys = _mm_set1_epi32(static_cast<int>(keyWord));
    const __m128i colours = _mm_set1_epi32(static_cast<int>(colourBits));
    for (; i + 4 <= count; i += 4, p += 16) {
        const __m128i four = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
        const __m128i masked = _mm_cmpeq_epi32(_mm_and_si128(four, colours), keys);
        _mm_storeu_si128(reinterpret_cast<__m128i*>(p), _mm_andnot_si128(masked, four));
    }
#endif
    for (; i < count; ++i, p += 4) {
        std::uint32_t pixel;
        std::memcpy(&pixel, p, 4);
        pixel = (pixel & colourBits) == keyWord ? 0u : pixel;
        std::memcpy(p, &pixel, 4);
    }
}

bool Pixmap::savePng(const std::string& path, bool withAlpha) const {
    if (empty()) return false;
    const ImageLibrary* library = imageLibrary();
    if (!library) return false;
    const ImageLibrary& fi = *library;
    FIBITMAP* bitmap = toBitmap(fi, *this, withAlpha);
    if (!bitmap) return false;
    namespace fs = std::filesystem;
    const fs::path target(path);
    // A temporary beside the target, so that the rename stays on one file system.
    fs::path temp = target;
    temp += ".tmp" + std::to_string(::getpid());
    // The fastest compression: a screenshot is taken while the game runs, and the file is only
    // about a third larger than with the default level.
    bool ok = fi.Save(FIF_PNG, bitmap, temp.c_str(), PNG_Z_BEST_SPEED) != 0;
    fi.Unload(bitmap);
    std::error_code error;
    if (ok) {
        fs::rename(temp, target, error);
        ok = !error;
    }
    if (!ok) fs::remove(temp, error);
    return ok;
}

} // namespace platform
