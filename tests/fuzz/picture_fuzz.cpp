// Pictures of every form the image library reads (TGA, BMP, GIF, JPEG, PNG of every kind, ...),
// through the path a skin or tile image takes: the file of the level folder is judged by its
// declared size, then loaded and cut into frames as a skin sheet is.
#include "fuzz_environment.hpp"
#include "platform/gfx/image.hpp"
#include "platform/gfx/pixmap.hpp"

#include <cstddef>
#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const fuzz::Run run;
    const std::string path = fuzz::writeInput("maps/Level/picture.tga", data, size);
    // The tile-map editor judges a sheet before it reads it.
    platform::Pixmap::fileWithinLimits(path);
    const std::optional<platform::Pixmap> picture = platform::Pixmap::load(path);
    if (!picture || picture->empty()) return 0;
    const int width = picture->width(), height = picture->height();
    if (width <= 0 || height <= 0) std::abort();
    // Cut into frames as a skin with a frame size of half the picture is.
    const int cellWidth = width > 1 ? width / 2 : 1, cellHeight = height > 1 ? height / 2 : 1;
    const auto sheet = platform::loadAnimImage(path, cellWidth, cellHeight, 0, 2, 0);
    if (sheet && (sheet->width() != cellWidth || sheet->height() != cellHeight)) std::abort();
    return 0;
}
