#pragma once
// A tile layer: a grid of cell codes over one tile set, scrolled with its own parallax factors,
// repeated or clamped at its edges, tinted by its colour. The main layer also holds the level's
// physics world, which the level attaches when it loads the layer.

#include "shell/tiles/layer_color.hpp"
#include "shell/tiles/tile_collision.hpp"
#include "shell/tiles/tile_set.hpp"

#include <box2d/b2_collision.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

class PhysicsWorld;

/// How one tile variant is drawn: an optional mirror and a drawing rotation for the one draw.
struct TileVariantDraw {
    bool flipH = false;  ///< mirrored horizontally about the tile's centre
    bool flipV = false;  ///< mirrored vertically about the tile's centre
    int rotationDeg = 0; ///< drawing rotation for this draw: 0, 90 or 270
    bool operator==(const TileVariantDraw&) const = default;
};

/// Variant code of a cell to drawing: 0 plain, 1 mirrored H, 2 mirrored V, 3 both, 4 rotated
/// 90, 5 rotated 90 and mirrored H, 6 rotated 270 and mirrored H, 7 rotated 270; any other
/// (negative or above 7) draws plain.
TileVariantDraw tileVariantDraw(int variant);

/// The camera values a layer is drawn with.
struct TileView {
    float scaleX = 1.0f; ///< zoom scale sx
    float scaleY = 1.0f; ///< zoom scale sy
    float viewX = 0.0f;  ///< culling viewport x, screen pixels
    float viewY = 0.0f;  ///< culling viewport y
    float viewW = 0.0f;  ///< culling viewport width
    float viewH = 0.0f;  ///< culling viewport height
};

/// The block of cells that covers a view: `columns` x `rows` cells starting at (col0, row0),
/// the first one's top-left corner at (x0, y0) relative to the viewport, then every pitch.
struct VisibleGrid {
    int col0 = 0;
    int row0 = 0;
    int columns = 0;
    int rows = 0;
    double x0 = 0.0;
    double y0 = 0.0;
    double pitchX = 0.0; ///< screen pixels between columns: sx x (TileW - Overlap)
    double pitchY = 0.0; ///< screen pixels between rows: sy x (TileH - Overlap)
};

/// One tile the drawing pass draws.
struct VisibleTile {
    int column = 0; ///< map column before repetition
    int row = 0;    ///< map row before repetition
    float x = 0.0f; ///< top-left of the cell relative to the viewport, screen pixels
    float y = 0.0f;
    float centreX = 0.0f; ///< where the frame is drawn with its handle at the tile's centre
    float centreY = 0.0f;
    int tile = 0;    ///< tile number, 1-based: frame tile - 1 of the image
    int variant = 0; ///< variant code (see `tileVariantDraw`)
};

/// `height` rows of exactly `width` cells holding `rows` (longer rows and extra rows cut,
/// missing cells 0; negative sizes count as 0).
std::vector<std::vector<int>> fitRows(const std::vector<std::vector<int>>& rows, int width, int height);

/// One tile layer (background, main ground or foreground).
class TLayer {
  public:
    std::shared_ptr<TTileSet> TileSet; ///< the layer's tile set
    int ScrollX = 0;                   ///< scroll position, screen pixels
    int ScrollY = 0;
    int MapW = 0;                           ///< grid width in cells
    int MapH = 0;                           ///< grid height in cells
    std::vector<std::vector<int>> MapData;  ///< MapH rows of MapW cell codes, [y][x]
    std::vector<std::vector<int>> BoundMap; ///< collision codes per cell; usually empty
    int ShiftX = 0;                         ///< grid offset in tile-image pixels
    int ShiftY = 0;
    LayerColor Color;   ///< colour, alpha and blend of the whole layer
    int HorzRepPat = 0; ///< 0 none, 1 wrap around, 2 clamp; others as 0
    int VertRepPat = 0;
    b2AABB worldAABB{};    ///< world bounds in metres (physics layer only)
    int maxLevelH = 0;     ///< MapH x TileH pixels
    int maxLevelW = 0;     ///< MapW x TileW pixels
    int dynamic = 0;       ///< 1 for the layer that owns the physics world
    float GravityX = 0.0f; ///< the level's gravity, applied by the entities
    float GravityY = 0.0f;
    float ScrollSpeedX = 0.0f; ///< parallax factors; 1.0 moves with the main camera
    float ScrollSpeedY = 0.0f;
    /// The level's physics world with its boundary, contact buffer and listeners (main layer
    /// only; null for the others). Attached by the level after the layer is read.
    std::shared_ptr<PhysicsWorld> world;
    /// The static bodies built from `BoundMap` (see `SetBoundMap`).
    TileCollisionBodies boundBodies;

    /// Stores the tile set, copies `rows` into MapH rows of exactly MapW cells (cut or padded
    /// with 0; negative sizes count as 0), zeroes scroll and shift, resets colour and repeat
    /// modes, computes maxLevelW/H and, when `isDynamic` is non-zero, the world bounds.
    void Init(std::shared_ptr<TTileSet> tileSet, const std::vector<std::vector<int>>& rows, int width,
              int height, int isDynamic);

    /// With at least one row: keeps `rows` cut or padded to MapH rows of MapW cells as
    /// `BoundMap` and rebuilds the layer's tile collision from it (`buildTileCollision`), the
    /// bodies of an earlier call going first. An empty map changes nothing.
    void SetBoundMap(const std::vector<std::vector<int>>& rows);

    /// Sets ScrollX, ScrollY (screen pixels).
    void ScrollTo(int x, int y);

    /// Map size on screen at zoom (scaleX, scaleY): MapW x (TileW - Overlap) x scaleX and
    /// MapH x (TileH - Overlap) x scaleY, truncated.
    void GetMapSize(int& width, int& height, float scaleX, float scaleY) const;

    /// Applies the repeat modes (x against MapW first, then y against MapH): mode 1 wraps,
    /// mode 2 clamps, any other mode refuses a coordinate outside the grid. Returns false when
    /// the cell lies outside (or the grid is empty); x and y hold the cell otherwise.
    bool FindPositionInMap(int& x, int& y) const;

    /// Tile number (1-based) shown at cell (x, y) at `timeMs` since program start and its variant
    /// code; 0 with variant 0 for an empty cell, a cell outside the grid, or a tile set without
    /// frames (TileCount 0 or less).
    int GetTile(int x, int y, int& variant, std::int64_t timeMs) const;

    /// Marks in `frames` (resized to hold them) the image frames, tile number - 1, that the
    /// cells can ever show: plain tiles and every tile of the sequences they play.
    void markFramesShown(std::vector<bool>& frames) const;

    /// BoundMap value of cell (x, y) after repetition; 0 outside or without a bound map.
    int GetBound(int x, int y) const;

    /// Parallax for one camera at (viewX, viewY): with X = viewX + mainScrollX, scrolls this layer
    /// to (truncate(X x ScrollSpeedX - viewX), truncate(Y x ScrollSpeedY - viewY)).
    void scrollForCamera(int mainScrollX, int mainScrollY, int viewX, int viewY);

    /// The cells covering `view` at the current scroll and shift, starting one tile early so
    /// overlapping tiles are covered. Empty (0 columns) when the pitch is 0 or less or the view
    /// holds no area. Its size depends on the view and the zoom only, never on the map size.
    VisibleGrid visibleGrid(const TileView& view) const;

    /// Calls `draw` for every non-empty tile of `visibleGrid(view)`, row by row, left to right.
    void forEachVisibleTile(const TileView& view, std::int64_t timeMs,
                            const std::function<void(const VisibleTile&)>& draw) const;

    /// Draws the layer for the camera `view` through the 2D drawing layer, the drawing origin
    /// being the viewport's top-left corner. With `applyColour` the layer's colour, alpha and
    /// blend become the drawing state first (the level passes false while physics debug drawing
    /// is on). Tiles are frames of the tile image drawn at their centres with scale (sx, sy),
    /// mirrored or turned as their variant says; animated cells show their frame at `timeMs`.
    /// Nothing is drawn without an image; tiles the image lacks are skipped. Leaves rotation 0
    /// and scale (sx, sy).
    void draw(const TileView& view, std::int64_t timeMs, bool applyColour) const;
};
