#pragma once
// Opening a stream by URL: "incbin::" + name opens an embedded file, anything else a file on disk.

#include "platform/stream/stream.hpp"

#include <memory>
#include <string>

namespace platform {

/// Opens `url` in `mode`. "incbin::" + name gives a read-only stream over the embedded file of
/// that exact name (nothing when the name is unknown or `mode` is not Read); any other URL is a
/// path on disk (`FileStream`). Returns nothing when the stream cannot be opened.
std::unique_ptr<Stream> openStream(const std::string& url, OpenMode mode);

} // namespace platform
