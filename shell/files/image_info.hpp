#pragma once
// Image header readers: the size, colour count and format description of BMP, GIF, JPEG, PNG
// and TGA files, read from their headers without decoding the picture. The skin panel fills
// in the frame size of a typed image path with them.

#include <cstdint>
#include <optional>
#include <string>

/// What an image header states.
struct ImageInfo {
    int width = 0;           ///< pixels
    int height = 0;          ///< pixels
    std::int64_t colors = 0; ///< 2 to the power of the bits per pixel the header states
    std::string info;        ///< the format variant, e.g. "No compression"
};

/// Reads the header of the image at `path` with the reader its extension names ("jpg", "jpeg",
/// "jpe", "jfif", "gif", "bmp", "png", "tga", in any case); a non-empty `forcedExtension`
/// (with or without a leading ".") chooses the reader instead and, when it gives a result,
/// " [WARNING: File is really of type ." + that extension + "]" is appended to the description.
/// Nothing for an unknown extension or when the reader gives nothing.
std::optional<ImageInfo> getImageInfo(const std::string& path, const std::string& forcedExtension);

/// The five readers. Each opens a stream on `path` (embedded "incbin::" names included; web
/// addresses are not read) and gives nothing for a missing file, a wrong signature, a short
/// file, a size that does not fit in an int or a colour count past 2^62.
std::optional<ImageInfo> getBmpImageInfo(const std::string& path);
std::optional<ImageInfo> getGifImageInfo(const std::string& path);
std::optional<ImageInfo> getJpegImageInfo(const std::string& path);
std::optional<ImageInfo> getPngImageInfo(const std::string& path);
std::optional<ImageInfo> getTgaImageInfo(const std::string& path);
