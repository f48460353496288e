#include "entities/assets/image_size.hpp"

#include "platform/file_bytes.hpp"
#include "platform/gfx/image.hpp"
#include "platform/gfx/png_reader.hpp"

std::optional<ImageSize> readImageSize(const std::string& path) {
    auto bytes = platform::loadBytes(path);
    if (!bytes || bytes->empty()) return std::nullopt;
    platform::PngReader png;
    // Without the checksums only the chunk headers are read: the picture stays compressed.
    if (png.open(*bytes, false)) return ImageSize{png.width(), png.height()};
    auto image = platform::loadImage(*bytes, 0);
    if (!image) return std::nullopt;
    return ImageSize{image->width(), image->height()};
}
