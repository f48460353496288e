#pragma once
// A tile set: one image cut into equal cells, plus the animated-tile sequences that play
// through some of those cells over time.

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace platform {
class Image;
}

/// Tile-image name that stands for the built-in tile sheet loaded at start-up.
inline constexpr const char* kDefaultTileImageName = "Kelvoran.png";

/// Folder of levels and tile images, relative to the program folder.
inline constexpr const char* kMapsFolder = "maps/";

/// What a tile set asks its image loader for.
struct TileImageRequest {
    std::string identifier; ///< the image name as the tile-layer file gives it
    std::string path;       ///< "maps/" + the normalised name (inside the maps folder)
    bool builtin = false;   ///< the name is "Kelvoran.png": use the sheet loaded at start-up
    int tileW = 0;          ///< frame width in pixels
    int tileH = 0;          ///< frame height in pixels
    int tileCount = 0;      ///< frames wanted, starting at frame 0
};

/// A loaded tile image as the drawing layer hands it back.
struct TileImage {
    std::shared_ptr<platform::Image> handle; ///< the drawing layer's image, one frame per tile
    int frameCount = 0;                      ///< frames the image really holds
    int frameW = 0;                          ///< frame width in pixels
    int frameH = 0;                          ///< frame height in pixels
};

/// Loads the image of a tile set; returns nothing when the image cannot be loaded.
using TileImageLoader = std::function<std::optional<TileImage>(const TileImageRequest&)>;

/// Resolves a tile-image name read from a file to "maps/" + its normalised form. Returns nothing
/// for an empty name, an absolute name, or one whose ".." steps leave the maps folder.
std::optional<std::string> tileImagePath(const std::string& identifier);

/// Tile set of one layer: image, cell size, overlap, frame count and animated sequences.
class TTileSet {
  public:
    std::string Identifier;                  ///< image name, relative to "maps/"
    std::optional<TileImage> TileSetImage;   ///< the image; none when it could not be loaded
    int TileW = 0;                           ///< cell width in pixels
    int TileH = 0;                           ///< cell height in pixels
    int Overlap = 0;                         ///< pixels by which neighbouring tiles overlap
    int TileCount = 0;                       ///< frames in the image
    std::vector<std::vector<int>> Sequences; ///< row k-1 = sequence k: triples (tile, ms, unused)
    std::vector<std::int64_t> TotalFrames;   ///< per sequence, the sum of its durations in ms

    /// Stores the values and sequences, computes `TotalFrames` over complete triples, and loads
    /// the image through `loader` (no loader, or a name outside the maps folder: no image).
    void Init(const std::string& identifier, int tileW, int tileH, int overlap, int tileCount,
              std::vector<std::vector<int>> sequences, const TileImageLoader& loader = {});

    /// Tile number shown at `timeMs` by sequence |code| (1-based); 0 when that sequence does not
    /// exist. A sequence whose durations sum to 0 or less always shows its first tile.
    int GetSequenceFrame(std::int64_t code, std::int64_t timeMs) const;

    /// Horizontal tile pitch in image pixels: TileW - Overlap (may be 0 or less in bad files).
    int pitchX() const { return TileW - Overlap; }
    /// Vertical tile pitch in image pixels: TileH - Overlap.
    int pitchY() const { return TileH - Overlap; }

    /// True when tile number `tile` (1-based) can be drawn: the image is loaded and holds
    /// frame tile - 1.
    bool hasFrame(int tile) const;
};
