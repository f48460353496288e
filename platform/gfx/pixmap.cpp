#include "platform/gfx/pixmap.hpp"

#include "platform/file_bytes.hpp"

#include <FreeImage.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <system_error>
#include <unistd.h>

namespace platform {
namespace {

// FreeImage keeps pictures bottom-up with its own byte order per pixel: these copy rows over.
Pixmap fromBitmap(FIBITMAP* source) {
    FIBITMAP* bitmap = FreeImage_ConvertTo32Bits(source);
    if (!bitmap) return {};
    const int width = static_cast<int>(FreeImage_GetWidth(bitmap));
    const int height = static_cast<int>(FreeImage_GetHeight(bitmap));
    Pixmap pixmap(width, height);
    for (int y = 0; y < height; ++y) {
        const BYTE* src = FreeImage_GetScanLine(bitmap, height - 1 - y);
        std::uint8_t* dst = pixmap.pixels() + y * pixmap.pitch();
        for (int x = 0; x < width; ++x) {
            dst[x * 4 + 0] = src[x * 4 + FI_RGBA_RED];
            dst[x * 4 + 1] = src[x * 4 + FI_RGBA_GREEN];
            dst[x * 4 + 2] = src[x * 4 + FI_RGBA_BLUE];
            dst[x * 4 + 3] = src[x * 4 + FI_RGBA_ALPHA];
        }
    }
    FreeImage_Unload(bitmap);
    return pixmap;
}

FIBITMAP* toBitmap(const Pixmap& pixmap, bool withAlpha) {
    const int bpp = withAlpha ? 32 : 24;
    const int step = bpp / 8;
    FIBITMAP* bitmap = FreeImage_Allocate(pixmap.width(), pixmap.height(), bpp, FI_RGBA_RED_MASK,
                                          FI_RGBA_GREEN_MASK, FI_RGBA_BLUE_MASK);
    if (!bitmap) return nullptr;
    for (int y = 0; y < pixmap.height(); ++y) {
        BYTE* dst = FreeImage_GetScanLine(bitmap, pixmap.height() - 1 - y);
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

Pixmap::Pixmap(int width, int height)
    : m_width(std::max(width, 0)), m_height(std::max(height, 0)),
      m_pixels(static_cast<std::size_t>(m_width) * m_height * 4, 0) {}

std::optional<Pixmap> Pixmap::load(const std::string& url) {
    auto bytes = loadBytes(url);
    if (!bytes) return std::nullopt;
    return decode(*bytes);
}

std::optional<Pixmap> Pixmap::decode(std::span<const std::uint8_t> bytes) {
    if (bytes.empty()) return std::nullopt;
    // FreeImage's memory stream takes a non-const pointer but only reads through it.
    FIMEMORY* memory = FreeImage_OpenMemory(const_cast<BYTE*>(bytes.data()), static_cast<DWORD>(bytes.size()));
    if (!memory) return std::nullopt;
    std::optional<Pixmap> result;
    const FREE_IMAGE_FORMAT format = FreeImage_GetFileTypeFromMemory(memory, 0);
    if (format != FIF_UNKNOWN && FreeImage_FIFSupportsReading(format)) {
        if (FIBITMAP* bitmap = FreeImage_LoadFromMemory(format, memory, 0)) {
            Pixmap pixmap = fromBitmap(bitmap);
            FreeImage_Unload(bitmap);
            if (!pixmap.empty()) result = std::move(pixmap);
        }
    }
    FreeImage_CloseMemory(memory);
    return result;
}

std::uint32_t Pixmap::readPixel(int x, int y) const {
    if (x < 0 || y < 0 || x >= m_width || y >= m_height) return 0;
    const std::uint8_t* p = m_pixels.data() + (static_cast<std::size_t>(y) * m_width + x) * 4;
    return (std::uint32_t(p[3]) << 24) | (std::uint32_t(p[0]) << 16) | (std::uint32_t(p[1]) << 8) | p[2];
}

void Pixmap::writePixel(int x, int y, std::uint32_t argb) {
    if (x < 0 || y < 0 || x >= m_width || y >= m_height) return;
    std::uint8_t* p = m_pixels.data() + (static_cast<std::size_t>(y) * m_width + x) * 4;
    p[0] = static_cast<std::uint8_t>(argb >> 16);
    p[1] = static_cast<std::uint8_t>(argb >> 8);
    p[2] = static_cast<std::uint8_t>(argb);
    p[3] = static_cast<std::uint8_t>(argb >> 24);
}

Pixmap Pixmap::copyRect(int x, int y, int width, int height) const {
    Pixmap out(width, height);
    const int x0 = std::max(x, 0), y0 = std::max(y, 0);
    const int x1 = std::min(x + out.width(), m_width), y1 = std::min(y + out.height(), m_height);
    for (int row = y0; row < y1 && x0 < x1; ++row) {
        std::copy_n(pixels() + row * pitch() + x0 * 4, (x1 - x0) * 4,
                    out.pixels() + (row - y) * out.pitch() + (x0 - x) * 4);
    }
    return out;
}

void Pixmap::maskColor(int red, int green, int blue) {
    for (std::size_t i = 0; i + 3 < m_pixels.size(); i += 4) {
        if (m_pixels[i] == red && m_pixels[i + 1] == green && m_pixels[i + 2] == blue) {
            m_pixels[i] = m_pixels[i + 1] = m_pixels[i + 2] = m_pixels[i + 3] = 0;
        }
    }
}

bool Pixmap::savePng(const std::string& path, bool withAlpha) const {
    if (empty()) return false;
    FIBITMAP* bitmap = toBitmap(*this, withAlpha);
    if (!bitmap) return false;
    namespace fs = std::filesystem;
    const fs::path target(path);
    // A temporary beside the target, so that the rename stays on one file system.
    fs::path temp = target;
    temp += ".tmp" + std::to_string(::getpid());
    bool ok = FreeImage_Save(FIF_PNG, bitmap, temp.c_str(), PNG_DEFAULT) != 0;
    FreeImage_Unload(bitmap);
    std::error_code error;
    if (ok) {
        fs::rename(temp, target, error);
        ok = !error;
    }
    if (!ok) fs::remove(temp, error);
    return ok;
}

} // namespace platform
