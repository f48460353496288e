#pragma once
// What the image header readers share: opening the stream, the colour count and the report of
// a read error. Private to the readers of shell/files.

#include "platform/stream/stream.hpp"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

namespace image_header {

/// A read stream on `path` in `order`; nothing for a web address ("http://" in any case, which
/// the stream layer does not read) or a file that cannot be opened.
std::unique_ptr<platform::Stream> openHeaderStream(const std::string& path, platform::ByteOrder order);

/// 2^bits, or nothing when it would not fit in 63 bits.
std::optional<std::int64_t> colourCount(unsigned bits);

/// A header dimension as an int; nothing when it does not fit.
std::optional<int> dimension(std::int64_t value);

/// Writes "Read error in " + path to the log's detail level and returns nothing.
std::nullopt_t readError(const std::string& path);

} // namespace image_header
