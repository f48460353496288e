// Drawing one tile layer: where each tile lands for the scroll, shift, overlap, zoom and repeat
// modes, how mirrored and turned variants are drawn, animated cells, the layer colour, and the
// order of the draws (grouped by frame where tiles cannot cover each other).

#include "drawing_support.hpp"

#include "platform/clock.hpp"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

using level_test::DrawingFixture;
using level_test::FrameDrawn;
using Rows = std::vector<std::vector<int>>;

class LayerDraw : public ::testing::Test {
  protected:
    DrawingFixture drawing;
    std::shared_ptr<platform::Image> image = drawing.sheet(8);

    std::shared_ptr<TLayer> layer(const Rows& rows, int overlap = 0,
                                  std::vector<std::vector<int>> sequences = {}) {
        auto made = std::make_shared<TLayer>();
        const int height = static_cast<int>(rows.size());
        const int width = rows.empty() ? 0 : static_cast<int>(rows[0].size());
        made->Init(DrawingFixture::tileSet(image, 32, 32, overlap, 8, std::move(sequences)), rows, width,
                   height, 0);
        return made;
    }

    /// The draws in reading order of where they land: row by row, left to right.
    static std::vector<FrameDrawn> byPlace(std::vector<FrameDrawn> draws) {
        std::stable_sort(draws.begin(), draws.end(), [](const FrameDrawn& a, const FrameDrawn& b) {
            return a.y != b.y ? a.y < b.y : a.x < b.x;
        });
        return draws;
    }

    static TileView view(float w, float h, float scale = 1.0f) {
        TileView v;
        v.scaleX = v.scaleY = scale;
        v.viewW = w;
        v.viewH = h;
        return v;
    }
};

TEST_F(LayerDraw, TilesAreFramesDrawnAtTheirCentresWithTheOriginAdded) {
    auto tiles = layer({{1, 0, 3}, {0, 2, 0}});
    platform::setOrigin(100, 50);
    tiles->draw(view(96, 64), 0, false);
    const auto draws = byPlace(drawing.takeDraws());
    ASSERT_EQ(draws.size(), 3u);
    // Frame n - 1 for tile n; the handle at the tile's centre.
    EXPECT_EQ(draws[0].frame, 0);
    EXPECT_FLOAT_EQ(draws[0].x, 100 + 16);
    EXPECT_FLOAT_EQ(draws[0].y, 50 + 16);
    EXPECT_EQ(draws[1].frame, 2);
    EXPECT_FLOAT_EQ(draws[1].x, 100 + 64 + 16);
    EXPECT_EQ(draws[2].frame, 1);
    EXPECT_FLOAT_EQ(draws[2].x, 100 + 32 + 16);
    EXPECT_FLOAT_EQ(draws[2].y, 50 + 32 + 16);
    for (const FrameDrawn& d : draws) {
        EXPECT_FLOAT_EQ(d.x0, -16);
        EXPECT_FLOAT_EQ(d.y0, -16);
        EXPECT_FLOAT_EQ(d.x1, 16);
        EXPECT_FLOAT_EQ(d.y1, 16);
        EXPECT_NEAR(d.rotationDeg(), 0, 0.01);
    }
}

TEST_F(LayerDraw, VariantsMirrorAndTurnTheTile) {
    struct Case {
        int variant;
        float x0, y0, x1, y1;
        float rotation;
    };
    const Case cases[] = {
        {0, -16, -16, 16, 16, 0},   {1, 16, -16, -16, 16, 0},   {2, -16, 16, 16, -16, 0},
        {3, 16, 16, -16, -16, 0},   {4, -16, -16, 16, 16, 90},  {5, 16, -16, -16, 16, 90},
        {6, 16, -16, -16, 16, 270}, {7, -16, -16, 16, 16, 270}, {8, -16, -16, 16, 16, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("variant " + std::to_string(c.variant));
        // Tile 3 with the variant: code = variant x TileCount + 3.
        layer({{c.variant * 8 + 3}})->draw(view(32, 32), 0, false);
        const auto draws = drawing.takeDraws();
        ASSERT_EQ(draws.size(), 1u);
        EXPECT_EQ(draws[0].frame, 2);
        EXPECT_FLOAT_EQ(draws[0].x0, c.x0);
        EXPECT_FLOAT_EQ(draws[0].y0, c.y0);
        EXPECT_FLOAT_EQ(draws[0].x1, c.x1);
        EXPECT_FLOAT_EQ(draws[0].y1, c.y1);
        EXPECT_NEAR(draws[0].rotationDeg(), c.rotation, 0.01);
        EXPECT_FLOAT_EQ(platform::getRotation(), 0.0f) << "the turn is for that one draw only";
    }
}

TEST_F(LayerDraw, ScrollShiftAndZoomPlaceTheGrid) {
    auto tiles = layer({{1, 2, 3, 4}});
    tiles->ShiftX = 5;
    tiles->ScrollTo(20, 0);
    tiles->draw(view(200, 64, 2.0f), 0, false);
    const auto draws = drawing.takeDraws();
    ASSERT_EQ(draws.size(), 4u);
    // Column c's left edge at c x 64 - ScrollX - ShiftX x 2; the frame at its centre, scaled by 2.
    for (int c = 0; c < 4; ++c) {
        EXPECT_EQ(draws[c].frame, c);
        EXPECT_FLOAT_EQ(draws[c].x, c * 64.0f - 20 - 10 + 32);
        EXPECT_FLOAT_EQ(draws[c].y, 32);
        EXPECT_FLOAT_EQ(draws[c].scaleX(), 2.0f);
    }
    float sx = 0, sy = 0;
    platform::getScale(sx, sy);
    EXPECT_FLOAT_EQ(sx, 2.0f) << "the layer leaves the zoom scale";
}

TEST_F(LayerDraw, OverlapNarrowsThePitchAndTheFirstTileStartsOneEarly) {
    auto tiles = layer({{1, 2, 3}}, 8);
    tiles->ScrollTo(30, 0);
    tiles->draw(view(60, 32), 0, false);
    const auto draws = drawing.takeDraws();
    // Pitch 24: column c spans c x 24 - 30 .. + 32; columns 0, 1 and 2 reach into 0..60.
    ASSERT_EQ(draws.size(), 3u);
    for (int c = 0; c < 3; ++c)
        EXPECT_FLOAT_EQ(draws[c].x, c * 24.0f - 30 + 16);
}

TEST_F(LayerDraw, RepeatModesDecideWhatLiesBesideTheMap) {
    struct Case {
        int mode;
        std::vector<int> frames; // frames drawn, left to right
    };
    // The view starts one tile early: columns -3 .. 2 of a 3-wide map are walked.
    const Case cases[] = {{0, {0, 1, 2}}, {1, {0, 1, 2, 0, 1, 2}}, {2, {0, 0, 0, 0, 1, 2}}, {5, {0, 1, 2}}};
    for (const Case& c : cases) {
        SCOPED_TRACE("mode " + std::to_string(c.mode));
        auto tiles = layer({{1, 2, 3}});
        tiles->HorzRepPat = c.mode;
        tiles->ScrollTo(-64, 0);
        tiles->draw(view(160, 32), 0, false);
        std::vector<int> frames;
        for (const FrameDrawn& d : byPlace(drawing.takeDraws()))
            frames.push_back(d.frame);
        EXPECT_EQ(frames, c.frames);
    }
}

TEST_F(LayerDraw, AnimatedCellsShowTheirSequenceFrameAtTheClockTime) {
    platform::ManualClock clock(0);
    auto tiles = layer({{-1}}, 0, {{5, 2000, 1, 6, 80, 1}});
    for (const auto& [ms, frame] :
         std::vector<std::pair<int, int>>{{0, 4}, {1999, 4}, {2000, 5}, {2079, 5}, {2080, 4}}) {
        clock.set(ms);
        tiles->draw(view(32, 32), platform::millisecs(), false);
        const auto draws = drawing.takeDraws();
        ASSERT_EQ(draws.size(), 1u);
        EXPECT_EQ(draws[0].frame, frame) << "at " << ms << " ms";
    }
}

TEST_F(LayerDraw, MissingFramesAndMissingImagesDrawNothing) {
    // Code 8 is the last frame; code 9 is tile 1 mirrored (variant 1).
    auto tiles = layer({{8, 9, 1}});
    tiles->draw(view(96, 32), 0, false);
    EXPECT_EQ(drawing.takeDraws().size(), 3u);

    auto shortSheet = std::make_shared<TLayer>();
    shortSheet->Init(DrawingFixture::tileSet(drawing.sheet(2), 32, 32, 0, 8), {{1, 5}}, 2, 1, 0);
    shortSheet->draw(view(64, 32), 0, false);
    const auto draws = drawing.takeDraws();
    ASSERT_EQ(draws.size(), 1u) << "tile 5 has no frame in a two-frame image";
    EXPECT_EQ(draws[0].frame, 0);

    auto noImage = std::make_shared<TLayer>();
    noImage->Init(DrawingFixture::tileSet(nullptr, 32, 32, 0, 8), {{1, 2}}, 2, 1, 0);
    noImage->draw(view(64, 32), 0, false);
    EXPECT_TRUE(drawing.takeDraws().empty());
}

TEST_F(LayerDraw, TheLayerColourIsAppliedOnlyWhenAsked) {
    auto tiles = layer({{1}});
    tiles->Color.Set(10, 20, 30, 0.5f, 4);
    tiles->draw(view(32, 32), 0, true);
    EXPECT_EQ(drawing.driver.last("SetColor").args, (std::vector<float>{10, 20, 30}));
    EXPECT_EQ(drawing.driver.last("SetAlpha").args, (std::vector<float>{0.5f}));
    EXPECT_EQ(drawing.driver.last("SetBlend").args, (std::vector<float>{4}));
    drawing.driver.calls.clear();
    tiles->draw(view(32, 32), 0, false);
    EXPECT_TRUE(drawing.driver.named("SetColor").empty());
    EXPECT_TRUE(drawing.driver.named("SetBlend").empty());
}

TEST_F(LayerDraw, TilesThatCannotCoverEachOtherAreDrawnGroupedByFrame) {
    // Each frame is a texture of its own: grouped, the texture changes once per frame shown.
    // Tiles that overlap, or turned tiles that are not square, may cover a neighbour, so the
    // row order (which decides what lies on top) is kept for them.
    const int turned = 4 * 8; // variant 4: turned 90 degrees
    struct Case {
        const char* name;
        int tileW, tileH, overlap;
        Rows rows;
        bool grouped;
        std::vector<int> order; // frames in drawing order
    };
    const Case cases[] = {
        {"square tiles", 32, 32, 0, {{1, 2, 1}, {2, 1, 2}}, true, {0, 0, 0, 1, 1, 1}},
        {"a gap between tiles", 32, 32, -4, {{2, 1}, {1, 2}}, true, {0, 0, 1, 1}},
        {"turned square tiles", 32, 32, 0, {{1, 2 + turned}, {2, 1 + turned}}, true, {0, 0, 1, 1}},
        {"overlapping tiles", 32, 32, 8, {{1, 2, 1}, {2, 1, 2}}, false, {0, 1, 0, 1, 0, 1}},
        {"wide tiles", 32, 16, 0, {{1, 2, 1}, {2, 1, 2}}, true, {0, 0, 0, 1, 1, 1}},
        {"wide tiles, one turned", 32, 16, 0, {{1, 2, 1}, {2, 1 + turned, 2}}, false, {0, 1, 0, 1, 0, 1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto tiles = std::make_shared<TLayer>();
        tiles->Init(DrawingFixture::tileSet(image, c.tileW, c.tileH, c.overlap, 8), c.rows,
                    static_cast<int>(c.rows[0].size()), static_cast<int>(c.rows.size()), 0);
        tiles->draw(view(200, 100), 0, false);
        const auto draws = drawing.takeDraws();
        std::vector<int> order;
        for (const FrameDrawn& d : draws)
            order.push_back(d.frame);
        EXPECT_EQ(order, c.order);

        // The same tiles at the same places as row by row; within one frame the rows keep
        // their order.
        std::vector<FrameDrawn> expected;
        tiles->forEachVisibleTile(view(200, 100), 0, [&](const VisibleTile& t) {
            FrameDrawn d;
            d.frame = t.tile - 1;
            d.x = t.centreX;
            d.y = t.centreY;
            expected.push_back(d);
        });
        if (c.grouped)
            std::stable_sort(expected.begin(), expected.end(),
                             [](const FrameDrawn& a, const FrameDrawn& b) { return a.frame < b.frame; });
        ASSERT_EQ(draws.size(), expected.size());
        for (std::size_t i = 0; i < draws.size(); ++i) {
            EXPECT_EQ(draws[i].frame, expected[i].frame) << "draw " << i;
            EXPECT_FLOAT_EQ(draws[i].x, expected[i].x) << "draw " << i;
            EXPECT_FLOAT_EQ(draws[i].y, expected[i].y) << "draw " << i;
        }
    }
}

} // namespace
