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

/// What loading a tile-layer file hands to the rest of the game.
struct MapFileHooks {
    /// Loads the tile image of each new tile set; none: tile sets get no image.
    TileImageLoader loadImage;
    /// Called for the physics layer once it is complete (cells, shift, speeds, colour) and the
    /// references hold it: builds the world, its boundary, the contact buffer and listeners.
    std::function<void(TLayer&)> attachPhysics;
    /// Reports a missing layer file (path as given); none: an error line "assertLoading" + "\n"
    /// + path in the log.
    std::function<void(const std::string& path)> reportMissingFile;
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
    /// hook). Returns 1 on success; 0 when the path is not a file or is not a readable XML
    /// document, leaving both references unchanged.
    static int LoadMap(std::shared_ptr<TTileSet>& tileSet, std::shared_ptr<TLayer>& layer,
                       const std::string& path, int physics, const MapFileHooks& hooks);
    /// `LoadMap` with the installed hooks.
    static int LoadMap(std::shared_ptr<TTileSet>& tileSet, std::shared_ptr<TLayer>& layer,
                       const std::string& path, int physics);

    /// Writes the tile set and layer to `path` as a "Map" document (version "1.0", indented),
    /// atomically: a temporary file in the same folder renamed over the old one. Returns 1 on
    /// success; 0 when writing failed, the old file then being left as it was.
    static int saveMap(const TTileSet& tileSet, const TLayer& layer, const std::string& path);
};
