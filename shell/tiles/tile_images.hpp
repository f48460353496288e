#pragma once
// Tile images of the level's tile sets: the built-in tile sheet shared by every tile set named
// "Kelvoran.png", and animation strips loaded from the maps folder for the others.

#include "shell/tiles/tile_set.hpp"

#include <memory>
#include <optional>

namespace platform {
class Image;
}

/// The tile-image loader of the level and the built-in tile sheet it hands out.
class TileImages {
  public:
    TileImages() = delete;

    /// Cell size in pixels and number of frames of the built-in sheet.
    static constexpr int kSheetTileSize = 32;
    static constexpr int kSheetFrameCount = 768;

    /// Drops the built-in sheet and loads it again from "maps/Kelvoran.png" as 768 frames of
    /// 32 x 32 pixels with the drawing layer's automatic image flags (the built-in skins do this
    /// at start-up and after a texture-filter change). False when the file cannot be loaded;
    /// the sheet is then none.
    static bool loadDefaultSheet();
    /// The built-in sheet, or null before it has been loaded.
    static std::shared_ptr<platform::Image> defaultSheet();
    /// Replaces the built-in sheet (null drops it).
    static void setDefaultSheet(std::shared_ptr<platform::Image> sheet);

    /// The loader tile-layer files use: the built-in sheet for "Kelvoran.png" (loaded on first
    /// use when start-up has not loaded it yet), otherwise request.path as a strip of tileCount
    /// frames of tileW x tileH from frame 0 with the automatic image flags. Nothing when the
    /// image cannot be loaded; such a tile set draws nothing.
    static std::optional<TileImage> load(const TileImageRequest& request);
};
