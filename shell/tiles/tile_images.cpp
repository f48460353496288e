/*
 * Keeps one shared sheet in a function-local static and turns platform images into `TileImage`
 * records. A builtin request is answered from that slot, which is filled on first use; other
 * requests go to the platform loader on each call. Records share ownership of their image, so
 * replacing the sheet leaves earlier holders with the old one.
 */
#include "shell/tiles/tile_images.hpp"

#include "platform/gfx/image.hpp"

#include <string>

namespace {

std::shared_ptr<platform::Image>& sheetSlot() {
    static std::shared_ptr<platform::Image> sheet;
    return sheet;
}

std::optional<TileImage> describe(std::shared_ptr<platform::Image> image) {
    if (!image) return std::nullopt;
    TileImage tile;
    tile.frameCount = image->frameCount();
    tile.frameW = image->width();
    tile.frameH = image->height();
    tile.handle = std::move(image);
    return tile;
}

} // namespace

bool TileImages::loadDefaultSheet() {
    // Emptied first, so the slot does not hold the old sheet while the new one loads.
    sheetSlot().reset();
    sheetSlot() = platform::loadAnimImage(std::string(kMapsFolder) + kDefaultTileImageName, kSheetTileSize,
                                          kSheetTileSize, 0, kSheetFrameCount, -1);
    return sheetSlot() != nullptr;
}

std::shared_ptr<platform::Image> TileImages::defaultSheet() {
    return sheetSlot();
}

void TileImages::setDefaultSheet(std::shared_ptr<platform::Image> sheet) {
    sheetSlot() = std::move(sheet);
}

std::optional<TileImage> TileImages::load(const TileImageRequest& request) {
    if (request.builtin) {
        // A failed load leaves the slot null, so the next builtin request tries again.
        if (!sheetSlot()) loadDefaultSheet();
        return describe(sheetSlot());
    }
    // A strip that does not hold tileCount cells of this size cannot be cut: nothing is drawn.
    if (request.tileW <= 0 || request.tileH <= 0 || request.tileCount <= 0) return std::nullopt;
    return describe(
        platform::loadAnimImage(request.path, request.tileW, request.tileH, 0, request.tileCount, -1));
}
