/*
 * Checks that the tile map editor's grid image carries four frames of the tile's own size, with
 * line colours that depend on the frame, and that a null pointer comes back when either side is
 * zero or negative.
 */
#include "editor/tile_map_editor.hpp"

#include "platform/gfx/image.hpp"

#include <gtest/gtest.h>

namespace {

TEST(TileMapGridImage, AGridImageHoldsFourFramesOfTheTileSize) {
    const std::shared_ptr<platform::Image> grid = TTileMapEditor::createGrid(48, 16, 1, 4);
    // Stops here on null, since the checks below dereference it.
    ASSERT_NE(grid, nullptr);
    EXPECT_EQ(grid->frameCount(), 4);
    EXPECT_EQ(grid->width(), 48);
    EXPECT_EQ(grid->height(), 16);
    EXPECT_EQ(grid->pixmap(1).readPixel(1, 0), 0xFFFFFFFFu) << "frame 1 has a major top line";
    EXPECT_EQ(grid->pixmap(0).readPixel(1, 0), 0x9FFFFFFFu) << "frame 0 has a minor top line";
}

TEST(TileMapGridImage, NoGridImageForASideBelowOne) {
    EXPECT_EQ(TTileMapEditor::createGrid(0, 0, 1, 4), nullptr);
    EXPECT_EQ(TTileMapEditor::createGrid(0, 32, 1, 4), nullptr);
    EXPECT_EQ(TTileMapEditor::createGrid(32, -1, 1, 4), nullptr);
}

} // namespace
