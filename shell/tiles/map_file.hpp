#pragma once
// Reader and writer of the tile-layer file (one XML file per layer, root "Map").
//
// The loader does not draw or simulate by itself: the tile image comes from an injected image
// loader and the main layer's physics world from an injected hook, both given in `MapFileHooks`.

#include "shell/tiles/layer.hpp"
#include "shell/tiles/tile_set.hpp"

#include <functional>
#include <memory>
#include <string>
#include <vector>

/// What loading a tile-layer file hands to the rest of the game.
struct MapFileHooks {
    /// Loads the tile image of each new tile set; none: tile sets get no image.
    TileImageLoader loadImage;
    /// Called for the physics layer once it is complete (cells, shift, speeds, colour) and the
    /// references hold it: builds the world, its boundary, the contact buffer and listeners.
    std::function<void(TLayer&)> attachPhysics;
    /// Reports a layer file that is missing or refused by a limit (path as given); none: an
    /// error line "assertLoading" + "\n" + path in the log.
    std::function<void(const std::string& path)> reportMissingFile;
};

/// Everything a tile-layer file holds, at the defaults of a file without the element.
struct MapFileData {
    std::string fileName; ///< the path's last component, for the log
    std::string tileImage;
    int tileWidth = 0;
    int tileHeight = 0;
    int overlap = 0;
    int tileCount = 0;
    int width = 0;
    int height = 0;
    int shiftX = 0;
    int shiftY = 0;
    float scrollSpeedX = 0.0f;
    float scrollSpeedY = 0.0f;
    int horizontalRepeat = 0;
    int verticalRepeat = 0;
    LayerColor color;
    std::vector<std::vector<int>> data;      ///< rows as read (not padded)
    std::vector<std::vector<int>> sequences; ///< rows padded to the longest
    std::string refusal;                     ///< the first limit the file goes past; empty when none
};

/// What reading a tile-layer file found.
enum class MapReadStatus {
    Read,       ///< read within every limit
    Missing,    ///< the path is not a file (reported)
    Unreadable, ///< not a readable XML document (logged)
    Refused,    ///< a value is past its limit (logged and reported)
};

/// The tile-layer functions of the XML manager (type functions only).
class MapFile {
  public:
    MapFile() = delete;

    /// Installs the hooks used by the four-argument `LoadMap` (level start-up does this once).
    static void setHooks(MapFileHooks hooks);
    /// The installed hooks.
    static const MapFileHooks& hooks();

    /// Reads the tile-layer file at `path` into a new tile set and a new layer and replaces both
    /// references with them; `physics` non-zero marks the main layer (world bounds, physics
    /// hook). Returns 1 on success; 0 when the path is not a file, is not a readable XML
    /// document or is refused by a limit (see `readMap`), leaving both references unchanged.
    static int LoadMap(std::shared_ptr<TTileSet>& tileSet, std::shared_ptr<TLayer>& layer,
                       const std::string& path, int physics, const MapFileHooks& hooks);
    /// Reads the file at `path` into `data` without touching any tile set or layer, within the
    /// limits of platform/file_limits.hpp: a value past its limit refuses the whole file (a log
    /// line naming it, then the missing-file report of `hooks`). A level reads its three files
    /// this way before it replaces the running level, so a refused file keeps that level.
    static MapReadStatus readMap(const std::string& path, MapFileData& data, const MapFileHooks& hooks);
    /// Makes a new tile set and layer from `data` (as `LoadMap` does after reading) and replaces
    /// both references with them; `physics` non-zero marks the main layer.
    static void applyMap(MapFileData data, std::shared_ptr<TTileSet>& tileSet, std::shared_ptr<TLayer>& layer,
                         int physics, const MapFileHooks& hooks);
    /// `LoadMap` with the installed hooks.
    static int LoadMap(std::shared_ptr<TTileSet>& tileSet, std::shared_ptr<TLayer>& layer,
                       const std::string& path, int physics);

    /// Writes the tile set and layer to `path` as a "Map" document (version "1.0", indented),
    /// atomically: a temporary file in the same folder renamed over the old one. Returns 1 on
    /// success; 0 when writing failed, the old file then being left as it was.
    static int saveMap(const TTileSet& tileSet, const TLayer& layer, const std::string& path);
};
