#pragma once
// A quick reader for the plain PNG form every built-in picture has: 8-bit red, green, blue and
// alpha, not interlaced, without colour-space chunks. Such a file decodes to exactly its stored
// bytes, so the image library's result is known; everything else is left to the image library.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <span>

namespace platform {

/// Reads plain PNG files (8-bit RGBA, not interlaced, no gamma, colour-space or palette chunks)
/// row by row. `open` refuses every other file and every file with a fault in its structure,
/// its chunk checksums or its compressed data, so that the caller can hand it to the image
/// library, whose verdict then stands.
class PngReader {
public:
    /// Called with each row from the top: `y` counts from 0, `pixels` holds width x 4 bytes
    /// (red, green, blue, alpha) valid during the call only.
    using RowSink = std::function<void(int y, const std::uint8_t* pixels)>;

    /// Checks the signature, the header and every chunk with, unless checkSums is false, its
    /// checksum. True when the file has the plain form; `bytes` must stay alive until
    /// `readRows` has returned. Without checkSums only the chunk headers are read (the picture
    /// data stays untouched) and `readRows` checks the sums instead.
    bool open(std::span<const std::uint8_t> bytes, bool checkSums = true);
    /// Picture size in pixels (after a successful `open`).
    int width() const { return m_width; }
    int height() const { return m_height; }
    /// Decompresses the picture and passes every row to `sink`, top row first. False when the
    /// compressed data is faulty (too short, too long, bad checksum, unknown row filter) or a
    /// chunk checksum not checked by `open` is wrong; no row is passed on then.
    bool readRows(const RowSink& sink) const;
    /// Bytes a picture needs while it is decoded in place: its pixels and a filter byte a row.
    std::size_t workBytes() const;
    /// Decompresses the picture straight into `pixels`, which must hold `workBytes()` bytes:
    /// afterwards its first width x height x 4 bytes are the rows, top row first, and the rest
    /// is spare. Saves the work buffer and the copy of `readRows` when the whole picture is
    /// wanted. False, with the bytes undefined, when the data is faulty as for `readRows`.
    bool readPixels(std::uint8_t* pixels) const;

  private:
    // Decompresses into `raw` (workBytes() bytes) and undoes the row filters: each row follows
    // its filter byte.
    bool inflateRows(std::uint8_t* raw) const;
    std::span<const std::uint8_t> m_bytes;
    int m_width = 0;
    int m_height = 0;
    int m_dataChunks = 0;
    bool m_sumsChecked = false;
};

} // namespace platform
