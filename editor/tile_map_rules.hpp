#pragma once
// The rules of the tile-map editor that need no window: the codes painting writes and picking
// reads, the cell under a level point, grid snapping, layer resizing, the grid images and the
// rebuild of a level from its working copies.

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <utility>
#include <vector>

class TLayer;
namespace platform {
class Pixmap;
}

namespace tile_map_rules {

/// Key codes of the variant keys, in the order they are tested: S 1, Q 2, A 2, D 3, F 4, G 5,
/// H 6, J 7.
inline constexpr std::array<std::pair<int, int>, 8> kVariantKeys{
    {{'S', 1}, {'Q', 2}, {'A', 2}, {'D', 3}, {'F', 4}, {'G', 5}, {'H', 6}, {'J', 7}}};

/// The variant chosen by the held keys (the last held key of `kVariantKeys` wins); 0 for none.
int variantFromKeys(const std::function<bool(int keyCode)>& held);

/// The code painting writes for the selected code `selected` with variant `variant`: a tile or
/// sequence within the tile set (0 < |selected| <= tileCount) moves by variant x tileCount, away
/// from 0; any other code (0 erases) is written as it is.
int paintCode(int selected, int variant, int tileCount);

/// The code picking selects from a cell code: the plain tile or sequence without its variant
/// (the remainder by tileCount keeping the sign, 0 becoming tileCount). A tile set without
/// frames leaves the code as it is.
int pickCode(int cellCode, int tileCount);

/// The cell of `layer` under the level point (x, y) in pixels: (floor(x / TileW) mod MapW,
/// floor(y / TileH) mod MapH). False for a point left of or above the level, or a layer without
/// cells or with a tile side below 1.
bool cellAt(const TLayer& layer, double x, double y, int& column, int& row);

/// Snaps one axis to half steps of a grid of `gridSide` pixels, scaled by `zoom`: with
/// half = side div 2 and quarter = side div 4 (both x zoom), r = v - fmod(v, half) and
/// d = v - r, d <= quarter gives r, otherwise r + half. A grid below 2 pixels, or a zoom that
/// leaves no step, snaps nothing.
float snapAxis(float v, int gridSide, float zoom);

/// A tile side read from a panel or layer: below 1 gives 0 (refused); above the tile limit it
/// is capped.
int tileSide(int side);

/// Resizes the cells of `layer` to `width` x `height`, kept cells keeping their codes and new
/// cells 0, and sets maxLevelW/H from the tile size. Sizes below 1 are refused; larger ones are
/// capped to the layer limits (side, then cells). False when refused or already that size.
bool resizeCells(TLayer& layer, int width, int height, int tileW, int tileH);

/// The four frames of the editing grid, each `w` x `h` (see `TTileMapEditor::createGrid`); none
/// for a side below 1 or past the tile limit.
std::vector<platform::Pixmap> gridFrames(int w, int h, int half, int dash);

/// The grid layer's code of cell (x, y): 2 when x and y are multiples of 3, 4 when only x is,
/// 3 when only y is, else 1.
int gridCellCode(int x, int y);

/// A transparent pixmap of the sheet's size with a line of 0xFFCCCCCC at x = tileW x i - 1 and
/// y = tileH x j - 1 for every tile boundary inside it; no lines for a tile side below 1.
platform::Pixmap sheetGrid(int tileW, int tileH, int sheetW, int sheetH);

/// The tile count of a sheet: (sheetW div tileW) x (sheetH div tileH), capped by the tile-count
/// limit; 0 for a tile side below 1.
int sheetTileCount(int sheetW, int sheetH, int tileW, int tileH);

/// The eight files of a level folder; the working copies carry a leading "_".
inline constexpr std::array<const char*, 8> kLevelFiles{"background.xml", "mainground.xml", "foreground.xml",
                                                        "skins.xml",      "audio.xml",      "particles.xml",
                                                        "entities.xml",   "settings.xml"};

/// Rebuilds a level from its working copies in `folder`: `save` writes them (false when a write
/// failed), `load` reads them back, then every working copy is deleted. A failed save loads
/// nothing and keeps the level as it is in memory; the copies it left are deleted. Returns true
/// when the level was reloaded.
bool reloadFromWorkingCopies(const std::string& folder, const std::function<bool()>& save,
                             const std::function<void()>& load);

/// Deletes the working copies of the level files in `folder` (regular files only).
void removeWorkingCopies(const std::string& folder);

} // namespace tile_map_rules
