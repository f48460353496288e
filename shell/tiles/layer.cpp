/*
 * Holds a grid of tile codes and turns it into drawn tiles. A draw works out which columns and
 * rows the view covers, reads each cell through the repeat rules, splits its code into a frame and
 * a variant, and gathers the results before drawing them. Scroll and shift move the view over the
 * grid, and cell indices may run outside it, since wrapping or clamping happens at the lookup.
 * Init must come first, as it sizes the grid and resets scrolling, colour and repeat modes. A
 * missing tile set is accepted and simply shows nothing.
 */
#include "shell/tiles/layer.hpp"

#include "platform/gfx/draw2d.hpp"
#include "platform/gfx/image.hpp"
#include "shell/draw/flipped_image.hpp"
#include "shell/tiles/map_text.hpp"

#include <algorithm>
#include <cmath>
#include <limits>

namespace {

// Pixels per metre of the physics world.
constexpr float kPixelsPerMetre = 12.0f;

// Column and row indices stay far from the int limits so index arithmetic cannot overflow.
constexpr double kIndexLimit = 1 << 30;

// Two int factors cannot overflow the 64-bit product, so clamping it afterwards is enough to stop
// a huge map from wrapping to a wrong or negative size.
int saturatedProduct(std::int64_t a, std::int64_t b) {
    const std::int64_t p = a * b;
    return static_cast<int>(
        std::clamp<std::int64_t>(p, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

// One axis of the repeat rules. Unknown modes behave like mode 0, so no cell outside the grid
// is ever read.
bool placeOnAxis(int& c, int size, int mode) {
    // An empty axis has no cell to wrap or clamp to, and the modulo below would divide by zero.
    if (size <= 0) return false;
    if (mode == 1) {
        // C++ remainders keep the sign of the dividend: with size 10, c = -1 gives -1 and is
        // lifted to 9, while 15 gives 5.
        std::int64_t r = static_cast<std::int64_t>(c) % size;
        if (r < 0) r += size;
        c = static_cast<int>(r);
        return true;
    }
    if (mode == 2) {
        // Repeats the border cell outwards: with size 10, -3 reads cell 0 and 12 reads cell 9.
        c = std::clamp(c, 0, size - 1);
        return true;
    }
    return c >= 0 && c < size;
}

// Number of steps k >= 0 with start + k * pitch < limit (pitch > 0).
int stepsBelow(double start, double pitch, double limit) {
    // Written negated so that a NaN start or limit also gives 0 steps. For start -5, pitch 16 and
    // limit 40 the division gives 2.8, rounded up to 3: steps at -5, 11 and 27, with 43 already
    // outside.
    if (!(start < limit)) return 0;
    double n = std::ceil((limit - start) / pitch);
    if (n < 1.0) n = 1.0;
    if (n > kIndexLimit) return static_cast<int>(kIndexLimit);
    int steps = static_cast<int>(n);
    // Rounding in the division can be one step off either way.
    while (steps > 1 && !(start + (steps - 1) * pitch < limit))
        --steps;
    // The index limit also ends this loop when the pitch is too small to change the sum.
    while (start + steps * pitch < limit && steps < static_cast<int>(kIndexLimit))
        ++steps;
    return steps;
}

} // namespace

// Flips and a quarter turn together give the eight orientations of a tile. Variant 0, the negative
// variants GetTile makes from negative codes, and anything above 7 draw the tile as it is.
TileVariantDraw tileVariantDraw(int variant) {
    switch (variant) {
    case 1:
        return {true, false, 0};
    case 2:
        return {false, true, 0};
    case 3:
        return {true, true, 0};
    case 4:
        return {false, false, 90};
    case 5:
        return {true, false, 90};
    case 6:
        return {true, false, 270};
    case 7:
        return {false, false, 270};
    default:
        return {};
    }
}

// The result always has exactly the asked size: short or absent rows are filled with 0, the empty
// cell, and surplus cells are cut. Negative sizes count as 0.
std::vector<std::vector<int>> fitRows(const std::vector<std::vector<int>>& rows, int width, int height) {
    std::vector<std::vector<int>> fitted(static_cast<std::size_t>(std::max(height, 0)),
                                         std::vector<int>(static_cast<std::size_t>(std::max(width, 0)), 0));
    const std::size_t copyRows = std::min(rows.size(), fitted.size());
    for (std::size_t y = 0; y < copyRows; ++y) {
        const std::size_t n = std::min(rows[y].size(), fitted[y].size());
        std::copy_n(rows[y].begin(), n, fitted[y].begin());
    }
    return fitted;
}

// Restarts the layer on a new grid. BoundMap and the scroll speeds are not touched, so values set
// earlier stay in force.
void TLayer::Init(std::shared_ptr<TTileSet> tileSet, const std::vector<std::vector<int>>& rows, int width,
                  int height, int isDynamic) {
    TileSet = std::move(tileSet);
    MapW = std::max(width, 0);
    MapH = std::max(height, 0);
    MapData = fitRows(rows, MapW, MapH);
    ScrollX = ScrollY = 0;
    ShiftX = ShiftY = 0;
    Color = LayerColor{};
    HorzRepPat = VertRepPat = 0;
    const int tileW = TileSet ? TileSet->TileW : 0;
    const int tileH = TileSet ? TileSet->TileH : 0;
    // Level size counts full tile sizes, whereas GetMapSize uses the tile pitch and a scale, so
    // the two can differ for the same grid.
    maxLevelH = saturatedProduct(MapH, tileH);
    maxLevelW = saturatedProduct(MapW, tileW);
    dynamic = isDynamic;
    worldAABB = b2AABB{};
    // For a level of 500 by 260 pixels the box runs from (-8.33, -30) to (50, 8.33) metres. Other
    // layers keep the default box.
    if (dynamic != 0) {
        // Physics y points up: the level lies below y = 0, with a 100-pixel margin all round.
        worldAABB.lowerBound.Set(-100.0f / kPixelsPerMetre,
                                 -(static_cast<float>(maxLevelH) + 100.0f) / kPixelsPerMetre);
        worldAABB.upperBound.Set((static_cast<float>(maxLevelW) + 100.0f) / kPixelsPerMetre,
                                 100.0f / kPixelsPerMetre);
    }
}

void TLayer::ScrollTo(int x, int y) {
    ScrollX = x;
    ScrollY = y;
}

void TLayer::GetMapSize(int& width, int& height, float scaleX, float scaleY) const {
    const int pitchX = TileSet ? TileSet->pitchX() : 0;
    const int pitchY = TileSet ? TileSet->pitchY() : 0;
    // Multiplied as doubles, so a large map times its pitch cannot overflow int before the
    // conversion.
    width = map_text::truncateToInt(static_cast<double>(MapW) * pitchX * scaleX);
    height = map_text::truncateToInt(static_cast<double>(MapH) * pitchY * scaleY);
}

// Rewrites the coordinates in place to the cell they stand for. When y fails, x may already have
// been changed, so use neither after a false result.
bool TLayer::FindPositionInMap(int& x, int& y) const {
    if (!placeOnAxis(x, MapW, HorzRepPat)) return false;
    return placeOnAxis(y, MapH, VertRepPat);
}

// Returns a frame number counted from 1, or 0 for nothing to show. The coordinates are copies, so
// the caller keeps its unwrapped ones.
int TLayer::GetTile(int x, int y, int& variant, std::int64_t timeMs) const {
    variant = 0;
    if (!FindPositionInMap(x, y)) return 0;
    // MapData is checked against its real size as well, so a grid that does not match MapW and
    // MapH reads as empty.
    if (static_cast<std::size_t>(y) >= MapData.size()) return 0;
    const auto& row = MapData[static_cast<std::size_t>(y)];
    if (static_cast<std::size_t>(x) >= row.size()) return 0;
    const std::int64_t v = row[static_cast<std::size_t>(x)];
    // Without frames the tile-number rule would divide by zero: such cells show nothing.
    if (v == 0 || !TileSet || TileSet->TileCount <= 0) return 0;
    const std::int64_t count = TileSet->TileCount;
    // Positive codes count through all frames once per variant. With 10 frames, code 25 is frame 5
    // in variant 2, and code 10 is still frame 10 in variant 0 because of the shift by one.
    if (v > 0) {
        variant = static_cast<int>((v - 1) / count);
        return static_cast<int>((v - 1) % count + 1);
    }
    const std::int64_t r = v % count; // keeps the sign of v
    // Negative codes name a sequence. With 10 frames, -13 leaves a remainder of -3, so the third
    // sequence supplies the frame for timeMs, with variant -1.
    if (r != 0) {
        variant = static_cast<int>(v / count);
        return TileSet->GetSequenceFrame(r, timeMs);
    }
    // A negative multiple of the frame count names no sequence and shows the last frame: with 10
    // frames, -20 gives frame 10 and variant -3.
    variant = static_cast<int>(v / count - 1);
    return static_cast<int>(count);
}

// Adds to the marks already in `frames` and only ever lengthens it, so one vector can collect the
// frames of several layers. Frame n is stored at index n - 1.
void TLayer::markFramesShown(std::vector<bool>& frames) const {
    if (!TileSet || TileSet->TileCount <= 0) return;
    const std::int64_t count = TileSet->TileCount;
    auto mark = [&](std::int64_t tile) {
        if (tile < 1) return;
        if (frames.size() < static_cast<std::size_t>(tile)) frames.resize(static_cast<std::size_t>(tile));
        frames[static_cast<std::size_t>(tile - 1)] = true;
    };
    // Many cells may share a sequence; remembering the ones handled walks each only once.
    std::vector<bool> sequenceMarked(TileSet->Sequences.size());
    // The same reading of a cell code as GetTile, for every moment of a sequence.
    for (const auto& row : MapData)
        for (const int code : row) {
            const std::int64_t v = code;
            if (v > 0) {
                mark((v - 1) % count + 1);
            } else if (v < 0 && v % count == 0) {
                mark(count);
            } else if (v < 0) {
                const std::int64_t k = -(v % count);
                // Skips codes beyond the known sequences as well as repeats. The unsigned cast
                // only serves the size comparison, since k is at least 1 here.
                if (static_cast<std::uint64_t>(k - 1) >= sequenceMarked.size() || sequenceMarked[k - 1]) continue;
                sequenceMarked[k - 1] = true;
                const auto& sequence = TileSet->Sequences[static_cast<std::size_t>(k - 1)];
                // Sequence entries come in threes, of which the first is the frame number.
                for (std::size_t i = 0; i < sequence.size(); i += 3) mark(sequence[i]);
            }
        }
}

// Follows the same repeat rules as GetTile, but over BoundMap, whose size is not tied to the tile
// grid; a cell it lacks gives 0.
int TLayer::GetBound(int x, int y) const {
    if (!FindPositionInMap(x, y)) return 0;
    if (static_cast<std::size_t>(y) >= BoundMap.size()) return 0;
    const auto& row = BoundMap[static_cast<std::size_t>(y)];
    if (static_cast<std::size_t>(x) >= row.size()) return 0;
    return row[static_cast<std::size_t>(x)];
}

// Scales the camera position by the layer's own speed, then takes the view offset off again
// because visibleGrid adds it back. With viewX 100, main scroll 300 and speed 0.5, the layer
// scrolls to 400 * 0.5 - 100 = 100. At speed 1 it follows the main scroll exactly.
void TLayer::scrollForCamera(int mainScrollX, int mainScrollY, int viewX, int viewY) {
    const double X = static_cast<double>(viewX) + mainScrollX;
    const double Y = static_cast<double>(viewY) + mainScrollY;
    ScrollTo(map_text::truncateToInt(X * ScrollSpeedX - viewX),
             map_text::truncateToInt(Y * ScrollSpeedY - viewY));
}

VisibleGrid TLayer::visibleGrid(const TileView& view) const {
    VisibleGrid grid;
    if (!TileSet) return grid;
    const double sx = view.scaleX;
    const double sy = view.scaleY;
    const double pitchX = sx * TileSet->pitchX();
    const double pitchY = sy * TileSet->pitchY();
    // A pitch of 0 or less (or not a number) would never advance across the view.
    if (!(pitchX > 0.0) || !(pitchY > 0.0) || !std::isfinite(pitchX) || !std::isfinite(pitchY)) return grid;
    if (!std::isfinite(view.viewX) || !std::isfinite(view.viewY) || !std::isfinite(view.viewW) ||
        !std::isfinite(view.viewH))
        return grid;

    // The shift is in unscaled pixels and grows with the zoom, while the scroll is taken as screen
    // pixels.
    const double originX = view.viewX + static_cast<double>(ScrollX) + ShiftX * sx;
    const double originY = view.viewY + static_cast<double>(ScrollY) + ShiftY * sy;
    // Starts one pitch early because trunc rounds towards zero. With pitch 16 and origin -5,
    // trunc(-5 / 16) would start at column 0, x = 5, and leave a gap on the left; taking off a
    // pitch first gives column -1 at x = -11.
    const double col0 = std::clamp(std::trunc((originX - pitchX) / pitchX), -kIndexLimit, kIndexLimit);
    const double row0 = std::clamp(std::trunc((originY - pitchY) / pitchY), -kIndexLimit, kIndexLimit);
    grid.pitchX = pitchX;
    grid.pitchY = pitchY;
    grid.col0 = static_cast<int>(col0);
    grid.row0 = static_cast<int>(row0);
    // Screen position of the first column. With pitch 16 and origin 40 it is column 1 at 16 - 40 =
    // -24, and a view 100 wide then needs 8 columns, the last at 88.
    grid.x0 = pitchX * col0 - originX;
    grid.y0 = pitchY * row0 - originY;
    grid.columns = stepsBelow(grid.x0, pitchX, view.viewW);
    grid.rows = stepsBelow(grid.y0, pitchY, view.viewH);
    // Both are zeroed together, so a caller need test only one of them for an empty grid.
    if (grid.columns == 0 || grid.rows == 0) grid.columns = grid.rows = 0;
    return grid;
}

// Calls `draw` row by row from the top left, only for cells that show a frame. Columns and rows
// are passed unwrapped, so a repeated cell arrives with a different index each time.
void TLayer::forEachVisibleTile(const TileView& view, std::int64_t timeMs,
                                const std::function<void(const VisibleTile&)>& draw) const {
    const VisibleGrid grid = visibleGrid(view);
    if (grid.columns == 0) return;
    const double halfW = view.scaleX * TileSet->TileW / 2.0;
    const double halfH = view.scaleY * TileSet->TileH / 2.0;
    VisibleTile tile;
    for (int r = 0; r < grid.rows; ++r) {
        tile.row = grid.row0 + r;
        // Computed from the row index rather than by adding the pitch repeatedly, which would
        // build up rounding error across the view.
        const double y = grid.y0 + r * grid.pitchY;
        tile.y = static_cast<float>(y);
        tile.centreY = static_cast<float>(y + halfH);
        for (int c = 0; c < grid.columns; ++c) {
            tile.column = grid.col0 + c;
            tile.tile = GetTile(tile.column, tile.row, tile.variant, timeMs);
            // The variant may be set even for an empty cell, so only the frame number decides.
            if (tile.tile <= 0) continue;
            const double x = grid.x0 + c * grid.pitchX;
            tile.x = static_cast<float>(x);
            tile.centreX = static_cast<float>(x + halfW);
            draw(tile);
        }
    }
}

void TLayer::draw(const TileView& view, std::int64_t timeMs, bool applyColour) const {
    // Comes before the image check, so the layer's colour, alpha and blend take effect even when
    // no tile can be drawn.
    if (applyColour) {
        platform::setColor(Color.red, Color.green, Color.blue);
        platform::setAlpha(Color.alpha);
        platform::setBlend(Color.blend);
    }
    if (!TileSet || !TileSet->TileSetImage || !TileSet->TileSetImage->handle) return;
    platform::Image& image = *TileSet->TileSetImage->handle;
    const int frames = image.frameCount();
    // Puts the image's handle at the tile centre, so turns pivot there and the centre coordinates
    // can be passed as the position.
    image.setHandle(TileSet->TileW / 2.0f, TileSet->TileH / 2.0f);
    platform::setTransform(0.0f, view.scaleX, view.scaleY);
    const auto drawTile = [&](const VisibleTile& tile) {
        const int frame = tile.tile - 1;
        // The tile set may count more frames than the image holds; such tiles are skipped.
        if (frame >= frames) return;
        const TileVariantDraw how = tileVariantDraw(tile.variant);
        if (how.rotationDeg != 0) platform::setRotation(static_cast<float>(how.rotationDeg));
        if (how.flipH && how.flipV)
            drawImageFlipHV(image, tile.centreX, tile.centreY, frame);
        else if (how.flipH)
            drawImageFlipH(image, tile.centreX, tile.centreY, frame);
        else if (how.flipV)
            drawImageFlipV(image, tile.centreX, tile.centreY, frame);
        else
            platform::drawImage(image, tile.centreX, tile.centreY, frame);
        // Rotation is shared drawing state; without the reset the following tiles would be turned
        // too.
        if (how.rotationDeg != 0) platform::setRotation(0.0f);
    };
    // Every frame is a texture of its own, and each change of texture between two quads costs
    // the software rasteriser a copy of its whole texture state for the frame being drawn (tens
    // of kilobytes). Tiles that stay inside their own cells cover no pixel twice, so drawing
    // them grouped by frame gives the same picture with one change per frame shown. Overlapping
    // tiles, and turned tiles that are not square, keep the row order.
    static std::vector<VisibleTile> cells;
    // Emptying keeps the capacity, so later draws rarely allocate. The list is shared by all
    // layers, so draw must not be entered again or from two threads while one is running.
    cells.clear();
    bool apart = TileSet->Overlap <= 0;
    const bool square = TileSet->TileW == TileSet->TileH;
    // Tiles are collected before drawing because a single turned, non-square tile anywhere in the
    // view rules out grouping for all of them.
    forEachVisibleTile(view, timeMs, [&](const VisibleTile& tile) {
        if (!square && tileVariantDraw(tile.variant).rotationDeg != 0) apart = false;
        cells.push_back(tile);
    });
    // Frames 3, 1, 3, 1 become 1, 1, 3, 3, needing two textures in turn instead of four. The
    // stable sort keeps row order within a frame.
    if (apart)
        std::stable_sort(cells.begin(), cells.end(),
                         [](const VisibleTile& a, const VisibleTile& b) { return a.tile < b.tile; });
    for (const VisibleTile& tile : cells)
        drawTile(tile);
    platform::setTransform(0.0f, view.scaleX, view.scaleY);
}
