// The nine-slice composition in memory: where each piece lands, the repeating centre and bands,
// transparency where nothing is drawn, frames per centre frame, and the bounds that hold
// whatever a level file asks for (sizes, scaling 0, frame counts).
#include "mechanisms/nine_slice_picture.hpp"

#include "platform/gfx/image.hpp"
#include "platform/gfx/pixmap.hpp"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <memory>
#include <string>
#include <vector>

namespace {

// A skin of `frames` frames of w x h, each pixel of frame i the opaque colour `argb + i`.
std::shared_ptr<platform::Image> solid(int w, int h, std::uint32_t argb, int frames = 1) {
    std::vector<platform::Pixmap> pixmaps;
    for (int i = 0; i < frames; ++i) {
        platform::Pixmap p(w, h);
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x)
                p.writePixel(x, y, argb + static_cast<std::uint32_t>(i));
        pixmaps.push_back(std::move(p));
    }
    return std::make_shared<platform::Image>(std::move(pixmaps), 0);
}

constexpr std::uint32_t CENTRE = 0xFF100000;
constexpr std::uint32_t UP = 0xFF200000;
constexpr std::uint32_t DOWN = 0xFF300000;
constexpr std::uint32_t LEFT = 0xFF400000;
constexpr std::uint32_t RIGHT = 0xFF500000;
constexpr std::uint32_t UP_LEFT = 0xFF600000;
constexpr std::uint32_t UP_RIGHT = 0xFF700000;
constexpr std::uint32_t DOWN_LEFT = 0xFF800000;
constexpr std::uint32_t DOWN_RIGHT = 0xFF900000;

struct Skins {
    std::vector<std::shared_ptr<platform::Image>> held;
    NineSlicePieces pieces{};
};

Skins nineSkins(int centreFrames = 1, int cornerSide = 4) {
    Skins s;
    s.held = {solid(4, 4, CENTRE, centreFrames),
              solid(4, 4, UP),
              solid(4, 4, DOWN),
              solid(4, 4, LEFT),
              solid(4, 4, RIGHT),
              solid(cornerSide, cornerSide, UP_LEFT),
              solid(cornerSide, cornerSide, UP_RIGHT),
              solid(cornerSide, cornerSide, DOWN_LEFT),
              solid(cornerSide, cornerSide, DOWN_RIGHT)};
    for (std::size_t i = 0; i < 9; ++i)
        s.pieces[i] = s.held[i].get();
    return s;
}

TEST(NineSlicePicture, EachPieceLandsInItsPlace) {
    const Skins s = nineSkins();
    const auto frames = composeNineSliceFrames(s.pieces, 20, 12, 1.0f);
    ASSERT_EQ(frames.size(), 1u);
    const platform::Pixmap& f = frames[0];
    ASSERT_EQ(f.width(), 20);
    ASSERT_EQ(f.height(), 12);
    struct Probe {
        int x, y;
        std::uint32_t colour;
    };
    for (const Probe p : std::vector<Probe>{{0, 0, UP_LEFT},
                                            {19, 0, UP_RIGHT},
                                            {0, 11, DOWN_LEFT},
                                            {19, 11, DOWN_RIGHT},
                                            {10, 0, UP},
                                            {10, 11, DOWN},
                                            {0, 6, LEFT},
                                            {19, 6, RIGHT},
                                            {10, 6, CENTRE},
                                            {4, 4, CENTRE},
                                            {15, 7, CENTRE},
                                            {3, 3, UP_LEFT}}) {
        SCOPED_TRACE(std::to_string(p.x) + "," + std::to_string(p.y));
        EXPECT_EQ(f.readPixel(p.x, p.y), p.colour);
    }
}

TEST(NineSlicePicture, WhatNoPieceCoversIsTransparent) {
    Skins s = nineSkins();
    // Without centre-side pieces and corners only the centre is drawn.
    for (std::size_t i = 1; i < 9; ++i)
        s.pieces[i] = nullptr;
    const auto frames = composeNineSliceFrames(s.pieces, 16, 16, 1.0f);
    ASSERT_EQ(frames.size(), 1u);
    EXPECT_EQ(frames[0].readPixel(0, 0) >> 24, 0u);
    EXPECT_EQ(frames[0].readPixel(8, 0) >> 24, 0u);
    EXPECT_EQ(frames[0].readPixel(8, 8), CENTRE);
}

TEST(NineSlicePicture, ASmallBlockHasCornersOnly) {
    const Skins s = nineSkins();
    // 8 x 8 is not wider than two border bands: no centre, no bands.
    const auto frames = composeNineSliceFrames(s.pieces, 8, 8, 1.0f);
    ASSERT_EQ(frames.size(), 1u);
    EXPECT_EQ(frames[0].readPixel(1, 1), UP_LEFT);
    EXPECT_EQ(frames[0].readPixel(6, 6), DOWN_RIGHT);
    // Larger corners overlap; the later corner is drawn over the earlier ones.
    const Skins big = nineSkins(1, 6);
    const auto overlapping = composeNineSliceFrames(big.pieces, 8, 8, 1.0f);
    EXPECT_EQ(overlapping[0].readPixel(0, 0), UP_LEFT);
    EXPECT_EQ(overlapping[0].readPixel(7, 7), DOWN_RIGHT);
}

TEST(NineSlicePicture, OneFramePerCentreFrameWithTheSidesClampedToTheirOwn) {
    const Skins s = nineSkins(3);
    const auto frames = composeNineSliceFrames(s.pieces, 16, 16, 1.0f);
    ASSERT_EQ(frames.size(), 3u);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(frames[static_cast<std::size_t>(i)].readPixel(8, 8),
                  CENTRE + static_cast<std::uint32_t>(i));
        EXPECT_EQ(frames[static_cast<std::size_t>(i)].readPixel(8, 0), UP) << "one-frame side";
    }
    auto image = composeNineSlicePicture(s.pieces, 16, 16, 1.0f);
    ASSERT_TRUE(image);
    EXPECT_EQ(image->frameCount(), 3);
    EXPECT_FLOAT_EQ(image->handleX(), 8.0f);
}

TEST(NineSlicePicture, TheCentreRepeatsAtItsTexelScale) {
    // A centre of two columns (left red, right blue): at scaling 1 the columns alternate every
    // pixel pair; the texture extent is w - 2 cw / s texels over w - 2 cw pixels.
    std::vector<platform::Pixmap> one;
    platform::Pixmap p(2, 2);
    for (int y = 0; y < 2; ++y) {
        p.writePixel(0, y, 0xFFFF0000);
        p.writePixel(1, y, 0xFF0000FF);
    }
    one.push_back(p);
    auto centre = std::make_shared<platform::Image>(std::move(one), 0);
    NineSlicePieces pieces{};
    pieces[0] = centre.get();
    const auto frames = composeNineSliceFrames(pieces, 10, 10, 1.0f);
    ASSERT_EQ(frames.size(), 1u);
    EXPECT_EQ(frames[0].readPixel(2, 5), 0xFFFF0000u);
    EXPECT_EQ(frames[0].readPixel(3, 5), 0xFF0000FFu);
    EXPECT_EQ(frames[0].readPixel(4, 5), 0xFFFF0000u);
    // At scaling 2 the extent is 10 - 2 = 8 texels over 6 pixels: still every column a colour.
    const auto scaled = composeNineSliceFrames(pieces, 10, 10, 2.0f);
    EXPECT_EQ(scaled[0].readPixel(2, 5) >> 24, 0xFFu);
}

TEST(NineSlicePicture, LevelFileValuesStayBounded) {
    const Skins s = nineSkins(64);
    struct Case {
        float w, h, scaling;
        int side;
    };
    for (const Case c : std::vector<Case>{{64, 64, 0.0f, 64},
                                          {64, 64, -3.0f, 64},
                                          {64, 64, std::numeric_limits<float>::quiet_NaN(), 64},
                                          {1.0e9f, 1.0e9f, 1.0f, NineSliceLimits::MAX_SIDE_PX},
                                          {-5, std::numeric_limits<float>::infinity(), 1.0f, 1}}) {
        SCOPED_TRACE(std::to_string(c.w) + " scaling " + std::to_string(c.scaling));
        const auto frames = composeNineSliceFrames(s.pieces, c.w, c.h, c.scaling);
        ASSERT_FALSE(frames.empty());
        EXPECT_EQ(frames[0].width(), c.side);
        long long total = 0;
        for (const platform::Pixmap& f : frames)
            total += static_cast<long long>(f.width()) * f.height();
        EXPECT_LE(total, NineSliceLimits::MAX_TOTAL_PIXELS);
    }
    // A huge block with many centre frames keeps fewer frames, at least one.
    const auto capped = composeNineSliceFrames(s.pieces, 2048, 2048, 1.0f);
    EXPECT_EQ(capped.size(), 4u);
    const auto tall = composeNineSliceFrames(s.pieces, 1, std::numeric_limits<float>::infinity(), 1.0f);
    EXPECT_EQ(tall.size(), 64u);
}

TEST(NineSlicePicture, NoCentreSkinGivesNoPicture) {
    Skins s = nineSkins();
    s.pieces[0] = nullptr;
    EXPECT_TRUE(composeNineSliceFrames(s.pieces, 32, 32, 1.0f).empty());
    EXPECT_EQ(composeNineSlicePicture(s.pieces, 32, 32, 1.0f), nullptr);
}

} // namespace
