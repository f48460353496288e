#pragma once
// PNG files written byte by byte for tests, in the plain form (8-bit RGBA) or in the forms only
// the image library reads (palette, grey, RGB without alpha, 16-bit samples). Rows are stored
// unfiltered and compressed with zlib.

#include <zlib.h>

#include <cstdint>
#include <map>
#include <stdexcept>
#include <vector>

namespace testpng {

using Bytes = std::vector<std::uint8_t>;

enum class Form { Rgba8, Rgb8, Grey8, Palette8, Rgba16 };

/// A picture as red, green, blue, alpha bytes, top row first.
struct Picture {
    int width = 0;
    int height = 0;
    Bytes rgba;
};

/// A picture whose rows and columns all differ, so that a flipped or mirrored reading shows; with
/// `grey` every pixel is an opaque grey, with `fewColours` it uses at most 16 colours (a palette).
inline Picture testPicture(int width, int height, bool grey = false, bool fewColours = false) {
    Picture p{width, height, {}};
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            std::uint8_t r = static_cast<std::uint8_t>(x * 29 + y * 3);
            std::uint8_t g = static_cast<std::uint8_t>(y * 41 + 7);
            std::uint8_t b = static_cast<std::uint8_t>((x ^ y) * 13);
            std::uint8_t a = static_cast<std::uint8_t>((x + y) % 4 == 0 ? 0 : 255 - x * 5);
            if (fewColours) {
                const int k = (x + 2 * y) % 16;
                r = static_cast<std::uint8_t>(k * 16);
                g = static_cast<std::uint8_t>(255 - k * 8);
                b = static_cast<std::uint8_t>(k * k);
                a = static_cast<std::uint8_t>(k % 3 == 0 ? 0 : 255 - k);
            }
            if (grey) g = b = r, a = 255;
            p.rgba.insert(p.rgba.end(), {r, g, b, a});
        }
    return p;
}

/// What a reader that gives 8-bit RGBA makes of `picture` written in `form`: without alpha every
/// pixel is opaque.
inline Picture expectedReading(const Picture& picture, Form form) {
    Picture out = picture;
    if (form == Form::Rgb8 || form == Form::Grey8)
        for (std::size_t i = 3; i < out.rgba.size(); i += 4)
            out.rgba[i] = 255;
    return out;
}

/// Appends `v` as four bytes, most significant first.
inline void putBig32(Bytes& out, std::uint32_t v) {
    for (int shift = 24; shift >= 0; shift -= 8)
        out.push_back(static_cast<std::uint8_t>(v >> shift));
}
/// Appends a chunk: its length, type, data and checksum.
inline void putChunk(Bytes& out, const char* type, const Bytes& data) {
    putBig32(out, static_cast<std::uint32_t>(data.size()));
    const std::size_t start = out.size();
    out.insert(out.end(), type, type + 4);
    out.insert(out.end(), data.begin(), data.end());
    putBig32(out,
             static_cast<std::uint32_t>(crc32(0, out.data() + start, static_cast<uInt>(out.size() - start))));
}

/// zlib's compression of the filtered rows.
inline Bytes deflated(const Bytes& raw) {
    uLongf packedSize = compressBound(static_cast<uLong>(raw.size()));
    Bytes packed(packedSize);
    compress2(packed.data(), &packedSize, raw.data(), static_cast<uLong>(raw.size()), 6);
    packed.resize(packedSize);
    return packed;
}

/// The PNG signature followed by the header chunk.
inline Bytes signatureAndHeader(std::uint32_t width, std::uint32_t height, int depth, int colourType,
                                int interlace = 0) {
    Bytes out = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    Bytes header;
    putBig32(header, width);
    putBig32(header, height);
    header.insert(header.end(), {static_cast<std::uint8_t>(depth), static_cast<std::uint8_t>(colourType), 0, 0,
                                 static_cast<std::uint8_t>(interlace)});
    putChunk(out, "IHDR", header);
    return out;
}

/// `picture` as a PNG file of the given form. A grey form takes the red channel; a palette form
/// needs at most 256 colours (throws otherwise) and keeps alpha in a transparency chunk.
inline Bytes write(const Picture& picture, Form form) {
    int depth = 8, colourType = 6;
    switch (form) {
    case Form::Rgba8:
        break;
    case Form::Rgb8:
        colourType = 2;
        break;
    case Form::Grey8:
        colourType = 0;
        break;
    case Form::Palette8:
        colourType = 3;
        break;
    case Form::Rgba16:
        depth = 16;
        break;
    }
    std::map<std::uint32_t, std::uint8_t> index;
    Bytes palette, alphas, raw;
    for (int y = 0; y < picture.height; ++y) {
        raw.push_back(0); // no row filter
        for (int x = 0; x < picture.width; ++x) {
            const std::uint8_t* px = &picture.rgba[(static_cast<std::size_t>(y) * picture.width + x) * 4];
            switch (form) {
            case Form::Rgba8:
                raw.insert(raw.end(), px, px + 4);
                break;
            case Form::Rgb8:
                raw.insert(raw.end(), px, px + 3);
                break;
            case Form::Grey8:
                raw.push_back(px[0]);
                break;
            case Form::Rgba16:
                for (int c = 0; c < 4; ++c)
                    raw.insert(raw.end(), {px[c], px[c]}); // v * 257
                break;
            case Form::Palette8: {
                const std::uint32_t key = (std::uint32_t(px[0]) << 24) | (std::uint32_t(px[1]) << 16) |
                                          (std::uint32_t(px[2]) << 8) | px[3];
                auto found = index.find(key);
                if (found == index.end()) {
                    if (index.size() == 256) throw std::runtime_error("more than 256 colours");
                    found = index.emplace(key, static_cast<std::uint8_t>(index.size())).first;
                    palette.insert(palette.end(), px, px + 3);
                    alphas.push_back(px[3]);
                }
                raw.push_back(found->second);
                break;
            }
            }
        }
    }
    const Bytes packed = deflated(raw);
    Bytes out = signatureAndHeader(static_cast<std::uint32_t>(picture.width), static_cast<std::uint32_t>(picture.height),
                                   depth, colourType);
    if (form == Form::Palette8) {
        putChunk(out, "PLTE", palette);
        putChunk(out, "tRNS", alphas);
    }
    putChunk(out, "IDAT", packed);
    putChunk(out, "IEND", {});
    return out;
}

} // namespace testpng
