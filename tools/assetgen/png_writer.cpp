/*
 * Packs pixels into a PNG image in memory and, separately, puts bytes on disk by way of a
 * temporary file. Encoding filters each row against its unfiltered neighbours, compresses all rows
 * together as one zlib stream, then wraps the result in length-prefixed, checksummed chunks.
 * Writing knows nothing of PNG and reports failure through its return value.
 */
#include "png_writer.hpp"

#include <zlib.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>

namespace assetgen {
namespace {

// PNG stores integers most significant byte first, whatever the host's order: 64 becomes 0, 0, 0,
// 64.
void put32(std::vector<std::uint8_t>& out, std::uint32_t v) {
    out.push_back(static_cast<std::uint8_t>(v >> 24));
    out.push_back(static_cast<std::uint8_t>(v >> 16));
    out.push_back(static_cast<std::uint8_t>(v >> 8));
    out.push_back(static_cast<std::uint8_t>(v));
}

void chunk(std::vector<std::uint8_t>& out, const char type[4], const std::vector<std::uint8_t>& data) {
    put32(out, static_cast<std::uint32_t>(data.size()));
    // The checksum covers the type and the data but not the length, so it starts after the four
    // length bytes.
    const std::size_t start = out.size();
    out.insert(out.end(), type, type + 4);
    out.insert(out.end(), data.begin(), data.end());
    const uLong crc = crc32(0L, out.data() + start, static_cast<uInt>(out.size() - start));
    put32(out, static_cast<std::uint32_t>(crc));
}

// Picks the neighbour closest to a + b - c. For a = 10, b = 20, c = 12 the estimate is 18, at
// distances 8, 2 and 6, so b wins. Ties must go to a, then b, because decoders resolve them that
// way.
int paeth(int a, int b, int c) {
    const int p = a + b - c;
    const int pa = std::abs(p - a), pb = std::abs(p - b), pc = std::abs(p - c);
    if (pa <= pb && pa <= pc) return a;
    return pb <= pc ? b : c;
}

// Filters one row with the filter that leaves the smallest sum of absolute values, the usual
// heuristic that compresses flat areas and gradients well.
void filterRow(const std::uint8_t* row, const std::uint8_t* prev, std::size_t n, std::vector<std::uint8_t>& out) {
    std::vector<std::uint8_t> best, trial(n);
    long bestScore = -1;
    for (int f = 0; f < 5; ++f) {
        long score = 0;
        for (std::size_t i = 0; i < n; ++i) {
            // Four bytes back is the same channel of the pixel to the left; neighbours outside the
            // picture count as 0.
            const int a = i >= 4 ? row[i - 4] : 0;
            const int b = prev ? prev[i] : 0;
            const int c = (prev && i >= 4) ? prev[i - 4] : 0;
            int pred = 0;
            switch (f) {
            case 1: pred = a; break;
            case 2: pred = b; break;
            case 3: pred = (a + b) / 2; break;
            case 4: pred = paeth(a, b, c); break;
            default: break;
            }
            const auto v = static_cast<std::uint8_t>(row[i] - pred);
            trial[i] = v;
            // Residuals wrap modulo 256, so 250 stands for -6 and costs 6.
            score += v < 128 ? v : 256 - v;
        }
        // The strict comparison keeps the lowest filter number on a tie.
        if (bestScore < 0 || score < bestScore) {
            bestScore = score;
            best = trial;
            // The filter number goes in front of its row, which is why the caller reserves
            // rowBytes + 1 per row.
            best.insert(best.begin(), static_cast<std::uint8_t>(f));
        }
    }
    out.insert(out.end(), best.begin(), best.end());
}

} // namespace

std::vector<std::uint8_t> encodePng(const Pixels& pixels) {
    const std::size_t rowBytes = static_cast<std::size_t>(pixels.width) * 4;
    std::vector<std::uint8_t> raw;
    raw.reserve((rowBytes + 1) * pixels.height);
    for (int y = 0; y < pixels.height; ++y) {
        const std::uint8_t* row = pixels.rgba.data() + y * rowBytes;
        filterRow(row, y > 0 ? row - rowBytes : nullptr, rowBytes, raw);
    }
    uLongf packedSize = compressBound(static_cast<uLong>(raw.size()));
    std::vector<std::uint8_t> packed(packedSize);
    // packedSize goes in as the buffer's capacity and comes back as the compressed length, which
    // the resize then needs.
    compress2(packed.data(), &packedSize, raw.data(), static_cast<uLong>(raw.size()), 9);
    packed.resize(packedSize);

    std::vector<std::uint8_t> out = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    std::vector<std::uint8_t> header;
    put32(header, static_cast<std::uint32_t>(pixels.width));
    put32(header, static_cast<std::uint32_t>(pixels.height));
    header.insert(header.end(), {8, 6, 0, 0, 0}); // 8 bits, RGBA, deflate, adaptive, no interlace
    chunk(out, "IHDR", header);
    chunk(out, "IDAT", packed);
    chunk(out, "IEND", {});
    return out;
}

bool writeFileAtomically(const std::string& path, const std::vector<std::uint8_t>& bytes) {
    namespace fs = std::filesystem;
    std::error_code ec;
    const fs::path target(path);
    if (target.has_parent_path()) fs::create_directories(target.parent_path(), ec);
    const fs::path temp = fs::path(path + ".tmp");
    {
        std::ofstream out(temp, std::ios::binary | std::ios::trunc);
        if (!out) return false;
        out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
        if (!out) {
            out.close();
            fs::remove(temp, ec);
            return false;
        }
    }
    // The inner scope has closed the stream by now. If the rename fails, the temporary file is
    // removed.
    fs::rename(temp, target, ec);
    if (ec) {
        fs::remove(temp, ec);
        return false;
    }
    return true;
}

} // namespace assetgen
