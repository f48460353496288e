#include "platform/gfx/png_reader.hpp"

#include "platform/file_limits.hpp"

#include <libdeflate.h>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string_view>
#include <vector>

namespace platform {
namespace {

constexpr std::uint8_t kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
constexpr int kBytesPerPixel = 4;

std::uint32_t readBig32(const std::uint8_t* p) {
    return (std::uint32_t(p[0]) << 24) | (std::uint32_t(p[1]) << 16) | (std::uint32_t(p[2]) << 8) | p[3];
}

// Chunks that only carry notes the image library keeps beside the picture (a suggested
// background colour among them, and the virtual page some editors add, which it skips); any
// other chunk (gamma, colour spaces, palettes, significant bits, unknown ones) may change the
// pixels it delivers, so such files go to the image library.
bool isHarmlessNote(std::string_view type) {
    return type == "tEXt" || type == "zTXt" || type == "iTXt" || type == "tIME" || type == "pHYs" ||
           type == "bKGD" || type == "vpAg";
}

struct Chunk {
    std::string_view type;
    std::span<const std::uint8_t> data;
};

// Walks the chunks after the signature, checking each length and, with checkSums, each
// checksum; stops at IEND.
template <class Visit> bool forEachChunk(std::span<const std::uint8_t> bytes, bool checkSums, Visit&& visit) {
    std::size_t at = sizeof kSignature;
    while (at + 12 <= bytes.size()) {
        const std::uint32_t length = readBig32(bytes.data() + at);
        if (length > bytes.size() - at - 12) return false;
        const std::uint8_t* type = bytes.data() + at + 4;
        const std::uint32_t stored = readBig32(type + 4 + length);
        if (checkSums && libdeflate_crc32(0, type, 4 + std::size_t(length)) != stored) return false;
        const Chunk chunk{std::string_view(reinterpret_cast<const char*>(type), 4), {type + 4, length}};
        if (!visit(chunk)) return false;
        if (chunk.type == "IEND") return true;
        at += 12 + std::size_t(length);
    }
    return false;
}

struct Decompressor {
    libdeflate_decompressor* handle = libdeflate_alloc_decompressor();
    ~Decompressor() { libdeflate_free_decompressor(handle); }
};

// Work space kept between pictures: a fresh buffer per picture would be paged in anew each
// time. Large pictures (beyond 512 x 512) get a buffer of their own that goes with them, so
// that no large buffer stays behind once the pictures are decoded.
constexpr std::size_t kKeptScratchBytes = std::size_t(1) << 20;

struct Scratch {
    std::vector<std::uint8_t> joined; // the compressed data when it spans several chunks
    std::unique_ptr<std::uint8_t[]> raw;
    std::size_t rawSize = 0;
};

Scratch& scratch() {
    thread_local Scratch s;
    return s;
}

#if defined(__SSE2__)
// The filters that predict from the pixel on the left run one pixel after the other; the four
// bytes of a pixel are independent, so each pixel is worked on as four 16-bit lanes.
__m128i loadPixel(const std::uint8_t* p) {
    std::int32_t v;
    std::memcpy(&v, p, 4);
    return _mm_unpacklo_epi8(_mm_cvtsi32_si128(v), _mm_setzero_si128());
}

void storePixel(std::uint8_t* p, __m128i lanes) {
    const std::int32_t v = _mm_cvtsi128_si32(_mm_packus_epi16(lanes, lanes));
    std::memcpy(p, &v, 4);
}

__m128i absolute(__m128i v) {
    return _mm_max_epi16(v, _mm_sub_epi16(_mm_setzero_si128(), v));
}

__m128i select(__m128i mask, __m128i ifSet, __m128i otherwise) {
    return _mm_or_si128(_mm_and_si128(mask, ifSet), _mm_andnot_si128(mask, otherwise));
}

void unfilterAverage(std::uint8_t* row, const std::uint8_t* prior, std::size_t stride) {
    const __m128i byte = _mm_set1_epi16(0xFF);
    __m128i left = _mm_setzero_si128();
    for (std::size_t i = 0; i < stride; i += kBytesPerPixel) {
        const __m128i predicted = _mm_srli_epi16(_mm_add_epi16(left, loadPixel(prior + i)), 1);
        left = _mm_and_si128(_mm_add_epi16(loadPixel(row + i), predicted), byte);
        storePixel(row + i, left);
    }
}

void unfilterPaeth(std::uint8_t* row, const std::uint8_t* prior, std::size_t stride) {
    const __m128i byte = _mm_set1_epi16(0xFF);
    __m128i a = _mm_setzero_si128(), c = _mm_setzero_si128();
    for (std::size_t i = 0; i < stride; i += kBytesPerPixel) {
        const __m128i b = loadPixel(prior + i);
        // With p = a + b - c: |p - a| = |b - c|, |p - b| = |a - c|, |p - c| = |(b - c) + (a - c)|.
        const __m128i bc = _mm_sub_epi16(b, c), ac = _mm_sub_epi16(a, c);
        const __m128i pa = absolute(bc), pb = absolute(ac), pc = absolute(_mm_add_epi16(bc, ac));
        // a where pa is the smallest, else b where pb is, else c: ties go to a, then b.
        const __m128i smallest = _mm_min_epi16(pa, _mm_min_epi16(pb, pc));
        __m128i predicted = select(_mm_cmpeq_epi16(pb, smallest), b, c);
        predicted = select(_mm_cmpeq_epi16(pa, smallest), a, predicted);
        a = _mm_and_si128(_mm_add_epi16(loadPixel(row + i), predicted), byte);
        storePixel(row + i, a);
        c = b;
    }
}
#else
std::uint8_t paeth(int a, int b, int c) {
    const int p = a + b - c;
    const int pa = std::abs(p - a), pb = std::abs(p - b), pc = std::abs(p - c);
    if (pa <= pb && pa <= pc) return static_cast<std::uint8_t>(a);
    return static_cast<std::uint8_t>(pb <= pc ? b : c);
}

void unfilterAverage(std::uint8_t* row, const std::uint8_t* prior, std::size_t stride) {
    for (std::size_t i = 0; i < kBytesPerPixel; ++i)
        row[i] = static_cast<std::uint8_t>(row[i] + (prior[i] >> 1));
    for (std::size_t i = kBytesPerPixel; i < stride; ++i)
        row[i] = static_cast<std::uint8_t>(row[i] + ((row[i - kBytesPerPixel] + prior[i]) >> 1));
}

void unfilterPaeth(std::uint8_t* row, const std::uint8_t* prior, std::size_t stride) {
    for (std::size_t i = 0; i < kBytesPerPixel; ++i)
        row[i] = static_cast<std::uint8_t>(row[i] + prior[i]);
    for (std::size_t i = kBytesPerPixel; i < stride; ++i)
        row[i] = static_cast<std::uint8_t>(
            row[i] + paeth(row[i - kBytesPerPixel], prior[i], prior[i - kBytesPerPixel]));
}
#endif

// Undoes the row filter of `row` in place; `prior` is the unfiltered row above (null for the
// first row, which counts as zeros).
bool unfilter(int filter, std::uint8_t* row, const std::uint8_t* prior, std::size_t stride) {
    constexpr std::size_t bpp = kBytesPerPixel;
    switch (filter) {
    case 0:
        return true;
    case 1:
        for (std::size_t i = bpp; i < stride; ++i)
            row[i] = static_cast<std::uint8_t>(row[i] + row[i - bpp]);
        return true;
    case 2:
        if (prior)
            for (std::size_t i = 0; i < stride; ++i)
                row[i] = static_cast<std::uint8_t>(row[i] + prior[i]);
        return true;
    case 3:
        if (prior) {
            unfilterAverage(row, prior, stride);
            return true;
        }
        for (std::size_t i = bpp; i < stride; ++i)
            row[i] = static_cast<std::uint8_t>(row[i] + (row[i - bpp] >> 1));
        return true;
    case 4:
        if (prior) {
            unfilterPaeth(row, prior, stride);
            return true;
        }
        // With nothing above, the predictor is the left neighbour: the Sub filter.
        for (std::size_t i = bpp; i < stride; ++i)
            row[i] = static_cast<std::uint8_t>(row[i] + row[i - bpp]);
        return true;
    default:
        return false;
    }
}

} // namespace

bool PngReader::open(std::span<const std::uint8_t> bytes, bool checkSums) {
    m_bytes = {};
    m_width = m_height = m_dataChunks = 0;
    if (bytes.size() < sizeof kSignature || std::memcmp(bytes.data(), kSignature, sizeof kSignature) != 0)
        return false;
    bool first = true, dataEnded = false;
    int width = 0, height = 0, dataChunks = 0;
    std::size_t dataBytes = 0;
    const bool whole = forEachChunk(bytes, checkSums, [&](const Chunk& chunk) {
        if (first) {
            first = false;
            if (chunk.type != "IHDR" || chunk.data.size() != 13) return false;
            const std::uint8_t* h = chunk.data.data();
            const std::uint32_t w = readBig32(h), ht = readBig32(h + 4);
            // 8 bits per sample, colour type 6 (RGBA), deflate, adaptive filters, no interlace.
            // Past the image limits nothing is allocated (the sizes below then never overflow).
            if (!file_limits::imageSizeAllowed(w, ht)) return false;
            if (h[8] != 8 || h[9] != 6 || h[10] != 0 || h[11] != 0 || h[12] != 0) return false;
            width = static_cast<int>(w);
            height = static_cast<int>(ht);
            return true;
        }
        if (chunk.type == "IDAT") {
            // The compressed data must come in one run of chunks.
            if (dataEnded) return false;
            ++dataChunks;
            dataBytes += chunk.data.size();
            return true;
        }
        if (dataChunks > 0) dataEnded = true;
        if (chunk.type == "IEND") return chunk.data.empty() && dataChunks > 0;
        return isHarmlessNote(chunk.type);
    });
    if (!whole) return false;
    // Deflate expands data at most 1032-fold, so a header claiming more pixels than its data
    // could hold is refused before a buffer for them is made (a file of a few bytes would
    // otherwise cost a gigabyte twice over).
    constexpr std::size_t kMaxDeflateRatio = 1032;
    const std::size_t rawSize = (std::size_t(width) * kBytesPerPixel + 1) * std::size_t(height);
    if (dataBytes * kMaxDeflateRatio < rawSize) return false;
    m_bytes = bytes;
    m_width = width;
    m_height = height;
    m_dataChunks = dataChunks;
    m_sumsChecked = checkSums;
    return true;
}

bool PngReader::inflateRows(std::uint8_t* raw) const {
    if (m_bytes.empty()) return false;
    Scratch& s = scratch();

    // The compressed stream, joined when it spans several chunks.
    std::span<const std::uint8_t> stream;
    s.joined.clear();
    // Checksums not checked by `open` are checked here; a faulty one gives no rows.
    const bool whole = forEachChunk(m_bytes, !m_sumsChecked, [&](const Chunk& chunk) {
        if (chunk.type != "IDAT") return true;
        if (m_dataChunks == 1)
            stream = chunk.data;
        else
            s.joined.insert(s.joined.end(), chunk.data.begin(), chunk.data.end());
        return true;
    });
    if (!whole) return false;
    if (m_dataChunks > 1) stream = s.joined;

    thread_local Decompressor decompressor;
    if (!decompressor.handle) return false;
    const std::size_t stride = std::size_t(m_width) * kBytesPerPixel;
    const std::size_t rawSize = workBytes();
    std::size_t consumed = 0, produced = 0;
    // The stream must fill the rows exactly and end where the data ends.
    const libdeflate_result result = libdeflate_zlib_decompress_ex(
        decompressor.handle, stream.data(), stream.size(), raw, rawSize, &consumed, &produced);
    if (result != LIBDEFLATE_SUCCESS || consumed != stream.size() || produced != rawSize) return false;

    const std::uint8_t* prior = nullptr;
    for (int y = 0; y < m_height; ++y) {
        std::uint8_t* row = raw + std::size_t(y) * (stride + 1);
        if (!unfilter(row[0], row + 1, prior, stride)) return false;
        prior = row + 1;
    }
    return true;
}

std::size_t PngReader::workBytes() const {
    // Each row is stored as its filter byte and then the filtered pixels.
    return (std::size_t(m_width) * kBytesPerPixel + 1) * std::size_t(m_height);
}

bool PngReader::readRows(const RowSink& sink) const {
    if (m_bytes.empty()) return false;
    Scratch& s = scratch();
    const std::size_t stride = std::size_t(m_width) * kBytesPerPixel;
    const std::size_t rawSize = workBytes();
    std::unique_ptr<std::uint8_t[]> own;
    std::uint8_t* raw = nullptr;
    if (rawSize > kKeptScratchBytes) {
        own.reset(new std::uint8_t[rawSize]);
        raw = own.get();
    } else {
        if (s.rawSize < rawSize) {
            s.raw.reset(new std::uint8_t[rawSize]);
            s.rawSize = rawSize;
        }
        raw = s.raw.get();
    }
    if (!inflateRows(raw)) return false;
    for (int y = 0; y < m_height; ++y)
        sink(y, raw + std::size_t(y) * (stride + 1) + 1);
    return true;
}

bool PngReader::readPixels(std::uint8_t* pixels) const {
    if (!inflateRows(pixels)) return false;
    // Each row moves down over the filter bytes before it, from the top: a row never lands
    // on a row still to be moved.
    const std::size_t stride = std::size_t(m_width) * kBytesPerPixel;
    for (int y = 0; y < m_height; ++y)
        std::memmove(pixels + std::size_t(y) * stride, pixels + std::size_t(y) * (stride + 1) + 1, stride);
    return true;
}

} // namespace platform
