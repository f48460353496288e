#pragma once
// Limits on everything a file can size. Level files, catalogues, the configuration and images
// are outside input: a value past its limit is refused before anything is allocated for it, so
// a hostile or broken file cannot make the game allocate gigabytes or hang while it loads.
// Every limit lies far above what a real level uses; each is tested at the limit and one past.

#include <cstddef>
#include <cstdint>

namespace file_limits {

/// Bytes of one XML file the game reads (levels, catalogues, configuration, save game). The
/// largest tile layer below, written out, stays under it.
inline constexpr std::size_t kMaxXmlFileBytes = 32u * 1024u * 1024u;
/// Bytes of one text in an XML file: an attribute value or the text of an element, except the
/// rows of a tile layer, which are bounded by their cell counts instead.
inline constexpr std::size_t kMaxTextBytes = 64u * 1024u;

/// Cells along one side of a tile layer: its declared width and height, the number of rows
/// ("D" elements) and the values in one row.
inline constexpr int kMaxLayerSide = 16384;
/// Cells of one tile layer: declared width x height, and its rows padded to the longest one
/// (number of rows x values in the longest row).
inline constexpr std::int64_t kMaxLayerCells = 2 * 1024 * 1024;
/// Animated-tile sequences of one tile set ("S" rows).
inline constexpr int kMaxTileSequences = 1024;
/// Values in one sequence row (triples of tile, duration, unused). Rows are padded to the
/// longest, so the sequences of a tile set hold at most 1024 x 768 values.
inline constexpr int kMaxSequenceValues = 3 * 256;
/// Frames of one tile set (its "TileCount").
inline constexpr int kMaxTileCount = 65536;
/// Width, height and overlap of one tile, in pixels (absolute value for the overlap).
inline constexpr int kMaxTileSide = 4096;

/// Width or height of an image in pixels, for our PNG reader and for the image library.
inline constexpr int kMaxImageSide = 16384;
/// Pixels of one image (64 Mi pixels: 256 MiB of RGBA).
inline constexpr std::int64_t kMaxImagePixels = 64 * 1024 * 1024;

/// True when an image of `width` x `height` pixels is within the two limits above.
constexpr bool imageSizeAllowed(std::int64_t width, std::int64_t height) {
    return width > 0 && height > 0 && width <= kMaxImageSide && height <= kMaxImageSide &&
           width * height <= kMaxImagePixels;
}

/// Elements of an entities file (gravity and entities together).
inline constexpr int kMaxEntityElements = 100000;
/// Entries of one catalogue file (skins, sounds, or particle and emitter presets).
inline constexpr int kMaxCatalogueEntries = 4096;

/// Virtual screen width and height in the configuration file; a value outside 1 .. this limit
/// counts as absent.
inline constexpr int kMaxVirtualSide = 16384;
/// Requested window width and height; outside 1 .. this limit counts as absent.
inline constexpr int kMaxWindowSide = 16384;

} // namespace file_limits
