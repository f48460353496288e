/*
 * Chooses an image header reader by file extension and holds the helpers those readers share. A
 * forced extension replaces the path's own and marks the result's description. Failures come back
 * as an empty optional, and read errors and unknown extensions are also logged.
 */
#include "shell/files/image_info.hpp"

#include "shell/files/image_header_stream.hpp"

#include "platform/stream/open_stream.hpp"
#include "platform/stream/paths.hpp"
#include "shell/core/log.hpp"

#include <algorithm>
#include <cctype>
#include <limits>

namespace image_header {

std::unique_ptr<platform::Stream> openHeaderStream(const std::string& path, platform::ByteOrder order) {
    std::string prefix = path.substr(0, 7);
    // The unsigned char parameter matters because std::tolower is undefined for negative values,
    // which plain char can hold for non-ASCII bytes.
    std::transform(prefix.begin(), prefix.end(), prefix.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    if (prefix == "http://") return nullptr;
    std::unique_ptr<platform::Stream> stream = platform::openStream(path, platform::OpenMode::Read);
    if (stream) stream->setByteOrder(order);
    return stream;
}

std::optional<std::int64_t> colourCount(unsigned bits) {
    // 1 << 62 is the largest power of two a signed 64-bit integer holds; 63 bits would not fit.
    if (bits > 62) return std::nullopt;
    return std::int64_t(1) << bits;
}

std::optional<int> dimension(std::int64_t value) {
    // The check comes before the cast, which would otherwise turn an oversized value into a wrong
    // int. Zero passes.
    if (value < 0 || value > std::numeric_limits<int>::max()) return std::nullopt;
    return static_cast<int>(value);
}

std::nullopt_t readError(const std::string& path) {
    logMessage("Read error in " + path, 3);
    return std::nullopt;
}

} // namespace image_header

std::optional<ImageInfo> getImageInfo(const std::string& path, const std::string& forcedExtension) {
    std::string forced = forcedExtension;
    // One leading dot is dropped, so ".png" and "png" choose the same reader, and "." alone
    // becomes empty and falls back to the path's extension.
    if (!forced.empty() && forced.front() == '.') forced.erase(0, 1);
    std::string extension = forced.empty() ? platform::pathExtension(path) : forced;
    // Only this copy is lowered; the forced extension keeps the caller's spelling for the messages
    // below.
    std::transform(extension.begin(), extension.end(), extension.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });

    std::optional<ImageInfo> result;
    if (extension == "jpg" || extension == "jpeg" || extension == "jpe" || extension == "jfif")
        result = getJpegImageInfo(path);
    else if (extension == "gif")
        result = getGifImageInfo(path);
    else if (extension == "bmp")
        result = getBmpImageInfo(path);
    else if (extension == "png")
        result = getPngImageInfo(path);
    else if (extension == "tga")
        result = getTgaImageInfo(path);
    else {
        logMessage("No image header reader for " + path +
                       " (forced extension: " + (forced.empty() ? std::string("None") : forced) + ")",
                   3);
        return std::nullopt;
    }
    // The note is added even when the forced extension equals the path's own, as the two are not
    // compared.
    if (result && !forced.empty()) result->info += " [WARNING: File is really of type ." + forced + "]";
    return result;
}
