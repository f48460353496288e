/*
 * Does the arithmetic of tile editing: tile codes, the cell under a position, snapping, grid
 * images and layer sizes, keeping no state between calls. Painting adds variants to a code in
 * steps of the sheet's tile count and picking takes them off again, so both need the same count.
 * gridFrames and gridCellCode must change together, since cell code n matches frame n - 1.
 * Resizing alters the layer in memory, while reloading goes through files on disk in a fixed
 * order: save, load, delete.
 */
#include "editor/tile_map_rules.hpp"

#include "platform/file_limits.hpp"
#include "platform/gfx/pixmap.hpp"
#include "shell/tiles/layer.hpp"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <system_error>

namespace tile_map_rules {

namespace {

constexpr std::uint32_t kClear = 0x00FFFFFF;
constexpr std::uint32_t kMinor = 0x9FFFFFFF;
constexpr std::uint32_t kMajor = 0xFFFFFFFF;
constexpr std::uint32_t kCentre = 0x6FFFFFFF;
constexpr std::uint32_t kSheetLine = 0xFFCCCCCC;

// Pixel i of a dotted line is set when i mod period is not 0; a period below 2 sets none
// (every i is a multiple of 1, and a period of 0 has no multiples to skip).
bool dotted(int i, int period) {
    return period > 1 && i % period != 0;
}

void row(platform::Pixmap& p, int y, int period, std::uint32_t colour) {
    for (int x = 0; x < p.width(); ++x)
        if (dotted(x, period)) p.writePixel(x, y, colour);
}

void column(platform::Pixmap& p, int x, int period, std::uint32_t colour) {
    for (int y = 0; y < p.height(); ++y)
        if (dotted(y, period)) p.writePixel(x, y, colour);
}

// The cell index along an axis of `size` cells: floor(v) mod size, never negative.
int wrapIndex(double v, int size) {
    const double f = std::floor(v);
    // fmod keeps the sign of its first operand, so a negative remainder is lifted by size: v =
    // -0.5 with 10 cells floors to -1 and becomes 9. Staying in double until here keeps a huge v
    // from overflowing an int.
    const double r = std::fmod(f, static_cast<double>(size));
    return static_cast<int>(r < 0 ? r + size : r);
}

} // namespace

int variantFromKeys(const std::function<bool(int keyCode)>& held) {
    int variant = 0;
    // There is no early exit, so with several keys held the last match in kVariantKeys wins.
    for (const auto& [key, k] : kVariantKeys)
        if (held(key)) variant = k;
    return variant;
}

int paintCode(int selected, int variant, int tileCount) {
    if (selected == 0 || tileCount < 1 || std::abs(selected) > tileCount || variant <= 0) return selected;
    // With 100 tiles and variant 2, code 5 becomes 205 and -5 becomes -205; the sign survives
    // because the offset grows away from zero.
    return selected > 0 ? selected + variant * tileCount : selected - variant * tileCount;
}

int pickCode(int cellCode, int tileCount) {
    if (tileCount < 1 || std::abs(cellCode) <= tileCount) return cellCode;
    const int t = cellCode % tileCount;
    // Codes start at 1, so a zero remainder means the last tile: with 100 tiles, 205 gives 5 but
    // 200 gives 100.
    return t == 0 ? tileCount : t;
}

bool cellAt(const TLayer& layer, double x, double y, int& column, int& row) {
    // The negated comparisons also reject NaN.
    if (!(x >= 0.0) || !(y >= 0.0) || !std::isfinite(x) || !std::isfinite(y)) return false;
    if (!layer.TileSet || layer.TileSet->TileW < 1 || layer.TileSet->TileH < 1 || layer.MapW < 1 ||
        layer.MapH < 1)
        return false;
    column = wrapIndex(x / layer.TileSet->TileW, layer.MapW);
    row = wrapIndex(y / layer.TileSet->TileH, layer.MapH);
    // Rows may be shorter than MapW and MapH claim, so the real vectors decide. column and row are
    // already written even when this returns false.
    return static_cast<std::size_t>(row) < layer.MapData.size() &&
           static_cast<std::size_t>(column) < layer.MapData[static_cast<std::size_t>(row)].size();
}

float snapAxis(float v, int gridSide, float zoom) {
    if (gridSide < 2) return v;
    const float half = static_cast<float>(gridSide / 2) * zoom;
    const float quarter = static_cast<float>(gridSide / 4) * zoom;
    if (!(half > 0.0f) || !std::isfinite(half) || !std::isfinite(v)) return v;
    const float r = v - std::fmod(v, half);
    const float d = v - r;
    // For a 32 pixel grid at zoom 1 the step is 16 and the threshold 8: 24 snaps back to 16, 25
    // goes on to 32.
    return d <= quarter ? r : r + half;
}

int tileSide(int side) {
    if (side < 1) return 0;
    return std::min(side, file_limits::kMaxTileSide);
}

bool resizeCells(TLayer& layer, int width, int height, int tileW, int tileH) {
    if (width < 1 || height < 1) return false;
    width = std::min(width, file_limits::kMaxLayerSide);
    height = std::min(height, file_limits::kMaxLayerSide);
    // Widened before multiplying so the product cannot overflow. Over the cell limit, width is
    // kept and height gives way.
    if (static_cast<std::int64_t>(width) * height > file_limits::kMaxLayerCells)
        height = static_cast<int>(file_limits::kMaxLayerCells / width);
    if (layer.MapW == width && layer.MapH == height) return false;
    layer.MapW = width;
    layer.MapH = height;
    layer.MapData = fitRows(layer.MapData, width, height);
    layer.maxLevelH = height * std::max(tileSide(tileH), 0);
    layer.maxLevelW = width * std::max(tileSide(tileW), 0);
    return true;
}

std::vector<platform::Pixmap> gridFrames(int w, int h, int half, int dash) {
    std::vector<platform::Pixmap> frames;
    if (w < 1 || h < 1 || w > file_limits::kMaxTileSide || h > file_limits::kMaxTileSide) return frames;
    // Frames 0-3: (top row major, left column major) = (no, no), (yes, yes), (yes, no), (no, yes).
    constexpr std::array<std::pair<bool, bool>, 4> majors{
        {{false, false}, {true, true}, {true, false}, {false, true}}};
    for (const auto& [topMajor, leftMajor] : majors) {
        platform::Pixmap frame(w, h);
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x)
                frame.writePixel(x, y, kClear);
        // Major lines double the period, leaving fewer gaps: dash 4 skips every 4th pixel on a
        // minor line, every 8th on a major one. Pixel 0 is always skipped, so the corner stays
        // clear.
        row(frame, 0, topMajor ? 2 * dash : dash, topMajor ? kMajor : kMinor);
        column(frame, 0, leftMajor ? 2 * dash : dash, leftMajor ? kMajor : kMinor);
        if (half != 0) {
            row(frame, h / 2, dash / 2, kCentre);
            column(frame, w / 2, dash / 2, kCentre);
        }
        frames.push_back(std::move(frame));
    }
    return frames;
}

int gridCellCode(int x, int y) {
    const bool onX = x % 3 == 0;
    const bool onY = y % 3 == 0;
    if (onX && onY) return 2;
    if (onX) return 4;
    if (onY) return 3;
    return 1;
}

platform::Pixmap sheetGrid(int tileW, int tileH, int sheetW, int sheetH) {
    platform::Pixmap grid(sheetW, sheetH);
    // Besides leaving the grid without lines, this guard keeps the loops below from stepping by
    // zero and never ending.
    if (tileW < 1 || tileH < 1) return grid;
    for (int x = tileW - 1; x < grid.width(); x += tileW)
        for (int y = 0; y < grid.height(); ++y)
            grid.writePixel(x, y, kSheetLine);
    for (int y = tileH - 1; y < grid.height(); y += tileH)
        for (int x = 0; x < grid.width(); ++x)
            grid.writePixel(x, y, kSheetLine);
    return grid;
}

int sheetTileCount(int sheetW, int sheetH, int tileW, int tileH) {
    if (tileW < 1 || tileH < 1 || sheetW < 1 || sheetH < 1) return 0;
    // Each division drops partial tiles: a 100 x 64 sheet of 32 x 32 tiles counts 3 * 2 = 6.
    const std::int64_t count = static_cast<std::int64_t>(sheetW / tileW) * (sheetH / tileH);
    return static_cast<int>(std::min<std::int64_t>(count, file_limits::kMaxTileCount));
}

void removeWorkingCopies(const std::string& folder) {
    for (const char* file : kLevelFiles) {
        const std::filesystem::path path = std::filesystem::path(folder) / (std::string("_") + file);
        std::error_code ec;
        // The error_code overloads report failure without throwing, so a missing or locked copy
        // does not stop the rest.
        if (std::filesystem::is_regular_file(path, ec)) std::filesystem::remove(path, ec);
    }
}

bool reloadFromWorkingCopies(const std::string& folder, const std::function<bool()>& save,
                             const std::function<void()>& load) {
    if (!save || !save()) {
        // Reading an incomplete set would lose the level's unsaved changes: keep it as it is.
        removeWorkingCopies(folder);
        return false;
    }
    // load must finish reading before it returns, because the copies are deleted straight after.
    if (load) load();
    removeWorkingCopies(folder);
    return true;
}

} // namespace tile_map_rules
