// The plain PNG reader of the 2D layer and the sheet cutting built on it. Each input is read as
// it is, and once more with its checksums set right (every chunk's CRC, and the zlib stream's
// Adler-32 when the data lies in one chunk), so that mutations reach the header, the chunk
// walk, the decompression and the row filters instead of stopping at a checksum.
#include "platform/gfx/image.hpp"
#include "platform/gfx/png_reader.hpp"

#include <libdeflate.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <span>
#include <vector>

namespace {

constexpr std::size_t kSignatureSize = 8;
// The repair decompresses the data; larger pictures are left as they are.
constexpr std::size_t kMaxRepairBytes = std::size_t(4) << 20;

std::uint32_t readBig32(const std::uint8_t* p) {
    return (std::uint32_t(p[0]) << 24) | (std::uint32_t(p[1]) << 16) | (std::uint32_t(p[2]) << 8) | p[3];
}

void writeBig32(std::uint8_t* p, std::uint32_t v) {
    p[0] = std::uint8_t(v >> 24);
    p[1] = std::uint8_t(v >> 16);
    p[2] = std::uint8_t(v >> 8);
    p[3] = std::uint8_t(v);
}

// Sets the Adler-32 at the end of a zlib stream to the one of what its deflate data holds.
void repairAdler(std::uint8_t* stream, std::size_t size, std::size_t expected) {
    if (size < 6 || expected == 0 || expected > kMaxRepairBytes) return;
    static libdeflate_decompressor* decompressor = libdeflate_alloc_decompressor();
    std::vector<std::uint8_t> out(expected);
    std::size_t produced = 0;
    if (libdeflate_deflate_decompress(decompressor, stream + 2, size - 6, out.data(), out.size(),
                                      &produced) != LIBDEFLATE_SUCCESS)
        return;
    writeBig32(stream + size - 4, libdeflate_adler32(1, out.data(), produced));
}

// The input with its checksums set right, as far as its structure allows.
std::vector<std::uint8_t> repaired(const std::uint8_t* data, std::size_t size) {
    std::vector<std::uint8_t> bytes(data, data + size);
    std::size_t at = kSignatureSize, rawSize = 0;
    while (at + 12 <= bytes.size()) {
        const std::uint32_t length = readBig32(bytes.data() + at);
        if (length > bytes.size() - at - 12) break;
        std::uint8_t* type = bytes.data() + at + 4;
        if (std::memcmp(type, "IHDR", 4) == 0 && length == 13) {
            const std::uint64_t w = readBig32(type + 4), h = readBig32(type + 8);
            if (w <= 4096 && h <= 4096) rawSize = std::size_t((w * 4 + 1) * h);
        }
        if (std::memcmp(type, "IDAT", 4) == 0) repairAdler(type + 4, length, rawSize);
        writeBig32(type + 4 + length, libdeflate_crc32(0, type, 4 + std::size_t(length)));
        at += 12 + std::size_t(length);
    }
    return bytes;
}

void read(std::span<const std::uint8_t> bytes) {
    platform::PngReader reader;
    if (!reader.open(bytes)) return;
    const int width = reader.width(), height = reader.height();
    if (width <= 0 || height <= 0) std::abort();
    int nextRow = 0;
    std::uint32_t sum = 0;
    const bool read = reader.readRows([&](int y, const std::uint8_t* pixels) {
        // Rows come in order, each once, and hold width x 4 readable bytes.
        if (y != nextRow++ || y >= height) std::abort();
        for (int i = 0; i < width * 4; ++i)
            sum += pixels[i];
    });
    if (read && nextRow != height) std::abort();
    if (!read) return;
    // The sheet cutting reads the same rows straight into frames; only a file the plain reader
    // takes is cut, so that the image library never sees the input.
    const int cellWidth = width > 1 ? width / 2 : 1, cellHeight = height > 2 ? height / 3 : 1;
    const auto sheet = platform::loadAnimImage(bytes, cellWidth, cellHeight, 1, 2 + int(sum % 3), 0);
    if (sheet && (sheet->width() != cellWidth || sheet->height() != cellHeight)) std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    read({data, size});
    const std::vector<std::uint8_t> fixed = repaired(data, size);
    read(fixed);
    return 0;
}
