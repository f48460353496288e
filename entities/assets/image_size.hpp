#pragma once
// The size of a picture file, for the skin panel's image information.

#include <optional>
#include <string>

/// Width and height of a picture in pixels.
struct ImageSize {
    int width = 0;
    int height = 0;
};

/// The size of the picture at `path` (a file on disk or "incbin::" + embedded name): a plain
/// PNG is read from its header alone, any other picture is decoded. Nothing when the file
/// cannot be read or is no picture.
std::optional<ImageSize> readImageSize(const std::string& path);
